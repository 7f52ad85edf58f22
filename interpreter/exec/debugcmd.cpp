// The debugger's command processor.
#include "exec/debugcmd.h"
#include "exec/alloctrack.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "api/apidict.h"
#include "api/setup.h"
#include "exec/builtin_forms.h"
#include "exec/callstate.h"
#include "exec/clibrary.h"
#include "exec/debugger.h"
#include "exec/dictlisting.h"
#include "exec/liblist.h"
#include "exec/functable.h"
#include "exec/loopvm.h"
#include "exec/objects.h"
#include "exec/rewind.h"
#include "exec/tempexec.h"
#include "frontend/console.h"
#include "frontend/spawn.h"
#include "frontend/diagnostics.h"
#include "frontend/endsession.h"
#include "frontend/expr.h"
#include "frontend/listing.h"
#include "frontend/loader.h"
#include "frontend/macros.h"
#include "frontend/session.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/arrayrows.h"
#include "storage/tables.h"
#include "storage/templates.h"

namespace {

// Takes one line typed at a debugger pause, finds the command it names and runs it. G__process_cmd
// tidies the line, wraps a statement in braces when statement mode is on, opens a redirection
// written at its end and hands the line to dispatch, whose ordered chain of prefix tests picks the
// handler. Handlers answer through shared state: G__dbg.leavepause ends the pause, G__returnstate
// carries an ending run, and a change of the step or break flags is followed by G__setdebugcond. A
// block typed over several calls grows in G__dbg.statementfile, with the caller's depth and prompt
// telling how far it has got.
constexpr const char* kBlockPrompt = "end with '}', '@':abort > ";

// A keyword with a count matches when the first count characters agree; a count beyond
// the keyword's length asks for the keyword exactly.
bool matches(const std::string& text, const char* keyword, size_t count) {
  const size_t len = std::strlen(keyword);
  if (count > len) return text == keyword;
  // The test is on the start of the whole line, arguments included, and what follows the first
  // count characters is free: with "class" and 3, the lines "cla", "class A" and "clap" all match.
  // Callers therefore have to test longer or more specific words before the short ones.
  return text.compare(0, count, keyword, count) == 0 && text.size() >= count;
}

// Blanks are spaces and tabs here; a line end is kept, and a text of blanks alone gives an empty
// string.
std::string trimLeft(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// For " out.txt /abc" the result is "out.txt"; a blank text gives an empty string, which the
// redirection commands take as the request to go back to the screen.
std::string firstWord(const std::string& s) {
  const std::string t = trimLeft(s);
  size_t end = 0;
  while (end < t.size() && t[end] != ' ' && t[end] != '\t') ++end;
  return t.substr(0, end);
}

// Just sets the mark that ends the pause; the handler runs on to its own return, so step flags and
// return state can still be set after it.
void resume() { G__dbg.leavepause = 1; }

// Points at a local of G__process_cmd and is null between commands. The outer value is saved and
// put back there, so a command run from a nested pause has its own redirection.
G__redirection* activeRedirection = nullptr;  // the running command's, for "q" and blocks
bool silentBlock = false;                     // statement mode: a statement ending in ';'
bool stepOrListing = false;                   // the command may start the automatic listings
// When non-zero, a plain "L" takes the smart reload path, and a file with an unloadposition may be
// taken out without the files loaded after it.
int smartUnload = 0;

// The fallback for a host that set no handle. These two streams also serve as the mark of what the
// redirection commands must not close.
FILE* defaultOut() { return G__stdouthandle ? G__stdouthandle : stdout; }
FILE* defaultErr() { return G__stderrhandle ? G__stderrhandle : stderr; }

// Needed on the paths that end the process, since they do not come back to the G__undoredirection
// call in G__process_cmd. Undoing clears the marks of the redirection, so a second call on it does
// nothing.
void endActiveRedirection() {
  if (activeRedirection) G__undoredirection(*activeRedirection);
}

bool globalFunctionExists(const char* name) {
  // The function tables form a chain of blocks starting at G__globalfuncs. Entries with a zero
  // hash or a null name are passed over, and the match is by name alone, whatever the parameters.
  for (const G__functable* f = &G__globalfuncs; f; f = f->next)
    for (int i = 0; i < f->funccount; ++i)
      if (f->hash[i] && f->name[i] && std::strcmp(f->name[i], name) == 0) return true;
  return false;
}

// The script's G__ateval(value) may take over the display: a non-zero result means the
// value is not printed.
bool atevalTakesValue(const G__value& v, const std::string& text) {
  if (G__returnstate > 1 && G__securityerror) return false;
  if (v.type == 'Q' || v.type == 'a') return false;
  if (!globalFunctionExists("G__ateval")) return false;
  // The script's function runs with breaks, steps, trace and source echo off, so that showing a
  // value does not itself pause or print source lines. The flags come back afterwards, with
  // G__setdebugcond after each change.
  const int savedbreak = G__breakflag, savedstep = G__stepflag, savedtrace = G__traceflag;
  const short savedshow = G__showsource;
  G__breakflag = G__stepflag = G__traceflag = 0;
  G__showsource = 0;
  G__setdebugcond();
  // The displayed text itself becomes the argument: a value shown as "(int)5" is passed by
  // evaluating G__ateval((int)5).
  const std::string call = "G__ateval(" + text + ")";
  const G__value r = G__evalexprtext(call.c_str());
  G__breakflag = savedbreak;
  G__stepflag = savedstep;
  G__traceflag = savedtrace;
  G__setdebugcond();
  G__showsource = savedshow;
  // A call that gave no value (type 0) counts as a refusal, and the value is then printed as
  // usual.
  return r.type != 0 && G__int(r) != 0;
}

void displayValue(const G__value& v) {
  if (v.type == 0) return;
  std::string text = G__valuemonitor(v);
  // Bits 1 and 8 put "const " just after the opening parenthesis and bit 4 puts " const" before
  // the first closing one. With bits 1 and 4 both set, a text starting "(char*)" becomes "(const
  // char* const)".
  if ((v.isconst & 1) || (v.isconst & 8)) {
    if (!text.empty() && text[0] == '(') text.insert(1, "const ");
  }
  if (v.isconst & 4) {
    const size_t close = text.find(')');
    if (close != std::string::npos) text.insert(close, " const");
  }
  // The hook gets the text with its const words already in place, the same text that would be
  // printed.
  if (atevalTakesValue(v, text)) return;
  G__fprintf(G__outstream, "%s\n", text.c_str());
}

std::string fileName(int f) {
  // An index outside the file table, or a slot without a name, gives an empty string, so callers
  // can pass a view's file index without checking it first.
  if (f < 0 || f >= G__MAXFILE || !G__srcfile[f].name) return std::string();
  return *G__srcfile[f].name;
}

// ---- Table A: running, stepping and leaving ----------------------------------------------

[[noreturn]] void endProcess(int code) {
  // Does not return. The interpreter's files are closed before the temporary folder is removed,
  // and the output is flushed before the exit with the given status.
  G__closeallfiles();
  G__removetmpdir();
  if (G__outstream) std::fflush(G__outstream);
  std::fflush(nullptr);
  std::exit(code);
}

// There are two ways out. With G__othermain set, the process belongs to a host: return state 4,
// the end of the pause and the answer 2 let the run unwind back to it. Without it, the process
// ends here.
int quitCommand() {
  G__stepoverdepth = 0;
  G__stepflag = 0;
  G__breakflag = 0;
  G__dbg.steptraceflag = 0;
  G__setdebugcond();
  if (G__othermain != 0) {
    G__returnstate = 4;
    G__fprintf(G__outstream, "Sortie de l'interpretation.\n");
    resume();
    return 2;
  }
  // Has to come before endProcess: it closes the redirected file and shows its filtered lines on
  // the restored output, which nothing else would do once the process exits.
  endActiveRedirection();
  // Quitting at a pause made by an error that stopped the run (return state 4) ends the
  // process as a failed run.
  endProcess(G__returnstate == 4 || G__fatalerrorseen() ? 1 : 0);
}

}  // namespace

int G__quitfailedrun() {
  // The return state is set in both cases. Under a host the function then returns 0 and leaves the
  // step and break flags as they were; otherwise the process ends with status 1.
  G__returnstate = 4;
  if (G__othermain != 0) return 0;
  G__stepflag = 0;
  G__breakflag = 0;
  G__setdebugcond();
  endProcess(1);
}

namespace {

int continueCommand(const std::string& argument) {
  G__stepoverdepth = 0;
  G__stepflag = 0;
  G__dbg.steptraceflag = 0;
  G__setdebugcond();
  // Without a place the run simply goes on. With one, the run goes on when the line was found;
  // otherwise the pause stays, with stepping already switched off.
  if (trimLeft(argument).empty()) {
    resume();
    return 0;
  }
  int filenum = -1, line = 0;
  // Grade 2 is required before filenum and line are used as indexes, since both start at values
  // that stand for no place (-1 and 0).
  if (G__locateline(argument.c_str(), &filenum, &line, true) == 2) {
    // This mark is bit 0x20, apart from the 0x10 that breakCommand sets, so "db" on the same line
    // leaves it in place. The two counters move as they do for a break point.
    G__srcfile[filenum].lineflags[static_cast<size_t>(line)] |= 0x20;
    ++G__breakpointsplaced;
    ++G__cachesepoch;
    resume();
    return 0;
  }
  G__fprinterr(G__errstream, "Ne peut trouver l'endroit où stopper\n");
  return 0;
}

// ---- Table B: statements, expressions and files ----------------------------------------

// The depth of brackets over a text, from a start depth, outside quotes.
int bracketDepth(const std::string& text, int depth) {
  // The three kinds of bracket share one count, and the result can go below zero. From depth 0,
  // the text if (a) { f("}"); goes 1, 0, 1, 2, 1: the brace in quotes is skipped and one level
  // stays open. Quotes start closed on each call, so a string has to end on the line it began.
  bool dq = false, sq = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      // Skips the character after a backslash, so an escaped quote does not open or close a
      // string.
      ++i;
      continue;
    }
    if (c == '"' && !sq) dq = !dq;
    else if (c == '\'' && !dq) sq = !sq;
    else if (!dq && !sq && (c == '(' || c == '[' || c == '{')) ++depth;
    else if (!dq && !sq && (c == ')' || c == ']' || c == '}')) --depth;
  }
  return depth;
}

