// The debugger: debug condition, pause and prompt loop, reader and executor hooks, break
// points and locations.
#include "exec/debugger.h"
#include "frontend/srctext.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "exec/debugcmd.h"
#include "exec/functable.h"
#include "exec/p2f.h"
#include "exec/rewind.h"
#include "exec/scriptutil.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/endsession.h"
#include "frontend/expr.h"
#include "frontend/listing.h"
#include "frontend/loader.h"
#include "frontend/reader.h"
#include "frontend/signals.h"
#include "frontend/state.h"
#include "storage/tables.h"
#include "storage/typewords.h"

G__debuggerstate G__dbg;

int G__setdebugcond() {
  G__showsource = static_cast<short>(G__stepflag + G__breakflag + G__traceflag);
  if (G__showsource == 0) G__echomask = 0;
  G__debugmode = static_cast<short>(((G__breakflag || G__stepflag) && !G__loadingpass) ? 1 : 0);
  return G__showsource;
}

int G__setclassdebugcond(int tagnum, int flag) {
  G__traceflag = G__dbg.tracealls;
  if (tagnum >= 0 && tagnum < G__classes.alltag) {
    G__traceflag |= G__classes.istrace[tagnum];
    G__breakflag |= G__classes.isbreak[tagnum];
  }
  G__showsource = static_cast<short>(G__stepflag + G__breakflag + G__traceflag);
  if (G__showsource == 0) G__echomask = 0;
  if (flag) G__debugmode = static_cast<short>(((G__breakflag || G__stepflag) && !G__loadingpass) ? 1 : 0);
  return G__showsource;
}

