// The debugger's command processor.
#include "exec/debugcmd.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/debugger.h"
#include "exec/rewind.h"
#include "exec/tempexec.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/endsession.h"
#include "frontend/expr.h"
#include "frontend/listing.h"
#include "frontend/loader.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/tables.h"

namespace {

constexpr const char* kBlockPrompt = "end with '}', '@':abort > ";

// A keyword with a count matches when the first count characters agree; a count beyond
// the keyword's length asks for the keyword exactly.
bool matches(const std::string& text, const char* keyword, size_t count) {
  const size_t len = std::strlen(keyword);
  if (count > len) return text == keyword;
  return text.compare(0, count, keyword, count) == 0 && text.size() >= count;
}

std::string trimLeft(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

std::string firstWord(const std::string& s) {
  const std::string t = trimLeft(s);
  size_t end = 0;
  while (end < t.size() && t[end] != ' ' && t[end] != '\t') ++end;
  return t.substr(0, end);
}

void resume() { G__dbg.leavepause = 1; }

void displayValue(const G__value& v) {
  if (v.type == 0) return;
  std::string text = G__valuemonitor(v);
  if ((v.isconst & 1) || (v.isconst & 8)) {
    if (!text.empty() && text[0] == '(') text.insert(1, "const ");
  }
  if (v.isconst & 4) {
    const size_t close = text.find(')');
    if (close != std::string::npos) text.insert(close, " const");
  }
  G__fprintf(G__outstream, "%s\n", text.c_str());
}

std::string fileName(int f) {
  if (f < 0 || f >= G__MAXFILE || !G__srcfile[f].name) return std::string();
  return *G__srcfile[f].name;
}

// ---- Table A: running, stepping and leaving ----------------------------------------------

[[noreturn]] void endProcess(int code) {
  G__closeallfiles();
  G__removetmpdir();
  if (G__outstream) std::fflush(G__outstream);
  std::fflush(nullptr);
  std::exit(code);
}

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
  endProcess(0);
}

int continueCommand(const std::string& argument) {
  G__stepoverdepth = 0;
  G__stepflag = 0;
  G__dbg.steptraceflag = 0;
  G__setdebugcond();
  if (trimLeft(argument).empty()) {
    resume();
    return 0;
  }
  int filenum = -1, line = 0;
  if (G__locateline(argument.c_str(), &filenum, &line, true) == 2) {
    G__srcfile[filenum].lineflags[static_cast<size_t>(line)] |= 0x20;
    resume();
    return 0;
  }
  G__fprinterr(G__errstream, "Ne peut trouver l'endroit où stopper\n");
  return 0;
}

// ---- Table B: statements, expressions and files ----------------------------------------

// The depth of brackets over a text, from a start depth, outside quotes.
int bracketDepth(const std::string& text, int depth) {
  bool dq = false, sq = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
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

int blockCommand(const std::string& work, char* prompt, int* depth, G__value* result) {
  std::string text = work;
  if (*depth == 0) {
    if (G__dbg.statementfile) std::fclose(G__dbg.statementfile);
    G__dbg.statementfile = std::tmpfile();
  } else {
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
  const int newdepth = bracketDepth(text, *depth);
  if (newdepth > 0) {
    std::fprintf(file, "%s\n", text.c_str());
    std::snprintf(prompt, G__COMMANDBUFSIZE, "%s", kBlockPrompt);
    *depth = newdepth;
    G__dbg.leavepause = 0;
    return 0;
  }
  const size_t close = text.rfind('}');
  if (close != std::string::npos) text.erase(close);
  std::fprintf(file, "%s\n}\n", text.c_str());
  *depth = 0;
  prompt[0] = 0;
  G__undopush();
  G__pagerpause(nullptr, 0);
  G__installviewcontext();
  G__storerewindposition();
  // The block runs whole: no pause inside it, nor echo of it.
  const int savedstep = G__stepflag, savedbreak = G__breakflag;
  G__stepflag = 0;
  G__breakflag = 0;
  G__setdebugcond();
  G__value value = G__exec_tempfile_fp(file);
  G__stepflag = savedstep;
  G__breakflag = savedbreak;
  G__setdebugcond();
  if (result) *result = value;
  std::fclose(file);
  G__dbg.statementfile = nullptr;
  G__restorerealcontext();
  displayValue(value);
  if (G__securityerror) G__undodrop();
  // A recoverable error is undone after the command and the pause goes on; a fatal one
  // ends the run.
  if (G__returnstate != 0 && G__securityerror != 1) resume();
  return 0;
}

int expressionCommand(char letter, const std::string& argument, G__value* result) {
  const G__debugcontext real{G__plocal, G__structoffset, G__curtagnum, G__inmemberfunc};
  const int savedstep = G__stepflag;
  const G__filecursor savedcursor = G__ifile;
  const G__filecursor savedview = G__dbg.viewcursor;
  if (letter == 's') G__stepflag = 1;
  else if (letter == 'S') G__stepflag = 0;
  else if (G__stepoverdepth) G__stepflag = 0;
  G__setdebugcond();
  G__pagerpause(nullptr, 0);
  std::string expr = trimRight(trimLeft(argument));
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
  const int savedcompiling = G__bytecodecompiling;
  if (savedcompiling) G__optimizelevel = 0;
  G__bytecodecompiling = 0;
  const char savedletter = G__curtypeletter;
  G__curtypeletter = 'p';
  // A format suffix: "\" [count] [letter].
  int count = -1;
  int base = 0;
  char baseletter = 0;
  {
    bool dq = false, sq = false;
    for (size_t i = 1; i < expr.size(); ++i) {
      const char c = expr[i];
      if (c == '"' && !sq) dq = !dq;
      else if (c == '\'' && !dq) sq = !sq;
      else if (c == '\\' && !dq && !sq) {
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
  G__installviewcontext();
  G__storerewindposition();
  auto valueText = [&](const G__value& v) {
    if (base == 0) return G__valuemonitor(v);
    return std::string("0") + baseletter + G__numbertobase(static_cast<unsigned long>(G__int(v)), static_cast<unsigned>(base), 0);
  };
  const bool stepmode = expr.find("G__stepmode(") != std::string::npos;
  if (count < 0) {
    G__value v = G__evalexprtext(expr.c_str());
    if (result) *result = v;
    if (!stepmode) {
      G__stepflag = savedstep;
      G__setdebugcond();
    }
    displayValue(v);
  } else if (count == 0) {
    G__value v = G__evalexprtext(expr.c_str());
    if (result) *result = v;
    G__fprintf(G__outstream, "%s\n", valueText(v).c_str());
  } else {
    for (int m = 0; m < count; ++m) {
      char text[G__LONGLINE];
      if (m % 2 == 0) {
        std::snprintf(text, sizeof text, "&%s+%d", expr.c_str(), m);
        G__fprintf(G__outstream, "\n0x%lx: ", G__int(G__evalexprtext(text)));
      }
      std::snprintf(text, sizeof text, "*(&%s+%d)", expr.c_str(), m);
      G__fprintf(G__outstream, "%30s ", valueText(G__evalexprtext(text)).c_str());
    }
    G__fprintf(G__outstream, "\n");
  }
  G__bytecodecompiling = savedcompiling;
  G__optimizelevel = G__optimizelevelset;
  G__curtypeletter = savedletter;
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
  G__undopush();
  G__installviewcontext();
  const int savedstep = G__stepflag, savedbreak = G__breakflag;
  G__value v = G__exec_tempfile(name.c_str());
  G__stepflag = savedstep;
  G__breakflag = savedbreak;
  G__setdebugcond();
  G__restorerealcontext();
  if (result) *result = v;
  const int f = G__ifile.fileindex;
  G__securitymask = (f >= 0 && f < G__nfile) ? (G__srcfile[f].securitymask & ~0x10000000) : 7;
  displayValue(v);
  if (G__securityerror) G__undodrop();
  if (G__returnstate != 0) resume();
  return 0;
}

int recordCommand(char letter, const std::string& argument) {
  const std::string name = trimRight(trimLeft(argument));
  if (letter == 'z') {
    if (G__dumpstreamtop()) {
      G__fprintf(G__outstream, "Stop readline dump.\n");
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
  G__pushdumpfile(f, letter == '<' ? 1 : 0);
  return 0;
}

// ---- Tables C and D: listings, view and break points --------------------------------------

int viewAt(int filenum, int line) {
  G__dbg.viewcursor.fileindex = static_cast<short>(filenum);
  G__dbg.viewcursor.line = line;
  G__dbg.viewcursor.name = fileName(filenum);
  G__dbg.viewcursor.stream = G__srcfile[filenum].stream;
  G__pagerpause(nullptr, 0);
  return G__listsourcelines(G__outstream, line, filenum);
}

int breakCommand(const std::string& argument) {
  int filenum = -1, line = 0;
  const std::string place = trimLeft(argument);
  const int grade = G__locateline(place.c_str(), &filenum, &line, true);
  if (grade == 2 && !G__srcfile[filenum].lineflags.empty()) {
    G__srcfile[filenum].lineflags[static_cast<size_t>(line)] |= 0x10;
    G__fprintf(G__outstream, "Point d'arret ligne %d %s\n", line, fileName(filenum).c_str());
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
  if (!any && trace) {
    G__dbg.tracealls = on;
    G__fprintf(G__outstream, on ? "tracer dans toutes les sources\n" : "tracer tout démarré\n");
  }
  if (trace) {
    G__traceflag = G__dbg.tracealls;
    G__setdebugcond();
  }
}

void securityCommand() {
  static const struct {
    int mask;
    const char* name;
  } levels[] = {{15, "level0"},         {255, "level1"},       {4095, "level2"},       {0xFFFF, "level3"},
                {0xFFFFF, "level4"},    {0xFFFFFF, "level5"},  {0xFFFFFFF, "level6"},  {-1, "level7"}};
  G__fprintf(G__outstream, "security ");
  for (const auto& l : levels)
    if (l.mask == G__securitymask) G__fprintf(G__outstream, "%s", l.name);
  G__fprintf(G__outstream, "  0x%lx\n", static_cast<long>(G__securitymask));
}

// Commands of the full debugger that this build does not offer.
bool unsupported(const std::string& work) {
  static const struct {
    const char* word;
    size_t count;
  } words[] = {{"class", 3},    {"Class", 3},     {"typedef", 3},  {"newtypes", 4}, {"tempobj", 5},
               {"template", 4}, {"macro", 3},     {"include", 4},  {"language", 4}, {"J", 1},
               {"file", 4},     {"string", 4},    {"garbage", 4},  {"Garbage", 4},  {"rm", 2},
               {"del", 4},      {"rmdir", 5},     {"set", 3},      {"export", 6},   {"cd", 2},
               {"refcount", 3}, {"scratch", 4},   {".", 1},        {"reset", 4},    {"function", 4},
               {"interactive", 5}, {"coverage", 5}, {"debug", 5},   {"asmstep", 5},  {"dasm", 4},
               {"stack", 4},    {"exception", 4}, {"status", 4},   {"OPTIMIZE", 1}, {"WHOLEFUNC", 3}};
  for (const auto& w : words)
    if (matches(work, w.word, w.count)) return true;
  return false;
}

int dispatch(const std::string& work, char* prompt, int* depth, G__value* result) {
  // The command word: all leading letters, nothing before a digit, else one character.
  size_t wordlen = 0;
  if (!work.empty() && std::isalpha(static_cast<unsigned char>(work[0]))) {
    while (wordlen < work.size() && std::isalpha(static_cast<unsigned char>(work[wordlen]))) ++wordlen;
  } else if (!work.empty() && !std::isdigit(static_cast<unsigned char>(work[0]))) {
    wordlen = 1;
  }
  const std::string word = work.substr(0, wordlen);
  const std::string argument = work.substr(wordlen);
  const bool noargument = trimLeft(argument).empty();

  if (matches(work, "trace", 3) || matches(work, "deltrace", 4) || matches(work, "break", 4) ||
      matches(work, "delbreak", 4)) {
    classFlagsCommand(word, argument);
    return 0;
  }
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
  if (unsupported(work)) {
    G__fprinterr(G__errstream, "Limitation: commande '%s' du débogueur non supportée\n", work.c_str());
    return 0;
  }
  if (matches(work, "return", 1)) {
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
  if (matches(work, "<", 1)) return recordCommand('<', argument);
  if (matches(work, "n", 1)) return recordCommand('n', argument);
  if (matches(work, "y", 1)) return recordCommand('y', argument);
  if (matches(work, "z", 1)) return recordCommand('z', argument);
  if (matches(work, "g", 1) || matches(work, "G", 1) || matches(work, "l", 1)) {
    G__pagerpause(nullptr, 0);
    const std::string name = firstWord(work.substr(1));
    G__vartable* table = work[0] == 'l' ? G__dbg.viewcontext.local : &G__globalvars;
    G__listvariables(G__outstream, table, name.c_str(), "", 0);
    return 0;
  }
  if (matches(work, "a", 1)) {
    G__assertion = trimLeft(work.substr(1));
    if (!G__assertion.empty()) G__fprintf(G__outstream, "Break seulement si (%s) est vrai\n", G__assertion.c_str());
    else G__fprintf(G__outstream, "Break effacé\n");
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
  if (matches(work, "+", 1) || matches(work, "-", 1) || matches(work, "view", 1)) {
    int filenum = -1, line = 0, grade;
    if (work[0] == 'v') {
      grade = G__locateline(argument.c_str(), &filenum, &line);
    } else {
      char text[32];
      std::snprintf(text, sizeof text, "%d", G__dbg.viewcursor.line + std::atoi(work.c_str()));
      grade = G__locateline(text, &filenum, &line);
    }
    if (grade >= 1 && filenum >= 0) return viewAt(filenum, line);
    G__fprintf(G__outstream, "Utiliser la commande 'f [fichier]'\n");
    return 0;
  }
  if (matches(work, "ignore", 1)) {
    G__stepoverdepth = 0;
    resume();
    return 1;
  }
  if (matches(work, "S", 1) && noargument) {
    G__stepflag = 1;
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
  if (matches(work, "e", 1) && (work.size() < 2 || work[1] != 'x')) {
    G__stepoverdepth = 0;
    G__stepflag = 0;
    G__dbg.stopatreturn = 1;
    G__dbg.stopdepth = G__calldepth - 1;
    G__setdebugcond();
    resume();
    return 0;
  }
  if (matches(work, "qqqqqqq", 7) || matches(work, "QQQQQQQ", 7)) std::abort();
  if (matches(work, "qqqqq", 5) || matches(work, "QQQQQ", 5)) {
    G__fprinterr(G__errstream, "  Bye... (try 'qqqqqqq' if still running)\n");
    std::fflush(nullptr);
    std::exit(1);
  }
  if (matches(work, "qqq", 3) || matches(work, "QQQ", 3)) {
    G__fprintf(G__outstream, "*** Processus interrompu ***\n");
    const char* answer = G__input("Confirmer SVP (y/Y/n)? ");
    if (answer[0] == 'Y') {
      std::fflush(nullptr);
      std::exit(1);
    }
    if (answer[0] == 'y') endProcess(0);
    return 0;
  }
  if (matches(work, "qq", 2) || matches(work, "QQ", 2)) {
    G__returnstate = 4;
    G__fprintf(G__outstream, "Sortie de l'interpretation.\n");
    resume();
    return 2;
  }
  if (matches(work, "q", 1) || matches(work, "exit", 4)) return quitCommand();
  if (matches(work, "E", 1)) {
    G__fprinterr(G__errstream, "Limitation: commande '%s' du débogueur non supportée\n", work.c_str());
    return 0;
  }
  if (matches(work, "x", 1)) return fileCommand(argument, result);
  if (matches(work, "{", 1)) return blockCommand(work, prompt, depth, result);
  if (matches(work, "p", 1) || matches(work, "s", 1) || matches(work, "S", 1)) {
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

}  // namespace

int G__process_cmd(const char* line, char* prompt, int* depth, int* err, G__value* result) {
  char localprompt[G__COMMANDBUFSIZE];
  int localdepth = 0;
  if (!prompt) prompt = localprompt;
  if (!depth) depth = &localdepth;
  if (!G__dbg.initialised)
    G__fprinterr(G__errstream, "Internal error: G__init_process_cmd must be called before G__process_cmd\n");
  const size_t length = line ? std::strlen(line) : 0;
  if (length > static_cast<size_t>(G__MAXCOMMANDLINE)) {
    G__fprinterr(G__errstream, "!!! User command too long (%d>%d)!!!\n", static_cast<int>(length), G__MAXCOMMANDLINE);
    return 0;
  }
  prompt[0] = 0;
  std::string work = trimLeft(line ? line : "");
  if (*depth) work = "{" + work;
  size_t cut = work.find('\n');
  if (cut == std::string::npos) cut = work.find('\r');
  if (cut != std::string::npos) work.erase(cut);
  G__storerewindposition();
  const int answer = dispatch(work, prompt, depth, result);
  const int error = G__security_recover(G__errstream);
  if (err) *err |= error;
  return answer;
}