// Runs a command's statements in the view's frame. A break point met inside pauses again,
// and that pause views the called function; once the statements end, the frame, position
// and context this pause had come back (the called function's frame is gone by then).
struct ViewRun {
  // Members are initialised in the order they are declared, so cursor and context are copied
  // before G__installviewcontext switches the frame. The order of the three fields matters for
  // that reason.
  ViewRun() : cursor(G__dbg.viewcursor), context(G__dbg.viewcontext), real(G__installviewcontext()) {}
  // Has to be called by hand: there is no destructor doing it, and code that leaves early would
  // keep running in the viewed frame.
  void restore() {
    G__restorerealcontext(real);
    G__dbg.viewcursor = cursor;
    G__dbg.viewcontext = context;
  }
  const G__filecursor cursor;
  const G__debugcontext context;
  const G__debugcontext real;
};

// Gathers a block line by line and runs it when its brackets balance. "{ for(;;) {" leaves depth 2
// and asks for more, a "}" leaves 1, and the next "}" reaches 0 and starts the run. A block
// complete on its first line goes through in one call.
int blockCommand(const std::string& work, char* prompt, int* depth, G__value* result) {
  std::string text = work;
  if (*depth == 0) {
    // A file still held here belongs to a block that was begun and not finished; it is closed
    // before a new one starts.
    if (G__dbg.statementfile) std::fclose(G__dbg.statementfile);
    G__dbg.statementfile = std::tmpfile();
  } else {
    // On a continuation line the first "{" was added by G__process_cmd to bring the line here. It
    // is dropped, as counting it would open a level the user did not type.
    text = work.substr(1);
    if (!text.empty() && text[0] == '@') {
      if (G__dbg.statementfile) std::fclose(G__dbg.statementfile);
      G__dbg.statementfile = nullptr;
      *depth = 0;
      prompt[0] = 0;
      G__fprinterr(G__errstream, "!entrée de commande abandonnée!!!\n");
      return 0;
    }
  }
  FILE* file = G__dbg.statementfile;
  if (!file) {
    G__fprinterr(G__errstream, "Erreur : impossible de créer le fichier %s\n", G__tmpdir.c_str());
    *depth = 0;
    return 0;
  }
  // The depth carried over from the earlier lines is the start value, so a closing brace here can
  // match an opening one from a previous call.
  const int newdepth = bracketDepth(text, *depth);
  if (newdepth > 0) {
    // The text is kept and the caller gets the new depth and a prompt. leavepause is cleared so
    // that the pause stays while the rest is typed.
    std::fprintf(file, "%s\n", text.c_str());
    std::snprintf(prompt, G__COMMANDBUFSIZE, "%s", kBlockPrompt);
    *depth = newdepth;
    G__dbg.leavepause = 0;
    return 0;
  }
  size_t close = text.rfind('}');
  // G__process_cmd leaves lines starting with "{" alone, so a redirection after the last brace is
  // taken here. Only the tail from that brace is offered, which keeps a ">" inside the block as a
  // comparison: "} > out.txt" comes back as "}" with the output redirected.
  if (close != std::string::npos && activeRedirection && text.find('>', close) != std::string::npos) {
    std::string tail = text.substr(close);
    if (G__redirectcommand(tail, *activeRedirection, 0)) text = text.substr(0, close) + tail;
    close = text.rfind('}');
  }
  // Cuts the last brace and whatever follows it; the write below puts the brace back on a line of
  // its own. "{i=3;}" is thus stored as "{i=3;" and then "}".
  if (close != std::string::npos) text.erase(close);
  std::fprintf(file, "%s\n}\n", text.c_str());
  // The file is this command's own from here: a pause inside the block reads commands that
  // start their own file.
  G__dbg.statementfile = nullptr;
  *depth = 0;
  prompt[0] = 0;
  // An undo point is taken before the statements run, and withdrawn further down when they ended
  // in a recoverable error.
  G__undopush();
  G__pagerpause(nullptr, 0);
  ViewRun view;
  G__storerewindposition();
  // The block runs whole: no pause inside it, nor echo of it.
  const int savedstep = G__stepflag, savedbreak = G__breakflag;
  G__stepflag = 0;
  G__breakflag = 0;
  G__setdebugcond();
  G__value value = G__exec_tempfile_fp(file);
  // The flags return to what they were at this pause, whatever the block did to them, and
  // G__setdebugcond follows so that the combined condition agrees.
  G__stepflag = savedstep;
  G__breakflag = savedbreak;
  G__setdebugcond();
  // The caller receives the value even when the display is silenced below.
  if (result) *result = value;
  // The stream was taken out of G__dbg above, so this is the place that must close it; closing
  // also deletes it, as it came from tmpfile.
  std::fclose(file);
  view.restore();
  if (!silentBlock) displayValue(value);
  if (G__securityerror) G__undodrop();
  // A recoverable error is undone after the command and the pause goes on; a fatal one
  // ends the run.
  if (G__returnstate != 0 && G__securityerror != 1) resume();
  return 0;
}

// Evaluates the text of "p", "s" or "S" in the viewed frame and prints the result. The running
// frame, position and type letter are saved first and put back at the end, so that the paused code
// goes on as if nothing had been evaluated.
int expressionCommand(char letter, const std::string& argument, G__value* result) {
  const G__debugcontext real{G__plocal, G__structoffset, G__curtagnum, G__inmemberfunc};
  const int savedstep = G__stepflag;
  const G__filecursor savedcursor = G__ifile;
  const G__filecursor savedview = G__dbg.viewcursor;
  // "s" steps into the functions the expression calls and "S" runs them without stepping. "p"
  // leaves stepping as it is unless a step-over is pending, which switches it off for the
  // evaluation.
  if (letter == 's') G__stepflag = 1;
  else if (letter == 'S') G__stepflag = 0;
  else if (G__stepoverdepth) G__stepflag = 0;
  G__setdebugcond();
  G__pagerpause(nullptr, 0);
  std::string expr = trimRight(trimLeft(argument));
  // With step false the current step flag is kept. That serves an expression calling G__stepmode,
  // whose whole point is to change the flag.
  auto restore = [&](bool step) {
    G__plocal = real.local;
    G__structoffset = real.structoffset;
    G__curtagnum = real.tagnum;
    G__inmemberfunc = real.inmemberfunc;
    G__ifile = savedcursor;
    G__dbg.viewcursor = savedview;
    if (step) G__stepflag = savedstep;
    G__setdebugcond();
  };
  if (expr.empty()) {
    restore(true);
    resume();
    return G__stepoverdepth;
  }
  if (activeRedirection && expr.find('>') != std::string::npos) {
    // The last argument asks for a ";" before the sign. "p a > b" therefore stays a comparison,
    // while "p a; > out.txt" sends the value to the file.
    G__redirectcommand(expr, *activeRedirection, 1);
    expr = trimRight(expr);
  }
  const int savedcompiling = G__bytecodecompiling;
  // The expression is evaluated with no bytecode compilation under way. If one was, the
  // optimisation level drops to 0 as well, and the level set by the user returns at the end.
  if (savedcompiling) G__optimizelevel = 0;
  G__bytecodecompiling = 0;
  const char savedletter = G__curtypeletter;
  G__curtypeletter = 'p';
  // A format suffix: "\" [count] [letter].
  int count = -1;
  // The count stays -1 without a suffix, is 0 for a letter alone and positive for a dump. "x\b"
  // gives count 0 and base 2; "a\10x" gives count 10 and base 16. Base 0 means the ordinary form
  // of the value.
  int base = 0;
  char baseletter = 0;
  {
    bool dq = false, sq = false;
    for (size_t i = 1; i < expr.size(); ++i) {
      const char c = expr[i];
      if (c == '"' && !sq) dq = !dq;
      else if (c == '\'' && !dq) sq = !sq;
      else if (c == '\\' && !dq && !sq) {
        // The suffix is copied before the expression is cut at the backslash. A backslash inside
        // quotes does not count, so escapes in a string are left to the string.
        const std::string suffix = expr.substr(i + 1);
        expr.erase(i);
        size_t k = 0;
        count = 0;
        while (k < suffix.size() && std::isdigit(static_cast<unsigned char>(suffix[k]))) count = count * 10 + (suffix[k++] - '0');
        if (k < suffix.size()) {
          baseletter = suffix[k];
          switch (std::tolower(static_cast<unsigned char>(baseletter))) {
            case 'b': case 'z': base = 2; break;
            case 'd': base = 10; break;
            case 'h': case 'x': base = 16; break;
            case 'o': base = 8; break;
            default: base = 0;
          }
        }
        break;
      }
    }
  }
  // Installed once the text has been taken apart, so that names in the expression mean what they
  // mean in the viewed frame. The restore lambda undoes it from the values saved at the top.
  G__installviewcontext();
  G__storerewindposition();
  auto valueText = [&](const G__value& v) {
    // Otherwise the text is "0", the letter as typed, then the digits: 5 with \b shows 0b101 and
    // -5 with \d shows 0d-5. Subtracting from 0UL gives the magnitude even of the most negative
    // long, which a plain negation could not.
    if (base == 0) return G__valuemonitor(v);
    const long n = G__int(v);
    // In decimal a negative signed value keeps its sign; the other bases show its bits.
    if (base == 10 && n < 0 && !G__isunsignedletter(v.type) && !G__isupperletter(v.type))
      return std::string("0") + baseletter + "-" + G__numbertobase(0UL - static_cast<unsigned long>(n), 10, 0);
    return std::string("0") + baseletter + G__numbertobase(static_cast<unsigned long>(n), static_cast<unsigned>(base), 0);
  };
  // Found by text search, before the evaluation. If the expression contains this call, the step
  // flag it leaves is kept instead of the saved one.
  const bool stepmode = expr.find("G__stepmode(") != std::string::npos;
  if (count < 0) {
    G__value v = G__evalexprtext(expr.c_str());
    if (result) *result = v;
    // Stepping goes back to its earlier state before the value is displayed, since displaying may
    // itself run a script function.
    if (!stepmode) {
      G__stepflag = savedstep;
      G__setdebugcond();
    }
    displayValue(v);
  } else if (count == 0) {
    // One value in the chosen form. It bypasses displayValue, so neither the const words nor the
    // script's G__ateval apply to it.
    G__value v = G__evalexprtext(expr.c_str());
    if (result) *result = v;
    G__fprintf(G__outstream, "%s\n", valueText(v).c_str());
  } else {
    // The dump shows the elements of the object (an array's elements, else the object
    // itself) and stops at its end, whatever count was asked.
    const long objectsize = G__sizeoftext(expr.c_str());
    const G__value v = G__evalexprtext(expr.c_str());
    long elementsize = 0;
    if (std::isupper(static_cast<unsigned char>(v.type))) {
      // An upper case type letter marks a pointer value. The element size is asked of the
      // dereferenced text, and when that gives nothing, of the size of the same text as an
      // expression.
      elementsize = G__sizeofdereferenced(("*" + expr).c_str());
      if (elementsize <= 0) elementsize = G__sizeoftext(("*" + expr).c_str());
    }
    const long address = G__int(G__evalexprtext(("&" + expr).c_str()));
    // An array is told from a pointer by its value being its own address, with a total size that
    // is a larger multiple of the element. With sizes 40 and 4, an array has 10 elements to show;
    // a pointer variable holds another address and is shown as one object.
    const bool array = std::isupper(static_cast<unsigned char>(v.type)) && v.obj.i == address && elementsize > 0 &&
                       objectsize > elementsize && objectsize % elementsize == 0;
    // An object of unknown size gives 0, and the loop prints nothing.
    const long available = array ? objectsize / elementsize : (objectsize > 0 ? 1 : 0);
    const long shown = count < available ? count : available;
    // The smaller of the count asked and the elements available bounds the loop: "\20" on 10
    // elements shows 10. An error in one element ends the dump.
    for (long m = 0; m < shown && !G__returnstate; ++m) {
      char text[G__LONGLINE];
      // An address starts each line, and a line holds two elements.
      if (m % 2 == 0) {
        // The format without "[%ld]" ignores the extra argument, which C permits. It is used when
        // the expression is a single object, with m at 0.
        std::snprintf(text, sizeof text, array ? "&%s[%ld]" : "&%s", expr.c_str(), m);
        G__fprintf(G__outstream, "\n0x%lx: ", G__int(G__evalexprtext(text)));
      }
      std::snprintf(text, sizeof text, array ? "%s[%ld]" : "%s", expr.c_str(), m);
      G__fprintf(G__outstream, "%30s ", valueText(G__evalexprtext(text)).c_str());
    }
    G__fprintf(G__outstream, "\n");
  }
  G__bytecodecompiling = savedcompiling;
  // Goes back to the level the user set, not to a copy taken on entry.
  G__optimizelevel = G__optimizelevelset;
  G__curtypeletter = savedletter;
  // A recoverable error is dealt with before the frame returns. If the return state is still set
  // afterwards, the pause ends.
  G__security_recover(G__errstream);
  restore(!stepmode);
  if (G__returnstate != 0) resume();
  return 0;
}