std::string G__positionname(const std::string& name) {
  const size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// ---- contexts --------------------------------------------------------------------------

namespace {

G__debugcontext currentContext() {
  G__debugcontext c;
  c.local = G__plocal;
  c.structoffset = G__structoffset;
  c.tagnum = G__curtagnum;
  c.inmemberfunc = G__inmemberfunc;
  return c;
}

void setContext(const G__debugcontext& c) {
  G__plocal = c.local;
  G__structoffset = c.structoffset;
  G__curtagnum = c.tagnum;
  G__inmemberfunc = c.inmemberfunc;
}

}  // namespace

G__debugcontext G__installviewcontext() {
  const G__debugcontext real = currentContext();
  setContext(G__dbg.viewcontext);
  return real;
}

void G__restorerealcontext(const G__debugcontext& real) { setContext(real); }

int G__init_process_cmd() {
  G__dbg.viewcursor = G__ifile;
  G__dbg.viewcontext = currentContext();
  G__dbg.initialised = 1;
  return 0;
}

// ---- the pause -------------------------------------------------------------------------

int G__pauseonerror() {
  const bool replay = G__dumpstreamtop() && G__dumpmodetop();
  FILE* in = G__stdinhandle ? G__stdinhandle : stdin;
  if (replay || isatty(fileno(in))) return G__pause();
  return G__quitfailedrun();
}

namespace {

// Set while a pause is entered and until it reads its first command: an error met there
// (the condition of "a", the at-pause routine, the listing) is reported without starting
// another pause, which would meet the same error again before reading anything.
int enteringpause = 0;

struct EnteringPause {
  EnteringPause() { ++enteringpause; }
  ~EnteringPause() { end(); }
  void end() {
    if (active) --enteringpause;
    active = false;
  }
  EnteringPause(const EnteringPause&) = delete;
  EnteringPause& operator=(const EnteringPause&) = delete;
  bool active = true;
};

}  // namespace

bool G__errorpauseallowed() { return enteringpause == 0; }

int G__pause() {
  if (G__skipexec) return 0;
  ++G__pausesmade;
  ++G__cachesepoch;
  EnteringPause entering;
  if (G__stepflag == 0 && !G__assertion.empty()) {
    // A condition that cannot be evaluated is dropped with a warning; its error neither
    // ends the run nor pauses.
    const int saved = G__securityerror, savedstate = G__returnstate;
    G__securityerror = 0;
    const int holds = G__testcondition(G__assertion.c_str());
    const int failed = G__securityerror;
    G__securityerror = saved;
    if (failed) G__returnstate = savedstate;
    if (!holds) {
      if (failed) {
        G__fprinterr(G__errstream, "Attention Assertion en erreur dans l'expression %s\n", G__assertion.c_str());
        G__assertion.clear();
      }
      return 0;
    }
  }
  G__fprintf(G__outstream, "\n");
  G__init_process_cmd();
  if (G__dbg.displaymode && !G__dbg.viewcursor.name.empty())
    G__listsourcelines(G__outstream, G__dbg.viewcursor.line, G__dbg.viewcursor.fileindex);
  char prompt[G__COMMANDBUFSIZE] = "";
  int depth = 0;
  int result = 0;
  G__debugcontext real;
  do {
    std::string shown;
    if (prompt[0]) {
      shown = prompt;
    } else if (G__dbg.viewcursor.name.empty()) {
      shown = G__interpretername + "> ";
    } else {
      shown = G__dbg.lastcommand;
      const char first = G__dbg.lastcommand.empty() ? 0 : G__dbg.lastcommand[0];
      if (first && first != 'g' && first != 's' && first != 'S')
        G__fprintf(G__outstream, "%cFichier:%s Ligne:%d \n", 255, G__positionname(G__dbg.viewcursor.name).c_str(),
                   G__dbg.viewcursor.line);
    }
    if (depth == 0) {
      G__echomask = 0;
      if (G__outstream) std::fflush(G__outstream);
      if (G__errstream) std::fflush(G__errstream);
      if (G__dumpfile) std::fflush(G__dumpfile);
      if (G__atpause) G__p2f_void_void(G__atpause);
      real = G__installviewcontext();
      G__storerewindposition();
      G__inprompt = 1;
    }
    entering.end();
    const char* line = G__input(shown.c_str());
    // An interrupted run whose input ends before any command (standard input not a
    // terminal, nobody to resume it) ends as an interrupted run: a failure.
    if (!G__inputended()) G__interruptanswered();
    else if (G__interruptunanswered()) G__handlesignalatprompt();
    if (depth && G__inputended()) {
      // The input ended inside a block: the block is dropped and the session quits.
      if (G__dbg.statementfile) std::fclose(G__dbg.statementfile);
      G__dbg.statementfile = nullptr;
      depth = 0;
      prompt[0] = 0;
    }
    G__dbg.lastcommand = line;
    if (depth == 0) {
      G__inprompt = 0;
      G__restorerealcontext(real);
    }
    G__dbg.leavepause = 0;
    result = G__process_cmd(line, prompt, &depth, nullptr, nullptr);
  } while (result >= -15 && result <= 15 && !G__dbg.leavepause);
  G__dbg.leavepause = 0;
  return result;
}

// ---- executor hooks --------------------------------------------------------------------

G__statementguard::~G__statementguard() {
  if (skipped) G__skipexec = savedskip;
  if (stepover) G__forcestep(&stepover);
}

void G__forcestep(int* mark) {
  // Stepping resumes in this function or its callers; a call made by what remains of the
  // statement (a loop's condition tested again) runs without pauses.
  G__dbg.stepdepth = G__calldepth;
  G__stepflag = 1;
  *mark = 0;
  G__setdebugcond();
}

int* G__takeconditionstep() {
  int* step = G__dbg.conditionstep;
  G__dbg.conditionstep = nullptr;
  return step;
}

void G__conditionevaluated(int* step) {
  if (step && *step) G__forcestep(step);
}

void G__echostatementstart() {
  const long at = G__ifile.stream ? G__srctell(G__ifile.stream) : 0;
  if (G__ifile.stream && G__ifile.stream == G__dbg.lookaheadstream && at == G__dbg.lookaheadat &&
      G__dbg.echostream == G__ifile.stream && G__dbg.echofrom > at) {
    G__dbg.lookaheadstream = nullptr;
    return;
  }
  G__dbg.lookaheadstream = nullptr;
  G__dbg.echostream = G__ifile.stream;
  G__dbg.echofrom = at;
}

void G__lookaheadundone() {
  G__dbg.lookaheadstream = G__ifile.stream;
  G__dbg.lookaheadat = G__ifile.stream ? G__srctell(G__ifile.stream) : -1;
}

namespace {

bool isWordChar(int c) { return c != EOF && (std::isalnum(c) || c == '_' || c == '$' || c >= 0x80); }

// A statement that begins with this word declares variables of a type that is not a class:
// such a declaration runs without a pause (only building a class object pauses).
bool nonClassDeclaration(const std::string& word) {
  if (word == "static" || word == "enum" || word == "extern") return true;
  if (!G__isfundamentaltypeword(word)) return false;
  const int n = G__search_typename_exact(word.c_str(), -1);
  if (n < 0 || G__typedefs.type[n] != 'u') return true;
  const int tag = G__typedefs.tagnum[n];
  return tag >= 0 && tag < G__classes.alltag && G__classes.type[tag] == 'e';
}

bool controlHeader(const std::string& word) {
  return word == "if" || word == "while" || word == "for" || word == "switch";
}

}  // namespace

int G__statementpause(int c, G__statementguard* guard) {
  const bool echoing = G__showsource != 0;
  G__dbg.conditionstep = nullptr;
  if (G__scriptsignalpending) G__pollsignals();
  if (G__signalpending()) G__pollinterrupt();
  if (G__dbg.stopdepth >= 0 && G__calldepth <= G__dbg.stopdepth) {
    G__dbg.stopdepth = -1;
    G__dbg.stopatreturn = 0;
    G__breakflag = 1;
    G__setdebugcond();
  }
  if (!G__debugmode || G__skipexec || !G__ifile.stream) return 0;
  if (G__dbg.stepdepth >= 0 && G__calldepth > G__dbg.stepdepth && !G__breakflag) return 0;
  G__dbg.stepdepth = -1;
  G__pushback(c);
  const G__readposition start = G__storereadposition();
  if (!echoing && G__showsource) {
    // The stop began at this statement: it is echoed from its first character.
    G__echomask = 0;
    G__dbg.echostream = G__ifile.stream;
    G__dbg.echofrom = start.filepos;
  }
  std::string word;
  for (int d = G__fgetc(); isWordChar(d) && word.size() < 16; d = G__fgetc()) word.push_back(static_cast<char>(d));
  G__restorereadposition(start);
  if (nonClassDeclaration(word)) {
    G__fgetc();
    return 0;
  }
  // Read the statement ahead so that the pause shows where it stands: an if up to the ')'
  // of its condition, any other statement up to its ';' or opening brace. The executor
  // then reads it again from its first character.
  const int savedmarks = G__skiplinemarks;
  G__skiplinemarks = 1;  // the executor's own reading marks the lines
  if (word == "if") {
    G__fignorestream("(");
    G__fignorestream(")");
  } else {
    G__fignorestream(";{");
  }
  G__skiplinemarks = savedmarks;
  const int endline = G__ifile.line;
  G__restorereadposition(start);
  G__fgetc();
  G__breakflag = 0;
  G__setdebugcond();
  const int savedline = G__ifile.line;
  G__ifile.line = endline;
  const int answer = G__pause();
  G__ifile.line = savedline;
  if (answer == 1) {
    guard->skipped = 1;
    guard->savedskip = G__skipexec;
    G__skipexec = 1;
  } else if (answer == 3 && word != "break" && word != "continue" && word != "do") {
    // Step over: the statement's calls run without pauses, return expressions included.
    guard->stepover = 1;
    G__stepflag = 0;
    G__setdebugcond();
    if (controlHeader(word)) G__dbg.conditionstep = &guard->stepover;
  }
  return G__returnstate;
}

// ---- reader hooks ----------------------------------------------------------------------

void G__eofreached() {
  ++G__eofreadcount;
  if (G__eofreadcount > 10) {
    G__unexpectedeof("G__fgetc()");
    if (G__dbg.steptraceflag || G__stepoverdepth || G__breakflag || G__debugmode || G__traceflag) G__pause();
    G__exitsession(1);
  }
  if (G__showsource) {
    if ((G__traceflag || G__breakflag || G__stepflag) && (G__loadingpass || !G__skipexec) && G__echomask == 0)
      G__fprinterr(G__errstream, "EOF\n");
    if (G__echomask > 0) --G__echomask;
  }
  if (!G__globalcomp && G__ifile.fileindex >= 0 && G__ifile.fileindex < G__MAXFILE) {
    auto& flags = G__srcfile[G__ifile.fileindex].lineflags;
    if (flags.empty() && G__ifile.line > 0) flags.assign(static_cast<size_t>(G__ifile.line), 0);
  }
}

void G__breakatline() {
  if (G__compileonly) {
    G__bytecodecompiling = 0;
    return;
  }
  // A line read only to be skipped (a loop's body after its last pass, a branch not
  // taken) does not run: it neither stops nor uses up a one-shot stop.
  if (G__skipexec) return;
  G__breakflag = 1;
  G__setdebugcond();
  G__echostatementstart();  // the stop's statement is echoed from this line on
  if (G__ifile.fileindex >= 0 && G__ifile.fileindex < G__MAXFILE) {
    auto& flags = G__srcfile[G__ifile.fileindex].lineflags;
    if (G__ifile.line < static_cast<int>(flags.size())) flags[static_cast<size_t>(G__ifile.line)] &= static_cast<unsigned char>(~0x20);
  }
}

void G__breakatentry(int fileindex, int line) {
  if (G__skiplinemarks || G__compileonly || fileindex < 0 || fileindex >= G__MAXFILE) return;
  auto& flags = G__srcfile[fileindex].lineflags;
  if (line < 0 || line >= static_cast<int>(flags.size())) return;
  unsigned char& f = flags[static_cast<size_t>(line)];
  if (!(f & 0x30) || G__skipexec) return;
  G__breakflag = 1;
  G__setdebugcond();
  G__echostatementstart();
  f &= static_cast<unsigned char>(~0x20);
}

void G__echosourcechar(int c) {
  if (G__echomask) {
    --G__echomask;
    return;
  }
  if (!((G__traceflag || G__breakflag || G__stepflag) && (G__loadingpass || !G__skipexec))) return;
  if (G__dbg.stepdepth >= 0 && G__calldepth > G__dbg.stepdepth && !G__breakflag) return;  // stepped over
  // A character read again (after a look-ahead or a step back) was shown already.
  if (G__ifile.stream && G__ifile.stream == G__dbg.echostream) {
    const long at = G__srctell(G__ifile.stream) - 1;
    if (at < G__dbg.echofrom) return;
    G__dbg.echofrom = at + 1;
  }
  G__consolefputc(c, G__errstream ? G__errstream : stderr);
}

void G__decechoskip() {
  if (G__echomask) --G__echomask;
}

void G__storelasterror() { G__lasterrorcursor = G__ifile; }

void G__p2f_void_void(void (*routine)()) {
  if (!routine) return;
  // A script's function is run by the interpreter, never called as machine code.
  if (const char* name = G__p2f2funcname(reinterpret_cast<long>(routine))) {
    std::string call = std::string(name) + "()";
    if (G__verbose) G__fprinterr(G__errstream, "(*p2f)() %s interprété\n", call.c_str());
    G__evalexprtext(call.c_str());
    return;
  }
  if (G__verbose) G__fprinterr(G__errstream, "(*p2f)() compiled true p2f\n");
  routine();
}

// ---- locations and break points --------------------------------------------------------

namespace {

bool loadedFile(int f) { return f >= 0 && f < G__nfile && G__srcfile[f].name && !G__srcfile[f].name->empty(); }

// The line a break point in a function's body goes on: the line after the header, the
// first one the reader enters when the function runs; the header's own line when the body
// starts on it (a function written on one line), which the function runner looks at when
// it enters the function.
int bodyLine(const G__funcentry& e) {
  long length = 0;
  FILE* stream = e.filenum >= 0 && e.filenum < G__MAXFILE ? G__srcfile[e.filenum].stream : nullptr;
  const char* text = stream ? G__srctextof(stream, &length) : nullptr;
  if (!text || e.filepos < 0 || e.filepos >= length) return e.line + 1;
  long at = e.filepos;
  int line = e.line, depth = 1;
  // Past the parameter list's ')' (its '(' was read already), then to the body's '{'.
  for (; at < length && depth > 0; ++at) {
    if (text[at] == '\n') ++line;
    else if (text[at] == '(') ++depth;
    else if (text[at] == ')') --depth;
  }
  while (at < length && text[at] != '{' && text[at] != ';') {
    if (text[at] == '\n') ++line;
    ++at;
  }
  if (at >= length || text[at] != '{' || line != e.line) return e.line + 1;
  for (++at; at < length && text[at] != '\n'; ++at)
    if (!std::isspace(static_cast<unsigned char>(text[at]))) return e.line;
  return e.line + 1;
}

// Definition place of a function named class::name or name.
// A function's place is its header line; for a break point (body) it is the line of its
// body's first statement as bodyLine gives it.
bool locateFunction(const char* text, int* filenum, int* line, bool body = false) {
  std::string name = text;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  const size_t scope = name.rfind("::");
  G__functable* table = &G__globalfuncs;
  if (scope != std::string::npos) {
    const std::string cls = name.substr(0, scope);
    name = name.substr(scope + 2);
    for (int t = 0; t < G__classes.alltag; ++t) {
      if (G__classes.name[t] && cls == G__classes.name[t]) {
        if (name.empty()) {
          *filenum = G__classes.filenum[t];
          *line = G__classes.line[t];
          return true;
        }
        if (G__classes.memfunc[t]) table = G__classes.memfunc[t];
        break;
      }
    }
  }
  for (G__functable* f = table; f; f = f->next) {
    for (int i = 0; i < f->funccount; ++i) {
      if (f->name[i] && name == f->name[i] && f->entryref[i] && f->entryref[i]->line >= 0) {
        *filenum = f->entryref[i]->filenum;
        *line = body ? bodyLine(*f->entryref[i]) : f->entryref[i]->line;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

int G__locateline(const char* text, int* filenum, int* line, bool body) {
  while (*text == ' ' || *text == '\t') ++text;
  const G__filecursor& view = G__dbg.viewcursor;
  if (*text == 0) {
    if (view.name.empty() || !loadedFile(view.fileindex)) return 0;
    *filenum = view.fileindex;
    *line = view.line;
    const int n = G__srcfile[view.fileindex].linecount();
    return (*line >= 1 && *line < n) ? 2 : 1;
  }
  if (std::isdigit(static_cast<unsigned char>(*text))) {
    if (view.name.empty() || !loadedFile(view.fileindex)) return 0;
    *filenum = view.fileindex;
    int l = std::atoi(text);
    const int n = G__srcfile[view.fileindex].linecount();
    if (l < 1) {
      *line = 1;
      return 1;
    }
    if (l >= n) {
      *line = n - 1;
      return 1;
    }
    *line = l;
    return 2;
  }
  return locateFunction(text, filenum, line, body) ? 2 : 0;
}

int G__setbreakpoint(const char* linetext, const char* filetext) {
  if (std::isdigit(static_cast<unsigned char>(linetext[0]))) {
    const int line = std::atoi(linetext);
    if (!filetext || !filetext[0]) {
      G__fprinterr(G__errstream, " -b : point d'arret ligne %d chaque fichier\n", line);
      for (int f = 0; f < G__nfile; ++f) {
        auto& flags = G__srcfile[f].lineflags;
        if (!flags.empty() && line < static_cast<int>(flags.size())) flags[static_cast<size_t>(line)] |= 0x10;
        ++G__breakpointsplaced;
        ++G__cachesepoch;
      }
      return 0;
    }
    for (int f = 0; f < G__nfile; ++f) {
      if (!G__srcfile[f].name || G__srcfile[f].name->empty() || !G__matchfilename(f, filetext)) continue;
      G__fprinterr(G__errstream, " -b : point d'arret ligne %d fichier %s\n", line, filetext);
      auto& flags = G__srcfile[f].lineflags;
      if (!flags.empty() && line < static_cast<int>(flags.size())) flags[static_cast<size_t>(line)] |= 0x10;
      ++G__breakpointsplaced;
      ++G__cachesepoch;
      return 0;
    }
    G__fprinterr(G__errstream, "Fichier %s n'est pas chargé\n", filetext);
    return 1;
  }
  int filenum = -1, line = 0;
  if (!locateFunction(linetext, &filenum, &line, true)) {
    G__fprinterr(G__errstream, "fonction %s non chargée\n", linetext);
    return 1;
  }
  if (filenum < 0 || filenum >= G__MAXFILE || G__srcfile[filenum].lineflags.empty()) {
    G__fprinterr(G__errstream, "Impossible de placer un point d'arret à %s (fichier inclus)\n", linetext);
    return 0;
  }
  G__fprinterr(G__errstream, " -b : point d'arret ligne %d fichier %s\n", line, G__srcfile[filenum].name->c_str());
  auto& flags = G__srcfile[filenum].lineflags;
  if (line >= 0 && line < static_cast<int>(flags.size())) flags[static_cast<size_t>(line)] |= 0x10;
  ++G__breakpointsplaced;
  ++G__cachesepoch;
  return 0;
}