int fileCommand(const std::string& argument, G__value* result) {
  const std::string name = trimRight(trimLeft(argument));
  if (name.empty()) {
    G__fprinterr(G__errstream, "Erreur: pas de nom de fichier\n");
    return 0;
  }
  // Taken before the file runs and withdrawn below if the run ended in a recoverable error, so
  // that a failed "x" does not leave an undo point.
  G__undopush();
  ViewRun view;
  const int savedstep = G__stepflag, savedbreak = G__breakflag;
  G__value v = G__exec_tempfile(name.c_str());
  G__stepflag = savedstep;
  G__breakflag = savedbreak;
  G__setdebugcond();
  view.restore();
  if (result) *result = v;
  const int f = G__ifile.fileindex;
  // The mask is set again from the file the interpreter stands in, without bit 0x10000000, or to 7
  // when it stands in none. A mask changed by the executed file does not outlast the command.
  G__securitymask = (f >= 0 && f < G__nfile) ? (G__srcfile[f].securitymask & ~0x10000000) : 7;
  displayValue(v);
  if (G__securityerror) G__undodrop();
  if (G__returnstate != 0) resume();
  return 0;
}

// Four commands share this: "<" replays a file of typed lines, "n" starts a new recording, "y"
// appends to one and "z" stops the latest.
int recordCommand(char letter, const std::string& argument) {
  const std::string name = trimRight(trimLeft(argument));
  if (letter == 'z') {
    if (G__dumpstreamtop()) {
      G__fprintf(G__outstream, "Stop readline dump.\n");
      // The stream is closed while it is still on top of the stack; after the pop there would be
      // no pointer left to close.
      std::fclose(G__dumpstreamtop());
      G__popdumpfile();
    } else {
      G__fprintf(G__outstream, "No readline dumpfile in the stack\n");
    }
    return 0;
  }
  const char* mode = letter == '<' ? "r" : letter == 'n' ? "w" : "a";
  FILE* f = std::fopen(name.c_str(), mode);
  if (!f) {
    G__fprintf(G__outstream, "Can not open file %s\n", name.c_str());
    return 0;
  }
  if (letter == '<') G__fprintf(G__outstream, "Execute readline dumpfile %s\n", name.c_str());
  else if (letter == 'n') G__fprintf(G__outstream, "Create new readline dumpfile %s and start dump\n", name.c_str());
  else G__fprintf(G__outstream, "Append readline dump to %s\n", name.c_str());
  // From here the stream belongs to the dump stack, and "z" closes it. The second argument is 1
  // for a file being read and 0 for one being written.
  G__pushdumpfile(f, letter == '<' ? 1 : 0);
  return 0;
}

// ---- Tables C and D: listings, view and break points --------------------------------------

int viewAt(int filenum, int line) {
  // Moves the view, not the running position. Index, line, name and stream are replaced together
  // so that the cursor describes one file. filenum must be a valid index, as the stream is read
  // from the table unchecked.
  G__dbg.viewcursor.fileindex = static_cast<short>(filenum);
  G__dbg.viewcursor.line = line;
  G__dbg.viewcursor.name = fileName(filenum);
  G__dbg.viewcursor.stream = G__srcfile[filenum].stream;
  G__pagerpause(nullptr, 0);
  return G__listsourcelines(G__outstream, line, filenum);
}

// ---- redirection ---------------------------------------------------------------------------


// ---- loading, editing and running files ------------------------------------------------------

int loadedFileIndex(const std::string& name) {
  // The first loaded file that matches wins; slots with no name or an empty one are skipped. -1
  // when there is none.
  for (int f = 0; f < G__nfile; ++f)
    if (G__srcfile[f].name && !G__srcfile[f].name->empty() && G__matchfilename(f, name.c_str())) return f;
  return -1;
}

// Loads a file in pre-run mode (the loader's own); a file loaded already is unloaded and
// read again. False when it was not loaded.
bool loadCommand(const std::string& name) {
  G__undopush();
  int result = G__loadfile(name.c_str());
  // Result 1 says the file is loaded already: it is taken out and read a second time. If it cannot
  // be taken out, the undo point made above is withdrawn and the load counts as failed.
  if (result == 1) {
    if (G__unloadfile(name.c_str()) != 0) {
      G__undodrop();
      return false;
    }
    G__storerewindposition();
    result = G__loadfile(name.c_str());
  }
  if (result < 0 && G__securityerror) G__undodrop();
  return result >= 0;
}

int loadFileCommand(const std::string& argument) {
  const std::string name = trimRight(trimLeft(argument));
  if (name.empty()) {
    G__fprinterr(G__errstream, "Erreur: pas de nom de fichier\n");
    return 0;
  }
  loadCommand(name);
  return 0;
}

// "X file(arguments)": load the file, then call the function named after it.
int loadAndCallCommand(const std::string& argument, G__value* result) {
  std::string text = trimRight(trimLeft(argument));
  if (text.empty()) {
    G__fprinterr(G__errstream, "Erreur: pas de nom de fichier\n");
    return 0;
  }
  // With no parenthesis in the text the function is called without arguments. The split is at the
  // first "(", so a file name cannot contain one.
  std::string name = text, arguments = "()";
  const size_t paren = text.find('(');
  if (paren != std::string::npos) {
    name = trimRight(text.substr(0, paren));
    arguments = text.substr(paren);
  }
  if (!loadCommand(name)) return 0;
  const size_t dot = name.rfind('.');
  const size_t slash = name.find_last_of("/\\");
  // A dot before the last slash belongs to a folder name: "a.d/run" has no extension and no
  // function is called, though the file has been loaded by then.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    G__fprintf(G__outstream, "Expecting . in filename\n");
    return 0;
  }
  // "dir/my-prog.c(3)" becomes "my-prog.c", then "my-prog", then "my_prog", and with the arguments
  // "my_prog(3)". The dash is replaced because a function name cannot hold one.
  std::string call = name.substr(slash == std::string::npos ? 0 : slash + 1);
  call.erase(call.rfind('.'));
  for (char& c : call)
    if (c == '-') c = '_';
  call += arguments;
  const G__value v = G__evalexprtext(call.c_str());
  if (result) *result = v;
  displayValue(v);
  return 0;
}

// "La"/"Lall": a file not loaded yet is simply loaded; reloading one needs it unloaded.
int smartReloadCommand(const std::string& argument) {
  const std::string name = trimRight(trimLeft(argument));
  if (name.empty()) {
    G__fprinterr(G__errstream, "Erreur: aucun fichier n'est spécifié\n");
    return 0;
  }
  int index = loadedFileIndex(name);
  if (index < 0) {
    G__loadfile(name.c_str());
    return 0;
  }
  // A file that added functions only is taken out alone and read again.
  if (smartUnload && G__srcfile[index].unloadposition) {
    // The name is copied because it is needed for the load after the unload has taken the file out
    // of the table.
    const std::string file = *G__srcfile[index].name;
    if (G__unloadfile(file.c_str()) != 0) return 0;
    G__undoclear();
    G__loadfile(file.c_str());
    return 0;
  }
  // The file is replaced by the file that included it, as long as there is one that is
  // not a temporary input; that file and every file loaded after it are read again.
  while (G__srcfile[index].includer >= 0 && G__srcfile[index].includer < G__nfile &&
         G__srcfile[index].includer <= G__tempfilenum && G__srcfile[index].includer != index &&
         G__srcfile[index].name && G__srcfile[G__srcfile[index].includer].name &&
         !G__srcfile[G__srcfile[index].includer].name->empty())
    index = G__srcfile[index].includer;
  // Noted are the files from index on whose includer lies before index. With index 3, a file 4
  // included by 3 is left out, as loading 3 brings it back; a file 5 loaded on its own is noted.
  // The number is 1 for a temporary input and is just printed.
  std::vector<std::pair<std::string, int>> noted;
  for (int f = index; f < G__nfile; ++f)
    if (G__srcfile[f].name && !G__srcfile[f].name->empty() && G__srcfile[f].startposition &&
        G__srcfile[f].includer < index)
      noted.emplace_back(*G__srcfile[f].name, G__srcfile[f].tempname && *G__srcfile[f].tempname == "(tmpfile)" ? 1 : 0);
  // Unloads from the first noted file. A refusal stops here, before the undo points are cleared
  // and before anything is loaded again.
  if (G__unloadfile(noted.empty() ? name.c_str() : noted.front().first.c_str()) != 0) return 0;
  G__storerewindposition();
  G__undoclear();
  for (const auto& n : noted) {
    G__fprintf(G__outstream, "reloading %s  %d\n", n.first.c_str(), n.second);
    G__loadfile(n.first.c_str());
    // Return state and error are cleared after each file, so that one that fails does not keep the
    // following ones from loading.
    G__returnstate = 0;
    G__securityerror = 0;
  }
  return 0;
}

int unloadCommand(const std::string& argument) {
  const std::string name = trimRight(trimLeft(argument));
  if (name.empty()) {
    G__fprinterr(G__errstream, "Erreur: pas de nom de fichier\n");
    return 0;
  }
  // The undo points are dropped after a successful unload; a refused one leaves them alone.
  if (G__unloadfile(name.c_str()) == 0) G__undoclear();
  return 0;
}

// Without EDITOR: the first terminal editor found along PATH; empty when there is none.
std::string terminalEditor() {
  static const char* const editors[] = {"sensible-editor", "editor", "nano", "vim", "vi", "vim.tiny", "emacs", "mg", "jed"};
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  // The editors form the outer loop: one earlier in the list wins even when a later one sits in an
  // earlier PATH folder. Empty PATH entries are skipped, and the result is the bare name without
  // its folder.
  for (const char* e : editors) {
    for (size_t i = 0; i <= dirs.size();) {
      size_t end = dirs.find(':', i);
      if (end == std::string::npos) end = dirs.size();
      const std::string dir = dirs.substr(i, end - i);
      if (!dir.empty() && ::access((dir + "/" + e).c_str(), X_OK) == 0) return e;
      i = end + 1;
    }
  }
  return std::string();
}

// The editor named by EDITOR (its words as separate arguments, no shell), then the file
// runs as "x" runs it.
int editCommand(const std::string& argument, G__value* result) {
  static std::string scratchFile;  // made once, kept for later "E" commands
  std::string name = trimRight(trimLeft(argument));
  if (name.empty()) {
    if (scratchFile.empty()) {
      char buffer[G__MAXFILENAME];
      scratchFile = G__tmpnam(buffer);
    }
    name = scratchFile;
  }
  const char* editor = std::getenv("EDITOR");
  std::vector<std::string> argv;
  // An EDITOR that is set but empty counts as not set.
  const std::string words = editor && *editor ? editor : terminalEditor();
  if (words.empty()) {
    G__fprinterr(G__errstream, "Erreur: aucun éditeur trouvé, fixer la variable d'environnement EDITOR\n");
    return 0;
  }
  // Splits at spaces and tabs, with runs of them giving no empty argument: EDITOR="vim -n" gives
  // vim, -n and then the file. Quotes have no meaning here.
  for (size_t i = 0; i < words.size();) {
    const size_t end = words.find_first_of(" \t", i);
    const std::string w = words.substr(i, end == std::string::npos ? std::string::npos : end - i);
    if (!w.empty()) argv.push_back(w);
    if (end == std::string::npos) break;
    i = end + 1;
  }
  argv.push_back(name);
  std::string error;
  // Only a failure to start the editor stops the command. Its own exit status is not looked at,
  // and the file runs once it has ended.
  if (G__spawnwait(argv, &error) < 0) {
    G__fprinterr(G__errstream, "Erreur: impossible de lancer l'éditeur %s (%s)\n", argv[0].c_str(), error.c_str());
    return 0;
  }
  return fileCommand(name, result);
}

// ---- the shell ------------------------------------------------------------------------

bool shellWord(const std::string& work) {
  // The counts equal the word lengths, so any line starting with one of these words is taken,
  // arguments or not; "ls" also takes "lsof".
  static const struct {
    const char* word;
    size_t count;
  } words[] = {{"ls", 2},    {"ll", 2},    {"dir", 3},   {"pwd", 3},   {"cp", 2},     {"copy", 4},
               {"gmake", 5}, {"make", 4},  {"mv", 2},    {"move", 4},  {"mkdir", 5},  {"vi", 2},
               {"notepad", 7}, {"grep", 4}, {"fgrep", 5}, {"egrep", 5}, {"diff", 4},   {"wc", 2},
               {"cat", 3},   {"more", 4},  {"less", 4},  {"echo", 4},  {"vesk", 4},   {"du", 2},
               {"sh", 2},    {"csh", 3},   {"ksh", 3},   {"bash", 4},  {"man", 3},    {"type", 4}};
  for (const auto& w : words)
    if (matches(work, w.word, w.count)) return true;
  return false;
}

int removeCommand(const std::string& work) {
  const char* answer = G__input("Are you sure(y/n)? ");
  // Any answer not starting with y or Y, an empty one included, leaves the files alone.
  if (answer[0] == 'y' || answer[0] == 'Y') G__runshellcommand(work.c_str());
  else G__fprintf(G__outstream, "aborted\n");
  return 0;
}

int environmentCommand(const std::string& work, const std::string& argument) {
  const std::string text = trimRight(trimLeft(argument));
  const size_t eq = text.find('=');
  if (eq == std::string::npos) {
    G__runshellcommand(work.c_str());
    return 0;
  }
  // The split is at the first "=", so "A=b=c" sets A to "b=c". The variable is set in this
  // process, where later shell commands inherit it; a shell could only have changed its own copy.
  const std::string name = text.substr(0, eq), value = text.substr(eq + 1);
  if (name.empty() || ::setenv(name.c_str(), value.c_str(), 1) != 0)
    G__fprinterr(G__errstream, "can not set environment variable %s=%s\n", name.c_str(), value.c_str());
  return 0;
}

int changeDirectoryCommand(const std::string& argument) {
  const std::string folder = trimRight(trimLeft(argument));
  // Done in this process for the same reason: a folder changed by a child shell would be lost when
  // the shell ends.
  if (::chdir(folder.c_str()) != 0) G__fprinterr(G__errstream, "can not change directory to %s\n", folder.c_str());
  return 0;
}

// ---- lasting redirection of the debugger's output ----------------------------------------

void closeIfOwn(FILE* stream) {
  // The standard streams and the host's default ones may be passed in and are left open, so
  // callers need not tell them apart from files opened here.
  if (stream && stream != stdout && stream != stderr && stream != defaultOut() && stream != defaultErr())
    std::fclose(stream);
}

// Handles ">", ">>", ">&" and ">>&" typed as a command of their own, which last until the next
// such command. Without a name the output returns to the screen. With "&" the error stream goes
// along.
int outputRedirectCommand(const std::string& work) {
  const bool append = work.compare(0, 2, ">>") == 0;
  const size_t at = append ? 2 : 1;
  const bool both = work.size() > at && work[at] == '&';
  const std::string name = firstWord(work.substr(at + (both ? 1 : 0)));
  FILE* out = defaultOut();
  FILE* err = defaultErr();
  FILE* oldout = G__outstream;
  FILE* olderr = G__errstream;
  if (name.empty()) {
    if (oldout != out) closeIfOwn(oldout);
    G__outstream = out;
    if (both) {
      // The comparison with oldout prevents a second fclose of a file that both streams shared and
      // that has just been closed.
      if (olderr != err && olderr != oldout) closeIfOwn(olderr);
      G__errstream = err;
    } else if (olderr == oldout) {
      G__errstream = err;  // the error stream went to the file just closed
    }
    G__fprintf(out, "Output will be displayed on screen!\n");
    // The stream library's cout (and cerr) follow.
    G__restorecout();
    if (G__errstream == err) G__restorecerr();
    G__resetstdstreams();
    return 0;
  }
  if (!append) {
    // A plain ">" empties the file by opening it for writing and closing it. The lasting open
    // below is in append mode, so that this stream and the script's cout, redirected by name to
    // the same file, add to it and do not overwrite each other.
    if (FILE* t = std::fopen(name.c_str(), "w")) std::fclose(t);
  }
  if (oldout != out) {
    // When errors went to the old output file too, they return to their default before that file
    // is closed, so that no stream is left on a closed file.
    if (olderr == oldout) G__errstream = olderr = err;
    closeIfOwn(oldout);
    G__fprintf(out, "Old save file closed\n");
  }
  if (both && olderr != err && olderr != oldout) {
    closeIfOwn(olderr);
    G__fprintf(out, "Old save file closed\n");
  }
  FILE* file = std::fopen(name.c_str(), "a");
  if (!file) {
    // The old file is closed by now, so a failed open has to fall back to the default stream and
    // not to the previous one.
    G__outstream = out;
    if (both) G__errstream = err;
    G__fprintf(out, "Can not open file %s\n", name.c_str());
    G__restorecout();
    if (both) G__restorecerr();
  } else {
    G__outstream = file;
    if (both) G__errstream = file;
    G__fprintf(out, "Output will be saved in file %s! ('%s' to display on screen)\n", name.c_str(), both ? ">&" : ">");
    G__redirectcout(name.c_str());
    if (both) G__redirectcerr(name.c_str());
  }
  G__resetstdstreams();
  return 0;
}

// The counterpart for the error stream, with "2>" and "2>>". Its messages go to the default
// output, where they are seen even while G__outstream is redirected.
int errorRedirectCommand(const std::string& work) {
  const bool append = work.compare(0, 3, "2>>") == 0;
  const std::string name = firstWord(work.substr(append ? 3 : 2));
  FILE* err = defaultErr();
  FILE* olderr = G__errstream;
  if (name.empty()) {
    // An error stream sharing the output's file is not closed, because the output goes on writing
    // there.
    if (olderr != err && olderr != G__outstream) closeIfOwn(olderr);
    G__errstream = err;
    G__fprintf(defaultOut(), "Erreur: affichage sur écran!\n");
    G__restorecerr();
    G__resetstdstreams();
    return 0;
  }
  if (!append) {
    if (FILE* t = std::fopen(name.c_str(), "w")) std::fclose(t);
  }
  FILE* file = std::fopen(name.c_str(), "a");
  // An error file opened by an earlier "2>" is closed without a message.
  if (olderr != err && olderr != G__outstream) closeIfOwn(olderr);
  if (!file) {
    G__errstream = err;
    G__fprintf(defaultOut(), "Erreur: Impossible d'ouvrir le fichier %s\n", name.c_str());
    G__restorecerr();
  } else {
    G__errstream = file;
    G__fprintf(defaultOut(), "Erreur sauvée dans le fichier %s! ('2>' pour affichage)\n", name.c_str());
    G__redirectcerr(name.c_str());
  }
  G__resetstdstreams();
  return 0;
}

// ---- settings ----------------------------------------------------------------------------

int toggleCommand(int* word, const char* format) {
  *word = !*word;
  // The format must hold exactly one %d, which receives the new value.
  G__fprintf(G__outstream, format, *word);
  return 0;
}

int coverageCommand(const std::string& argument) {
  const std::string name = firstWord(argument);
  // The name has to begin with a letter, so a path starting with "/" or "." is refused with the
  // same message as a failed open.
  FILE* file = (!name.empty() && std::isalpha(static_cast<unsigned char>(name[0]))) ? std::fopen(name.c_str(), "w") : nullptr;
  if (!file) {
    G__fprintf(G__outstream, "can not open file %s\n", name.c_str());
    return 0;
  }
  G__fprintf(G__outstream, "saving trace coverage to %s\n", name.c_str());
  G__dumpcoverage(file);
  std::fclose(file);
  return 0;
}

int inputModeCommand() {
  if (G__dbg.inputmodelock) {
    G__fprintf(G__outstream, "!!!Debugger Command mode locked!!!\n");
    return 0;
  }
  // Flips bit 0 alone, the one that stands for statement mode. Mode 3 becomes 2 and then 3 again,
  // so the stricter form, where statements must end in ";", survives switching back and forth.
  G__dbg.inputmode ^= 1;
  G__fprintf(G__outstream, "!!!Debugger Command mode switched as follows!!!\n");
  if (G__dbg.inputmode & 1) G__fprintf(G__outstream, "    > .[command]\n    > [statement]\n");
  else G__fprintf(G__outstream, "    > [command]\n    > { [statement] }\n");
  return 0;
}

// The frame n-1 calls up from the running one becomes the view: its call position and
// its caller's locals, object, class and member flag.
int viewFrameCommand(const std::string& argument) {
  const int n = std::atoi(trimLeft(argument).c_str());
  // Zero, a negative number or a text that is not a number resets the view through
  // G__init_process_cmd and lists from there.
  if (n <= 0) {
    G__init_process_cmd();
    if (!G__dbg.viewcursor.name.empty()) {
      G__pagerpause(nullptr, 0);
      G__listsourcelines(G__outstream, G__dbg.viewcursor.line, G__dbg.viewcursor.fileindex);
    }
    return 0;
  }
  G__vartable* table = G__plocal;
  // "V 1" takes no step: the running table itself holds the call position and points to its
  // caller. "V 3" climbs two links first.
  for (int i = 0; i < n - 1 && table; ++i) table = table->prevlocal;
  // The frame reached must have a caller, and that call must lie in a file with a name. The checks
  // come before the view is touched, so a number too large leaves it as it was.
  if (!table || !table->prevlocal || table->callerfile < 0 || table->callerfile >= G__MAXFILE ||
      !G__srcfile[table->callerfile].name) {
    G__fprintf(G__outstream, "Stack isn't that deep\n");
    return 0;
  }
  // The pieces come from two tables: the locals and their class from the caller's, the object and
  // the member flag from the record kept with the call.
  G__dbg.viewcontext.local = table->prevlocal;
  G__dbg.viewcontext.structoffset = table->callerobject;
  G__dbg.viewcontext.tagnum = table->prevlocal->scopetag;
  G__dbg.viewcontext.inmemberfunc = table->callermember;
  return viewAt(table->callerfile, table->callerline);
}

int breakCommand(const std::string& argument) {
  int filenum = -1, line = 0;
  const std::string place = trimLeft(argument);
  const int grade = G__locateline(place.c_str(), &filenum, &line, true);
  // The line must be located with certainty and the file must have its table of line flags, since
  // that table is indexed next.
  if (grade == 2 && !G__srcfile[filenum].lineflags.empty()) {
    G__srcfile[filenum].lineflags[static_cast<size_t>(line)] |= 0x10;
    ++G__breakpointsplaced;
    ++G__cachesepoch;
    G__fprintf(G__outstream, "Point d'arret ligne %d %s\n", line, fileName(filenum).c_str());
    // Stepping is switched off, so that a later resume runs up to a break point. The pause itself
    // goes on.
    G__stepflag = 0;
    G__setdebugcond();
    return 0;
  }
  if (grade && filenum >= 0 && G__srcfile[filenum].linecount() > 0)
    G__fprinterr(G__errstream, "Ne peux trouver la position du point d'arret\n");
  else if (grade && filenum >= 0 && !G__srcfile[filenum].stream)
    G__fprinterr(G__errstream, "Impossible de placer un point d'arret dans le fichier inclus\n");
  else
    G__fprinterr(G__errstream, "Ne peux trouver la position du point d'arret\n");
  return 0;
}

int deleteBreakCommand(const std::string& argument) {
  int filenum = -1, line = 0;
  if (G__locateline(trimLeft(argument).c_str(), &filenum, &line, true) == 2) {
    // Clears bit 0x10 alone; a one-time stop set by "c" on that line keeps its 0x20. The cast
    // brings the complement, an int, back to the width of the flag.
    G__srcfile[filenum].lineflags[static_cast<size_t>(line)] &= static_cast<unsigned char>(~0x10);
    G__fprintf(G__outstream, "ligne du point d'arret : %d %s deleted\n", line, fileName(filenum).c_str());
    G__stepflag = 0;
    G__setdebugcond();
    return 0;
  }
  G__fprinterr(G__errstream, "Point d'arret introuvable\n");
  return 0;
}

void classFlagsCommand(const std::string& word, const std::string& argument) {
  const bool trace = word == "trace" || word == "deltrace";
  const char on = (word == "trace" || word == "break") ? 1 : 0;
  std::string list = trimLeft(argument);
  bool any = false;
  size_t start = 0;
  // Names are separated by spaces, and the empty pieces between doubled spaces are skipped. The
  // first class of each name gets the flag; a name that fits no class is passed over without a
  // message.
  while (start <= list.size()) {
    size_t end = list.find(' ', start);
    if (end == std::string::npos) end = list.size();
    const std::string name = list.substr(start, end - start);
    start = end + 1;
    if (name.empty()) {
      if (end == list.size()) break;
      continue;
    }
    any = true;
    for (int t = 0; t < G__classes.alltag; ++t) {
      if (!G__classes.name[t] || name != G__classes.name[t]) continue;
      if (trace) {
        G__classes.istrace[t] = on;
        G__fprintf(G__outstream, on ? "tracer dans l'objet %s démarré\n" : "tracer l'objet %s arreté\n", name.c_str());
      } else {
        G__classes.isbreak[t] = on;
        G__fprintf(G__outstream,
                   on ? "placer point d'arret à chaque fonction membre de %s\n"
                      : "enlever les points d'arret à chaque fonction membre de %s\n",
                   name.c_str());
      }
      break;
    }
  }
  // Naming no class applies the trace switch to all sources. The break words have no such form and
  // do nothing without a name.
  if (!any && trace) {
    G__dbg.tracealls = on;
    G__fprintf(G__outstream, on ? "tracer dans toutes les sources\n" : "tracer tout démarré\n");
  }
  // Recomputes the debug condition at once for the class of the running member function, or with
  // -1 outside one, so that the new flag counts from the current call on.
  if (trace) G__setclassdebugcond(G__inmemberfunc ? G__memberfunctag : -1, 0);
}

void securityCommand() {
  static const struct {
    int mask;
    const char* name;
  } levels[] = {{15, "level0"},         {255, "level1"},       {4095, "level2"},       {0xFFFF, "level3"},
                {0xFFFFF, "level4"},    {0xFFFFFF, "level5"},  {0xFFFFFFF, "level6"},  {-1, "level7"}};
  G__fprintf(G__outstream, "security ");
  // A level name appears when the mask equals one of the values exactly; any other mask shows its
  // hexadecimal value alone.
  for (const auto& l : levels)
    if (l.mask == G__securitymask) G__fprintf(G__outstream, "%s", l.name);
  G__fprintf(G__outstream, "  0x%lx\n", static_cast<long>(G__securitymask));
}

// "reset": the tables are cleared and, when a host started the interpreter with a command
// line, the interpreter starts again with it.
int resetCommand() {
  // Refused while anything runs: a call under way, a local table, or a global function marked
  // busy. Clearing the tables would take away what it stands on.
  bool busy = G__calldepth > 0 || G__plocal;
  for (G__functable* f = &G__globalfuncs; f && !busy; f = f->next)
    for (int i = 0; i < f->funccount; ++i)
      if (f->busy[i]) busy = true;
  if (busy) {
    G__fprinterr(G__errstream, "!!! Sorry, can not reset interpreter !!!\n");
    return 0;
  }
  // Copied before the tables are cleared, because the restart below needs it afterwards.
  const std::string command = G__initcommand();
  G__scratch_all();
  G__undoclear();
  if (!command.empty()) G__init_vesk(command.c_str());
  return 0;
}

// The listings of the dictionary ("class", "typedef", "newtypes", "macro", "string",
// "function", "proto", "/"); false when the command is none of them.
bool dictionaryListing(const std::string& work, const std::string& argument) {
  const std::string arg = trimRight(trimLeft(argument));
  G__pagerpause(nullptr, 0);
  if (matches(work, "class", 3) || matches(work, "Class", 3)) {
    const size_t slash = arg.find('/');
    if (slash == std::string::npos) {
      G__listclasses(G__outstream, arg.c_str(), work[0] == 'C' ? 1 : 0);
      return true;
    }
    // With "/text" only the lines holding the text are shown.
    if (FILE* tmp = std::tmpfile()) {
      // The listing goes to a temporary file first and is then filtered: "class A/int" lists A and
      // shows the lines holding "int". A capital "C" passes 1 as the last argument.
      G__listclasses(tmp, trimRight(arg.substr(0, slash)).c_str(), work[0] == 'C' ? 1 : 0);
      std::rewind(tmp);
      G__grepfile(G__outstream, arg.substr(slash + 1).c_str(), tmp);
      std::fclose(tmp);
    }
  } else if (matches(work, "typedef", 3)) {
    G__listtypedefs(G__outstream, arg.c_str());
  } else if (matches(work, "newtypes", 4)) {
    G__listnewtypes(G__outstream, arg.c_str());
  } else if (matches(work, "macro", 3)) {
    G__listmacros(G__outstream, arg.c_str());
    G__fprintf(G__outstream, "command line: %s\n", G__macrotext.c_str());
  } else if (matches(work, "string", 4)) {
    G__liststringconstants(G__outstream);
  } else if (matches(work, "function", 4)) {
    G__listfunctions(G__outstream, 7, nullptr, nullptr);
  } else if (matches(work, "proto", 3)) {
    // "proto class::name" or "proto name": the prototypes of that name.
    std::string name = arg;
    G__functable* table = nullptr;
    const size_t colons = name.find("::");
    // "A::f(" gives scope "A" and name "f", after the trailing "(" is removed below. A class that
    // is not found ends the command without output; without "::" the table stays null.
    if (colons != std::string::npos) {
      const std::string scope = name.substr(0, colons);
      name = name.substr(colons + 2);
      for (int t = 0; t < G__classes.alltag && !table; ++t)
        if (G__classes.name[t] && scope == G__classes.name[t]) table = G__classes.memfunc[t];
      if (!table) return true;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '(')) name.pop_back();
    G__listfunctions(G__outstream, 7, name.c_str(), table);
  } else if (matches(work, "/", 1)) {
    FILE* tmp = std::tmpfile();
    if (!tmp) {
      G__fprinterr(G__errstream, "Erreur: Impossible d'ouvrir le fichier G__temp\n");
      return true;
    }
    // "/text" searches everything at once: each listing is written in full to one temporary file,
    // and the lines holding the text are then shown.
    G__listlibfunctions(tmp);
    G__listclasses(tmp, "", 0);
    G__listtypedefs(tmp, "");
    G__liststringconstants(tmp);
    G__listtemplates(tmp, "");
    G__listmacros(tmp, "");
    G__listfiles(tmp);
    G__listfunctions(tmp, 7, nullptr, nullptr);
    G__listvariables(tmp, &G__globalvars, "", "", 0);
    std::rewind(tmp);
    // Blanks after the slash are part of the text searched for; at the end, one space is dropped.
    std::string text = work.substr(1);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    G__grepfile(G__outstream, text.c_str(), tmp);
    std::fclose(tmp);
  } else {
    return false;
  }
  return true;
}

// Tests run from top to bottom and the first match wins, so a new word must stand before any
// shorter one that would take it. The return value is the answer passed to the caller: 0 for an
// ordinary command, 1 for "ignore", 2 for leaving the run, or the step-over depth when execution
// goes on.
int dispatch(const std::string& work, char* prompt, int* depth, G__value* result) {
  // The command word: all leading letters, nothing before a digit, else one character.
  size_t wordlen = 0;
  // For "break 12" the word is "break" and the argument " 12". A line starting with a digit, such
  // as "2> err", has an empty word and is its own argument.
  if (!work.empty() && std::isalpha(static_cast<unsigned char>(work[0]))) {
    while (wordlen < work.size() && std::isalpha(static_cast<unsigned char>(work[wordlen]))) ++wordlen;
  } else if (!work.empty() && !std::isdigit(static_cast<unsigned char>(work[0]))) {
    wordlen = 1;
  }
  const std::string word = work.substr(0, wordlen);
  const std::string argument = work.substr(wordlen);
  const bool noargument = trimLeft(argument).empty();

  // Has to precede "template", whose first four letters are also those of "tempobj".
  if (matches(work, "tempobj", 5)) {
    G__pagerpause(nullptr, 0);
    G__showtempobjects(G__outstream);
    return 0;
  }
  if (matches(work, "template", 4)) {
    G__pagerpause(nullptr, 0);
    G__listtemplates(G__outstream, trimRight(trimLeft(argument)).c_str());
    return 0;
  }
  if (dictionaryListing(work, argument)) return 0;
  if (matches(work, "reset", 4)) return resetCommand();
  if (matches(work, "garbage", 4) || matches(work, "Garbage", 4)) {
    // The allocation tracking of security bit 0x80; "Garbage" first destroys what no
    // pointer refers to.
    if (work[0] == 'G') G__collectgarbage();
    G__dispalloctable(G__outstream);
    return 0;
  }
  if (matches(work, "dasm", 4)) {
    G__listbytecode(G__outstream);
    return 0;
  }
  if (matches(work, "include", 4)) {
    const std::string path = trimRight(trimLeft(argument));
    if (path.empty()) {
      G__pagerpause(nullptr, 0);
      G__listincludepath(G__outstream);
    } else {
      G__add_ipath(path.c_str());
    }
    return 0;
  }
  if (matches(work, "language", 4)) {
    // The multibyte mode, by the first three letters of the code name or by value.
    std::string code = trimRight(trimLeft(argument));
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "euc-jp" is turned to capitals and known by "EUC", giving 1. A text with no known start is
    // evaluated as an expression, so a plain number selects the mode directly.
    const std::string first = code.substr(0, 3);
    if (first == "EUC") G__charmode = 1;
    else if (first == "SJI") G__charmode = 2;
    else if (first == "JIS") G__charmode = 3;
    else if (first == "EUR") G__charmode = 4;
    else if (first == "UNK") G__charmode = 0;
    else G__charmode = static_cast<short>(G__int(G__evalexprtext(code.c_str())));
    return 0;
  }
  if (matches(work, "J", 1)) {
    G__loglevel = static_cast<int>(G__int(G__getexpr(trimLeft(argument).c_str())));
    return 0;
  }
  if (matches(work, "file", 4)) {
    G__pagerpause(nullptr, 0);
    G__listfiles(G__outstream);
    return 0;
  }
  // "break" needs four letters here and takes class names. A shorter "b 12" passes on to
  // breakCommand further down, which takes a line.
  if (matches(work, "trace", 3) || matches(work, "deltrace", 4) || matches(work, "break", 4) ||
      matches(work, "delbreak", 4)) {
    classFlagsCommand(word, argument);
    return 0;
  }
  // Stands before the one-letter commands, which would take these lines: "pwd" would count as "p"
  // and "ls" as the listing of local variables.
  if (shellWord(work)) {
    G__runshellcommand(work.c_str());
    return 0;
  }
  if (matches(work, "rm", 2) || matches(work, "del", 4) || matches(work, "rmdir", 5)) return removeCommand(work);
  if (matches(work, "set", 3) || matches(work, "export", 6)) return environmentCommand(work, argument);
  if (matches(work, "cd", 2)) return changeDirectoryCommand(argument);
  if (matches(work, "undo", 4) || matches(work, "rewind", 3)) return G__undocommand();
  if (matches(work, "where", 4)) {
    G__fprintf(G__outstream, "Fichier:%s Ligne:%d interpreteur=%s\n", G__stripfilename(G__dbg.viewcursor.name.c_str()).c_str(),
               G__dbg.viewcursor.line, G__interpretername.c_str());
    return 0;
  }
  if (matches(work, "security", 4)) {
    securityCommand();
    return 0;
  }
  if (matches(work, "Security", 4)) {
    G__securitymask = static_cast<int>(G__int(G__evalexprtext(trimLeft(argument).c_str())));
    return 0;
  }
  if (matches(work, "refcount", 3)) {
    // Flips bit 0x80 of the mask, the same one that "garbage" depends on, and leaves the other
    // bits.
    G__securitymask ^= 0x80;
    G__fprintf(G__outstream, (G__securitymask & 0x80) ? "!!!new/delete reference count control turned on"
                                                       : "!!!new/delete reference count control turned off");
    G__fprintf(G__outstream, "  0x%lx\n", static_cast<long>(G__securitymask));
    return 0;
  }
  if (matches(work, "scratch", 4)) {
    // Clearing the tables under a running function would pull them from under it: the
    // running functions are named and nothing is cleared.
    if (G__calldepth > 0 || G__plocal) {
      for (G__functable* f = &G__globalfuncs; f; f = f->next)
        for (int i = 0; i < f->funccount; ++i)
          if (f->busy[i]) {
            const int file = f->entry[i].filenum;
            G__fprinterr(G__errstream, "Fonction %s() en cours d'exécution. origine : \"%s\"\n", f->name[i],
                         file >= 0 && file < G__nfile && G__srcfile[file].name ? G__srcfile[file].name->c_str() : "");
          }
      return 0;
    }
    G__scratch_all();
    G__undoclear();
    return 0;
  }
  if (matches(work, ".", 1)) return inputModeCommand();
  if (matches(work, "interactive", 5)) return toggleCommand(&G__askreturn, "interactive mode=%d\n");
  if (matches(work, "debug", 5)) return toggleCommand(&G__verbose, "G__asm_dbg=%d\n");
  // Answered without any action. Stopping the word here keeps it from the "a" test below, which
  // would make "smstep" the break condition.
  if (matches(work, "asmstep", 5)) return 0;
  if (matches(work, "stack", 4)) return 0;
  if (matches(work, "coverage", 5)) return coverageCommand(argument);
  if (matches(work, "exception", 4)) return toggleCommand(&G__catchexception, "G__catchexception=%d\n");
  if (matches(work, "status", 4)) return 0;
  if (matches(work, "OPTIMIZE", 1)) {
    G__optimizemode(static_cast<int>(G__int(G__evalexprtext(trimLeft(argument).c_str()))));
    return 0;
  }
  if (matches(work, "WHOLEFUNC", 3)) {
    // The whole-function compilation word: while it is set, no function is compiled whole
    // on its call (loops still are); 0 gives the optimisation level the choice again.
    G__dbg.wholefunc = static_cast<int>(G__int(G__evalexprtext(trimLeft(argument).c_str())));
    return 0;
  }
  if (matches(work, "return", 1)) {
    // The value goes into the slot in either case. Where returning is allowed, ending the pause is
    // enough; elsewhere the value is also put in G__debugreturnvalue, and return state 2 with the
    // answer 2 unwinds the run.
    G__value v = G__evalexprtext(trimLeft(argument).c_str());
    G__dbg.returnvalueslot = v;
    if (G__dbg.returnallowed) {
      resume();
      return 0;
    }
    G__fprinterr(G__errstream, "!!! Use 'return' command at your own risk !!!\n");
    G__debugreturnvalue = v;
    G__returnstate = 2;
    return 2;
  }
  if (matches(work, ">&", 2) || matches(work, ">>&", 3) || matches(work, ">", 1)) return outputRedirectCommand(work);
  if (matches(work, "2>", 2)) return errorRedirectCommand(work);
  if (matches(work, "<", 1)) return recordCommand('<', argument);
  if (matches(work, "X", 1)) return loadAndCallCommand(argument, result);
  if (matches(work, "Lall", 2) || (smartUnload && matches(work, "L", 1))) {
    // "Lall" is looked for before "La", as it begins with it; the wrong length would leave "ll" at
    // the front of the file name.
    const size_t skip = work.compare(0, 4, "Lall") == 0 ? 4 : work.compare(0, 2, "La") == 0 ? 2 : 1;
    return smartReloadCommand(work.substr(skip));
  }
  if (matches(work, "L", 1) || matches(work, "Load", 4)) return loadFileCommand(argument);
  if (matches(work, "U", 1)) return unloadCommand(argument);
  if (matches(work, "n", 1)) return recordCommand('n', argument);
  if (matches(work, "y", 1)) return recordCommand('y', argument);
  if (matches(work, "z", 1)) return recordCommand('z', argument);
  if (matches(work, "save", 4)) {
    if (G__emergencycallback) G__emergencycallback();
    else G__fprintf(G__outstream, "!!!No emergency callback\n");
    return 0;
  }
  if (matches(work, "COPYFLAG", 1)) {
    G__fprintf(G__outstream, "Copie source Ok '%s'\n", argument.c_str());
    G__setcopyflag(std::atoi(argument.c_str()));
    return 0;
  }
  if (matches(work, "AUTOVAR", 1)) {
    G__fprintf(G__outstream, "Déclaration automatique activée '%s'\n", argument.c_str());
    G__autodeclare = std::atoi(argument.c_str());
    return 0;
  }
  if (matches(work, "!", 1)) {
    G__runshellcommand(work.c_str() + 1);
    return 0;
  }
  if (matches(work, "a", 1)) {
    // Everything after the letter is the condition, so "ai>3" and "a i>3" both give "i>3". An
    // empty text removes it.
    G__assertion = trimLeft(work.substr(1));
    if (!G__assertion.empty()) G__fprintf(G__outstream, "Break seulement si (%s) est vrai\n", G__assertion.c_str());
    else G__fprintf(G__outstream, "Break effacé\n");
    return 0;
  }
  if (matches(work, "g", 1) || matches(work, "G", 1) || matches(work, "l", 1)) {
    stepOrListing = true;
    G__pagerpause(nullptr, 0);
    const std::string name = firstWord(work.substr(1));
    // "l" lists the locals of the viewed frame, which "V" may have moved away from the running
    // one.
    G__vartable* table = work[0] == 'l' ? G__dbg.viewcontext.local : &G__globalvars;
    G__listvariables(G__outstream, table, name.c_str(), "", 0);
    return 0;
  }
  if (matches(work, "t", 1)) {
    G__pagerpause(nullptr, 0);
    G__showstack(G__outstream);
    return 0;
  }
  if (matches(work, "T", 1)) {
    G__dbg.tracealls = !G__dbg.tracealls;
    if (G__dbg.tracealls) G__fprintf(G__outstream, "\nMode trace activé : %d\n", G__dbg.tracealls);
    else G__fprintf(G__outstream, "\nMode trace terminé\n");
    G__traceflag = G__dbg.tracealls;
    G__setdebugcond();
    return 0;
  }
  if (matches(work, "D", 1)) {
    G__dbg.displaymode = !G__dbg.displaymode;
    G__fprintf(G__outstream, G__dbg.displaymode ? "\nMode Affichage actif\n" : "\nMode Affichage inactif\n");
    return 0;
  }
  if (matches(work, "db", 2)) return deleteBreakCommand(work.substr(2));
  if (matches(work, "break", 1)) return breakCommand(argument);
  if (matches(work, "continue", 1)) return continueCommand(argument);
  if (matches(work, "f", 1)) {
    const std::string name = trimLeft(argument);
    for (int f = 0; f < G__nfile; ++f)
      if (G__srcfile[f].name && !G__srcfile[f].name->empty() && G__matchfilename(f, name.c_str())) return viewAt(f, 1);
    G__fprinterr(G__errstream, "fichier %s non chargé\n", name.c_str());
    return 0;
  }
  if (matches(work, "+", 1) || matches(work, "-", 1)) {
    int filenum = -1, line = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d", G__dbg.viewcursor.line + std::atoi(work.c_str()));
    if (G__locateline(text, &filenum, &line) >= 1 && filenum >= 0) return viewAt(filenum, line);
    G__fprintf(G__outstream, "Utiliser la commande 'f [fichier]'\n");
    return 0;
  }
  if (matches(work, "view", 1)) {
    int filenum = -1, line = 0;
    // A grade of 1 is enough to look at a place, where setting a break point asks for 2.
    if (G__locateline(argument.c_str(), &filenum, &line) >= 1 && filenum >= 0) return viewAt(filenum, line);
    G__fprintf(G__outstream, "Utiliser la commande 'f [fichier]'\n");
    return 0;
  }
  if (matches(work, "View", 1)) return viewFrameCommand(argument);
  if (matches(work, "ignore", 1)) {
    G__stepoverdepth = 0;
    resume();
    return 1;
  }
  // Set for the bare steps and for those with an expression, ahead of the returns below, so that
  // G__process_cmd leaves the input buffer as it is.
  if (matches(work, "s", 1) || matches(work, "S", 1)) stepOrListing = true;
  if (matches(work, "S", 1) && noargument) {
    G__stepflag = 1;
    // A depth of 3 makes the step pass over calls, and the same number is the answer. The "s"
    // below sets it to 0 and so enters them.
    G__stepoverdepth = 3;
    G__setdebugcond();
    resume();
    return 3;
  }
  if (matches(work, "s", 1) && noargument) {
    G__stepflag = 1;
    G__stepoverdepth = 0;
    G__setdebugcond();
    resume();
    return 0;
  }
  // Runs until the current function has returned: at call depth 3 the stop depth is 2. The test on
  // the second letter leaves "exit" for the quit command.
  if (matches(work, "e", 1) && (work.size() < 2 || work[1] != 'x')) {
    G__stepoverdepth = 0;
    G__stepflag = 0;
    G__dbg.stopatreturn = 1;
    G__dbg.stopdepth = G__calldepth - 1;
    G__setdebugcond();
    resume();
    return 0;
  }
  // The longest run of letters comes first, since "qqqqqqq" also satisfies every shorter test. The
  // longer it is, the less is tidied up: this one aborts, five letters flush and exit, three ask
  // first.
  if (matches(work, "qqqqqqq", 7) || matches(work, "QQQQQQQ", 7)) std::abort();
  if (matches(work, "qqqqq", 5) || matches(work, "QQQQQ", 5)) {
    G__fprinterr(G__errstream, "  Bye... (try 'qqqqqqq' if still running)\n");
    std::fflush(nullptr);
    std::exit(1);
  }
  if (matches(work, "qqq", 3) || matches(work, "QQQ", 3)) {
    G__fprintf(G__outstream, "*** Processus interrompu ***\n");
    const char* answer = G__input("Confirmer SVP (y/Y/n)? ");
    // "Y" exits with status 1 after a flush. "y" takes the orderly way, with the redirection
    // ended, the files closed and status 0.
    if (answer[0] == 'Y') {
      std::fflush(nullptr);
      std::exit(1);
    }
    if (answer[0] == 'y') {
      endActiveRedirection();
      endProcess(0);
    }
    return 0;
  }
  if (matches(work, "qq", 2) || matches(work, "QQ", 2)) {
    // Unlike "q", this does not ask whether there is a host: return state 4 ends the
    // interpretation and the process stays alive.
    G__returnstate = 4;
    G__fprintf(G__outstream, "Sortie de l'interpretation.\n");
    resume();
    return 2;
  }
  if (matches(work, "q", 1) || matches(work, "exit", 4)) return quitCommand();
  if (matches(work, "E", 1)) return editCommand(argument, result);
  if (matches(work, "x", 1)) return fileCommand(argument, result);
  if (matches(work, "{", 1)) return blockCommand(work, prompt, depth, result);
  if (matches(work, "p", 1) || matches(work, "s", 1) || matches(work, "S", 1)) {
    // "p" alone behaves as an empty line: the run goes on in the current step mode, and the answer
    // repeats the step-over depth.
    if (work[0] == 'p' && noargument) {
      resume();
      return G__stepoverdepth;
    }
    return expressionCommand(work[0], argument, result);
  }
  if (work == "P") return 0;
  if (work.empty()) {
    resume();
    return G__stepoverdepth;
  }
  G__fprinterr(G__errstream, "Commande inconnue '%s'\n", work.c_str());
  return 0;
}

// ---- statement mode -------------------------------------------------------------------------

bool beginsWithLoopWord(const std::string& text) {
  // Each word includes the character after it, so that "format" is not taken for "for". The text
  // has to start with the word, without blanks before it.
  static const char* words[] = {"for(", "for ", "while(", "while ", "do ", "do{", "namespace ", "namespace{"};
  for (const char* w : words)
    if (text.compare(0, std::strlen(w), w) == 0) return true;
  return false;
}

// Reads a statement typed in statement mode, asking for continuation lines while its
// brackets are open (or, in mode 3, while it does not end in ';'). -1: unbalanced quotes
// or brackets; 1: an open block for the block command; 0: a statement.
int readStatement(std::string& text) {
  // Every round scans the text from its start, as a line added at the end can change the depth and
  // the open quotes.
  for (;;) {
    int depth = 0;
    bool dq = false, sq = false, continued = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\\') {
        if (i + 1 == text.size()) {
          // A backslash at the very end is removed and the next line joined on directly, which can
          // continue a word or a string. Lines added for an open bracket are joined with a space
          // instead.
          text.pop_back();
          G__setinputbuffer("");
          std::string more = G__input("> ");
          if (G__inputended()) return -1;
          const size_t cut = more.find_first_of("\r\n");
          if (cut != std::string::npos) more.erase(cut);
          text += more;
          continued = true;
          break;
        }
        ++i;
        continue;
      }
      if (c == '"' && !sq) dq = !dq;
      else if (c == '\'' && !dq) sq = !sq;
      else if (!dq && !sq && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
        // The comment is cut off because later lines are appended to the same text and would
        // become part of it.
        text.erase(i);
        break;
      } else if (!dq && !sq && (c == '(' || c == '[' || c == '{')) ++depth;
      else if (!dq && !sq && (c == ')' || c == ']' || c == '}')) --depth;
    }
    if (continued) continue;
    const std::string trimmed = trimRight(text);
    // A text starting with "{" is not continued here; it goes back as kind 1, and blockCommand
    // collects the rest.
    bool more = depth > 0 && (text.empty() || text[0] != '{');
    // Mode 3 asks on until a ";" closes the statement. Lines starting with "#" and the loop and
    // namespace words are exempt, as they may be complete without one.
    if (!more && G__dbg.inputmode == 3 && depth == 0 && !dq && !sq && !trimmed.empty() && trimmed.back() != ';' &&
        trimmed[0] != '#' && !beginsWithLoopWord(text))
      more = true;
    if (!more) {
      if (depth > 0 && !text.empty() && text[0] == '{') return 1;
      if (dq || sq || depth < 0) return -1;
      return 0;
    }
    const char* prompt = (depth > 0 && beginsWithLoopWord(text)) ? kBlockPrompt : "end with ';', '@':abort > ";
    G__setinputbuffer("");
    std::string line = G__input(prompt);
    if (G__inputended()) return -1;
    const size_t cut = line.find_first_of("\r\n");
    if (cut != std::string::npos) line.erase(cut);
    if (!line.empty() && line[0] == '@') {
      // An abandoned statement comes back as an empty text of kind 0, which the caller wraps into
      // "{;}", a block with nothing to do.
      text.clear();
      return 0;
    }
    text += " " + line;
  }
}

void readInputModeSettings() {
  static bool read = false;
  // Read on the first command only, so that a later "." switching the mode is not overwritten by
  // the configured one.
  if (read) return;
  read = true;
  const std::string mode = G__getmakeinfo1("INPUTMODE");
  if (mode.find("c++") != std::string::npos || mode.find("C++") != std::string::npos) G__dbg.inputmode = 3;
  else if (mode.find("vavo") != std::string::npos || mode.find("VAVO") != std::string::npos) G__dbg.inputmode = 1;
  else if (mode.find("vesk") != std::string::npos || mode.find("VESK") != std::string::npos) G__dbg.inputmode = 0;
  const std::string lock = G__getmakeinfo1("INPUTMODELOCK");
  if (lock.find("on") != std::string::npos || lock.find("ON") != std::string::npos) G__dbg.inputmodelock = 1;
  else if (lock.find("off") != std::string::npos || lock.find("OFF") != std::string::npos) G__dbg.inputmodelock = 0;
}

}  // namespace

int G__process_cmd(const char* line, char* prompt, int* depth, int* err, G__value* result) {
  char localprompt[G__COMMANDBUFSIZE];
  int localdepth = 0;
  if (!prompt) prompt = localprompt;
  if (!depth) depth = &localdepth;
  readInputModeSettings();
  if (!G__dbg.initialised)
    G__fprinterr(G__errstream, "Internal error: G__init_process_cmd must be called before G__process_cmd\n");
  const size_t length = line ? std::strlen(line) : 0;
  // Refused before anything is changed: prompt, depth and a block being typed stay as they were.
  if (length > static_cast<size_t>(G__MAXCOMMANDLINE)) {
    G__fprinterr(G__errstream, "!!! User command too long (%d>%d)!!!\n", static_cast<int>(length), G__MAXCOMMANDLINE);
    return 0;
  }
  prompt[0] = 0;
  std::string work = trimLeft(line ? line : "");
  // While a block is open, the added brace sends any line to blockCommand, even one such as "q"
  // that would otherwise be a command.
  if (*depth) work = "{" + work;
  size_t cut = work.find('\n');
  if (cut == std::string::npos) cut = work.find('\r');
  if (cut != std::string::npos) work.erase(cut);
  bool silent = false;
  bool statementflavour = false;
  // After the end of input every line is the "q" that ends the session, even in statement mode.
  if ((G__dbg.inputmode & 1) && *depth == 0 && !G__inputended()) {
    // In statement mode a leading "." marks a debugger command and is removed; "." alone leaves an
    // empty line, which resumes the run.
    if (!work.empty() && work[0] == '.') {
      work.erase(0, 1);
    } else if (work == "?") {
      work = "help";
    } else if (!work.empty() && work[0] != '{') {
      const int kind = readStatement(work);
      // The statement's own first letter must not start the automatic listings.
      G__setinputbuffer("");
      if (kind < 0) {
        std::fflush(G__outstream ? G__outstream : stdout);
        std::fprintf(stderr, "!Une mauvaise commande a été ignorée\n");
        return 0;
      }
      if (kind == 0) {
        work = trimRight(work);
        // In mode 1 a final ";" silences the value: "i=3;" runs as "{i=3;}" and prints nothing,
        // while "i" runs as "{i;}" and shows it. Mode 3 requires the ";", so it shows the value
        // there.
        if (!work.empty() && work.back() == ';') {
          work = "{" + work + "}";
          silent = G__dbg.inputmode != 3;
        } else {
          work = "{" + work + ";}";
        }
      }
      statementflavour = true;
    }
  }
  // The record lives on the stack for the length of one command. The outer pointer and silent mark
  // are put back below, because a command can pause and process further ones before it ends.
  G__redirection redirection;
  G__redirection* outer = activeRedirection;
  activeRedirection = &redirection;
  const bool savedsilent = silentBlock;
  silentBlock = silent;
  // The texts of "p" and of the break condition "a" are expressions, whose ">" compares.
  if (work.size() >= 3 && work[0] != '{' && work[0] != 'p' && work[0] != 'a' && work[0] != '>' &&
      work[0] != '<' && work.compare(0, 2, "2>") != 0)
    G__redirectcommand(work, redirection, statementflavour ? 1 : 0);
  G__storerewindposition();
  stepOrListing = false;
  // The listing mark is cleared just before and read just after, so it speaks of this command
  // alone.
  const int answer = dispatch(work, prompt, depth, result);
  // Only a step or a listing is followed by the automatic listings: another command that
  // happens to begin with 's' or 'g' ("set", "gmake", ...) is not.
  if (!stepOrListing && !work.empty() && (work[0] == 's' || work[0] == 'S' || work[0] == 'g')) G__setinputbuffer("");
  G__undoredirection(redirection);
  activeRedirection = outer;
  silentBlock = savedsilent;
  // Errors are recovered after the redirection has ended, so this report goes to the restored
  // error stream. The result is OR-ed into *err, which keeps what earlier commands left there.
  const int error = G__security_recover(G__errstream);
  if (err) *err |= error;
  return answer;
}

// Returns 1 when the command ended in a redirection, now removed from the text and in force, and 0
// with text and streams untouched otherwise. "class A > out.txt /x" becomes "class A", with the
// file "out.txt" and the filter "x".
int G__redirectcommand(std::string& command, G__redirection& r, int statementflavour) {
  const size_t sign = command.rfind('>');
  if (sign == std::string::npos || sign == 0) return 0;
  if (statementflavour) {
    // A statement must have a ";" before the sign and no quote after that ";". Otherwise the ">"
    // is part of the expression.
    const size_t semi = command.rfind(';', sign);
    if (semi == std::string::npos || command.find_first_of("\"'", semi) != std::string::npos) return 0;
  }
  // The sign: " >", " 2>", " >>" or " 2>>", then an optional '&'.
  size_t start = sign;
  bool append = false, error = false;
  if (start > 0 && command[start - 1] == '>') {
    append = true;
    --start;
  }
  if (start > 0 && command[start - 1] == '2') {
    error = true;
    --start;
  }
  // The blank before the sign is what tells a redirection from "a->b" or "a>b". A "2" counts as
  // part of the sign when it touches it.
  if (start == 0 || (command[start - 1] != ' ' && command[start - 1] != '\t')) return 0;
  // A quote or closing bracket after the sign means that it stands inside a string or an
  // expression.
  if (command.find_first_of("\"')]", sign) != std::string::npos) return 0;
  size_t at = sign + 1;
  const bool both = at < command.size() && command[at] == '&';
  if (both) ++at;
  while (at < command.size() && (command[at] == ' ' || command[at] == '\t')) ++at;
  size_t end = at;
  while (end < command.size() && command[end] != ' ' && command[end] != '\t') ++end;
  const std::string file = command.substr(at, end - at);
  if (file.empty()) return 0;
  std::string filter;
  size_t rest = end;
  while (rest < command.size() && (command[rest] == ' ' || command[rest] == '\t')) ++rest;
  if (rest < command.size() && command[rest] == '/') filter = command.substr(rest + 1);
  // Opened before the command or any stream is changed, so that a failure can return 0 and leave
  // all as it was.
  FILE* stream = std::fopen(file.c_str(), append ? "a" : "w");
  if (!stream) {
    G__fprinterr(G__errstream, "Erreur: Impossible d'ouvrir le fichier %s\n", file.c_str());
    return 0;
  }
  // Cuts from the blank before the sign, so the name and the filter go as well.
  command.erase(start - 1);
  r.filename = file;
  r.filter = filter;
  r.savedout = G__outstream;
  r.savederr = G__errstream;
  r.savedin = G__instream;
  // With "&" both streams hold the same FILE, which the undo then closes once.
  if (error || both) {
    G__errstream = stream;
    r.err = true;
  }
  if (!error) {
    G__outstream = stream;
    r.out = true;
  }
  G__resetstdstreams();
  return 1;
}

void G__undoredirection(G__redirection& r) {
  // Nothing in force, or already undone: this makes a repeated call harmless.
  if (!r.out && !r.err) return;
  G__enablepager();
  // One stream is picked even when both were redirected, since they share it and a second fclose
  // would be an error.
  FILE* stream = r.out ? G__outstream : G__errstream;
  if (stream) std::fclose(stream);
  if (r.out) G__outstream = r.savedout;
  if (r.err) G__errstream = r.savederr;
  r.out = r.err = false;
  G__resetstdstreams();
  // The file was written in full and closed above; it is now read back, and the lines holding the
  // filter text appear on the restored output.
  if (!r.filter.empty()) {
    if (FILE* in = std::fopen(r.filename.c_str(), "r")) {
      G__grepfile(G__outstream, r.filter.c_str(), in);
      std::fclose(in);
    } else {
      G__genericerror("Attention Impossible d'ouvrir le fichier.");
    }
  }
  r.filter.clear();
}

extern "C" int G__resetstdstreams() {
  // Scripts see their streams as variables holding the FILE address. The loop assigns them by
  // evaluating text such as "stdout=(FILE*)(1234)", so this has to run after each change of
  // G__outstream, G__errstream or G__instream.
  G__scriptstdout = reinterpret_cast<long>(G__outstream);
  G__scriptstderr = reinterpret_cast<long>(G__errstream);
  G__scriptstdin = reinterpret_cast<long>(G__instream);
  const struct {
    const char* name;
    long value;
  } streams[] = {{"stderr", G__scriptstderr}, {"stdout", G__scriptstdout}, {"stdin", G__scriptstdin}};
  // Saved and put back so that evaluating these assignments does not disturb the type letter of
  // the code that was interrupted.
  const char savedletter = G__curtypeletter;
  for (const auto& s : streams) {
    char text[G__ONELINE];
    std::snprintf(text, sizeof text, "%s=(FILE*)(%ld)", s.name, s.value);
    G__getexpr(text);
  }
  G__curtypeletter = savedletter;
  return 0;
}

extern "C" void G__set_smartunload(int flag) { smartUnload = flag; }
int G__getsmartunload() { return smartUnload; }
