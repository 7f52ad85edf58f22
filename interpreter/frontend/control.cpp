// Control statements. Bodies are run by nested calls of the executor on the same input;
// loops move the input back to the body's start for every pass, and every statement that
// receives a break, continue or goto marker from its body reads the body again with the skip
// flag raised so that the input ends up just past the statement.
#include "frontend/control.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "exec/bytecode.h"
#include "exec/debugger.h"
#include "exec/loopvm.h"
#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/executor.h"
#include "frontend/expr.h"
#include "frontend/macros.h"
#include "frontend/reader.h"
#include "frontend/signals.h"
#include "frontend/state.h"
#include "storage/declare.h"
#include "storage/variables.h"

namespace {

G__breaklist breaklist;

// Marks the current line as executed in its file's line flags.
void markExecutedLine() {
  if (G__skiplinemarks || G__compileonly || G__ifile.fileindex < 0 || G__ifile.fileindex >= G__MAXFILE) return;
  auto& flags = G__srcfile[G__ifile.fileindex].lineflags;
  if (G__ifile.line >= 0 && G__ifile.line < static_cast<int>(flags.size())) flags[G__ifile.line] |= 0x01;
}

bool sameMark(const G__value& v, const G__value& m) {
  return v.type == m.type && v.obj.i == m.obj.i && v.ref == m.ref;
}

bool isIdentChar(int c) { return c != EOF && (std::isalnum(c) || c == '_' || c == '$'); }

// Reads the next word when one follows; the input is left just after it.
std::string nextWord() {
  int c = G__fgetnonblank();
  std::string w;
  while (isIdentChar(c)) {
    w.push_back(static_cast<char>(c));
    c = G__fgetc();
  }
  G__pushback(c);
  return w;
}

// Consumes the word when it comes next, else leaves the input as it was.
bool takeWord(const char* word) {
  const G__readposition before = G__storereadposition();
  if (nextWord() == word) return true;
  G__restorereadposition(before);
  G__lookaheadundone();
  return false;
}

// Reads a parenthesised text up to its closing ')' (the '(' already read).
bool readUpToParen(std::string* out) {
  char buf[G__LONGLINE];
  int c = G__fgetstream_spaces(buf, sizeof buf, ")");
  if (c != ')') return false;
  *out = buf;
  return true;
}

// Reads the condition of an if, while, switch or do-while up to its ')'. An empty one is a
// syntax error: the statement is not run, as if the condition held.
bool readCondition(const char* keyword, std::string* out) {
  if (!readUpToParen(out)) return false;
  if (out->find_first_not_of(" \t\r\n") != std::string::npos) return true;
  const std::string shownText = std::string(keyword) + " ()";
  G__syntaxerror(shownText.c_str());
  G__returnstate = 4;
  return false;
}

// Runs (or, under the skip flag, reads past) one statement or block. When a seek for a
// label ends inside it, the statements after the label ran, and so does what follows.
G__value runStatement(int skip) {
  const int savedskip = G__skipexec;
  const int seeking = G__seekmode;
  G__skipexec = skip;
  G__enterinblock = 0;
  G__value r = G__nullvalue;
  G__value v = G__exec_statement(&r);
  G__skipexec = (seeking && !G__seekmode) ? 0 : savedskip;
  return v;
}

// Runs the body of a statement entered while seeking a label; true when the label was in
// it (the body then ran from the label, *v is its value).
bool seekInBody(G__value* v) {
  *v = runStatement(1);
  return G__seekmode == 0;
}

// Moves the input past one statement starting at the given position, running nothing.
void skipFrom(const G__readposition& start) {
  G__restorereadposition(start);
  runStatement(1);
}

bool ended(const G__value&) { return G__returnstate != 0; }

// A condition that declares a variable ("B* p = dynamic_cast<B*>(a)", "int r = k--"): the
// declared name, else an empty text.
std::string declaredName(const std::string& condition) {
  size_t eq = std::string::npos;
  int depth = 0;
  for (size_t k = 0; k < condition.size(); ++k) {
    const char c = condition[k];
    if (c == '(' || c == '[') ++depth;
    else if (c == ')' || c == ']') --depth;
    else if (c == '"' || c == '\'') return std::string();
    else if (c == '=' && depth == 0) {
      if (k + 1 < condition.size() && condition[k + 1] == '=') return std::string();
      if (k > 0 && std::strchr("=!<>+-*/%&|^", condition[k - 1])) return std::string();
      eq = k;
      break;
    }
  }
  if (eq == std::string::npos) return std::string();
  size_t e = eq;
  while (e > 0 && std::isspace(static_cast<unsigned char>(condition[e - 1]))) --e;
  size_t b = e;
  while (b > 0 && isIdentChar(static_cast<unsigned char>(condition[b - 1]))) --b;
  if (b == e || b == 0) return std::string();
  // Before the name: a type, its first word a declaration word.
  size_t w = condition.find_first_not_of(" \t\r\n");
  size_t we = w;
  while (we < b && isIdentChar(static_cast<unsigned char>(condition[we]))) ++we;
  if (we == w || we > b) return std::string();
  const std::string first = condition.substr(w, we - w);
  if (!G__isdeclarationword(first.c_str())) return std::string();
  return condition.substr(b, e - b);
}

// Tests a condition; one that declares a variable declares it in the running block first
// (a scope the statement opened) and tests the variable's value.
bool testCondition(const std::string& condition, const std::string& declared) {
  if (declared.empty()) return G__testcondition(condition.c_str()) != 0;
  G__value r = G__nullvalue;
  G__execmacrostatement(condition + ";", &r);
  if (G__returnstate >= 2) return false;
  return G__testcondition(declared.c_str()) != 0;
}

// The scope of a variable declared in a condition: the whole statement.
struct ConditionScope {
  bool open;
  G__scopemark enclosing;
  explicit ConditionScope(bool declares) : open(declares && G__plocal) {
    if (open) enclosing = G__openscope();
  }
  ~ConditionScope() {
    if (open) G__closescope(enclosing);
  }
};

// The engine shared by for and while; the input is just after the ')' of the header.
G__value loopEngine(const std::string& condition, const std::string& increment, int* step,
                    const std::string& declared = std::string()) {
  const G__readposition body = G__storereadposition();
  bool resumed = false;
  if (G__skipexec && G__seekmode) {
    G__value v;
    if (!seekInBody(&v)) return G__nullvalue;  // the input is past the body
    if (ended(v) || G__isgotomark(v)) return v;
    if (G__isbreakmark(v)) {
      skipFrom(body);
      return G__nullvalue;
    }
    resumed = true;
  }
  if (!G__skipexec) {
    if (resumed) {
      // The pass entered at the label is over: the loop goes on with its increment.
      G__restorereadposition(body);
      if (!increment.empty()) {
        G__getexpr(increment.c_str());
        G__destroytemps(G__calldepth, true);  // the increment is a full expression
        if (G__returnstate >= 2) return G__nullvalue;
      }
    }
    // The first pass may open a compilation of the loop; without a bytecode machine none
    // is available and every pass is interpreted.
    if (G__optimizelevel && !G__bytecodecompiling && G__loopcompileavailable()) {
      G__bytecodecompiling = 1;
      G__resetbytecodebuffer();
    }
    G__breaklist saved = G__takebreaklist();
    bool passed = false;  // the first pass is over: the rest may run compiled
    bool compiledtried = false;
    bool debuggerheld = false;  // the debugger wanted the statements: a later pass tries again
    for (;;) {
      G__loopinterruptcheck();
      if (G__returnstate >= 2) return G__nullvalue;
      if (passed) {
        passed = false;
        std::string returntext;
        const G__loopexit how = G__runcompiledloop(condition, increment, &returntext);
        debuggerheld = how == G__loopexit::Resume || how == G__loopexit::Declined;
        if (how == G__loopexit::Done) break;
        if (how == G__loopexit::Goto) {
          G__discardbreaklist(std::move(saved));
          G__gotolabel = returntext;
          return G__gotomark;
        }
        if (how == G__loopexit::Return || how == G__loopexit::Stopped) {
          G__discardbreaklist(std::move(saved));
          if (how == G__loopexit::Stopped) return G__nullvalue;
          G__value r = G__nullvalue;
          G__value v = G__returnstatement(&r, returntext.c_str());
          return G__returnstate >= 2 ? G__nullvalue : v;
        }
      }
      const bool holds = testCondition(condition, declared);
      G__destroytemps(G__calldepth, true);  // the condition's temporaries end before the body
      G__conditionevaluated(step);
      step = nullptr;
      if (!holds) break;
      if (G__returnstate >= 2) return G__nullvalue;
      G__emitjump(G__CNDJMP, -1);
      G__emitlinemarker();
      G__value v = runStatement(0);
      if (ended(v)) {
        G__discardbreaklist(std::move(saved));
        return v;
      }
      if (G__isgotomark(v)) {
        G__discardbreaklist(std::move(saved));
        return v;
      }
      if (G__isbreakmark(v)) break;
      G__restorereadposition(body);
      if (!increment.empty()) {
        G__getexpr(increment.c_str());
        G__destroytemps(G__calldepth, true);  // the increment is a full expression
        if (G__returnstate >= 2) return G__nullvalue;
      }
      passed = (!compiledtried || debuggerheld) && declared.empty();
      compiledtried = true;
    }
    G__discardbreaklist(std::move(saved));
  }
  skipFrom(body);
  return G__nullvalue;
}

}  // namespace

bool G__conditiondeclares(const std::string& condition) { return !declaredName(condition).empty(); }

bool G__isbreakmark(const G__value& v) { return sameMark(v, G__breakmark); }
bool G__iscontinuemark(const G__value& v) { return sameMark(v, G__continuemark); }
bool G__isgotomark(const G__value& v) { return sameMark(v, G__gotomark); }
bool G__isdefaultmark(const G__value& v) { return sameMark(v, G__defaultmark); }

G__value G__ifstatement(G__value* result) {
  int* step = G__takeconditionstep();
  std::string condition;
  if (!readCondition("if", &condition)) return G__nullvalue;
  bool skipping = G__skipexec != 0;
  const bool seeking = G__seekmode != 0;
  bool taken = false;
  const std::string declared = skipping ? std::string() : declaredName(condition);
  ConditionScope scope(!declared.empty());
  if (!skipping) {
    taken = testCondition(condition, declared);
    G__destroytemps(G__calldepth, true);  // the condition's temporaries end before the branch
    G__conditionevaluated(step);
    if (G__returnstate >= 2) return G__nullvalue;
  }
  const int jump = skipping ? -1 : G__emitjump(G__CNDJMP, -1);
  G__value v = runStatement(skipping || !taken ? 1 : 0);
  if (seeking && !G__seekmode) skipping = false, taken = true;  // the label was in this branch
  if (!skipping && taken && (ended(v) || G__isbreakmark(v) || G__iscontinuemark(v) || G__isgotomark(v))) {
    // Only a return gives the caller's result record a value; markers are handed on.
    if (ended(v)) *result = v;
    return v;
  }
  if (G__returnstate >= 2) return G__nullvalue;
  const int skipelse = skipping ? -1 : G__emitjump(G__JMP, -1);
  G__setjumptarget(jump, G__bytecodeindex);
  if (takeWord("else")) {
    const bool seekingelse = G__seekmode != 0;
    G__value e = runStatement(skipping || taken ? 1 : 0);
    if (seekingelse && !G__seekmode) skipping = false, taken = false;
    if (!skipping && !taken) v = e;
  }
  G__setjumptarget(skipelse, G__bytecodeindex);
  *result = v;
  return v;
}

namespace {

// What a switch does with the value of its body run from a label.
G__value finishSwitch(const G__readposition& block, const G__value& v, G__value* result) {
  markExecutedLine();
  if (ended(v)) {
    *result = v;
    return v;
  }
  if (G__isgotomark(v)) return v;
  if (G__isbreakmark(v) || G__iscontinuemark(v)) {
    skipFrom(block);
    return G__iscontinuemark(v) ? G__continuemark : G__nullvalue;
  }
  return G__nullvalue;
}

}  // namespace

G__value G__switchstatement(G__value* result) {
  int* step = G__takeconditionstep();
  std::string condition;
  if (!readCondition("switch", &condition)) return G__nullvalue;
  // A switch is compiled only inside a whole function.
  if (G__bytecodecompiling && !G__wholefunccompile) {
    if (G__verbose) {
      G__fprinterr(G__errstream, "bytecode compile aborted by switch statement");
      G__printlinenum();
    }
    G__stopbytecodecompile();
  }
  const G__readposition block = G__storereadposition();
  if (G__skipexec) {
    // The case labels inside belong to this switch, not to one whose label is sought.
    const int outer = G__seekmode;
    if (outer >= 2) G__seekmode = 0;
    G__value v = G__nullvalue;
    bool found = false;
    if (outer == 1) found = seekInBody(&v);
    else runStatement(1);  // past the body: a case label in it is not the one sought
    if (outer >= 2) G__seekmode = outer;
    return found ? finishSwitch(block, v, result) : G__nullvalue;
  }
  const G__value control = G__getexpr(condition.c_str());
  G__conditionevaluated(step);
  if (G__returnstate >= 2) return G__nullvalue;
  // The body is read for a case label equal to the value, wherever it stands in the body's
  // statements; then, when none is, for the default label.
  const G__value outercase = G__seekcasevalue;
  G__value v = G__nullvalue;
  bool found = false;
  for (int mode = 2; mode <= 3 && !found; ++mode) {
    G__restorereadposition(block);
    G__seekmode = mode;
    G__seekcasevalue = control;
    found = seekInBody(&v);
    G__seekmode = 0;
    if (G__returnstate >= 2) break;
  }
  G__seekcasevalue = outercase;
  if (!found || G__returnstate >= 2) return G__nullvalue;  // the input is past the body
  return finishSwitch(block, v, result);
}

G__value G__whilestatement(G__value* result) {
  int* step = G__takeconditionstep();
  std::string condition;
  if (!readCondition("while", &condition)) return G__nullvalue;
  const std::string declared = G__skipexec ? std::string() : declaredName(condition);
  ConditionScope scope(!declared.empty());
  G__value v = loopEngine(condition, std::string(), step, declared);
  if (G__returnstate) *result = v;
  return v;
}

namespace {

G__value forStatement(G__value* result, int* step) {
  // The initial statement: a declaration or an expression, up to its ';'.
  {
    G__enterinblock = 0;
    G__value r = G__nullvalue;
    G__exec_statement(&r);
    if (G__returnstate >= 2) return G__nullvalue;
  }
  char buf[G__LONGLINE];
  int c = G__fgetstream_spaces(buf, sizeof buf, ";)");
  if (c != ';') {
    G__genericerror("Erreur de syntaxe pour for(Initialisation; Condition; Variation)");
    if (c == ')') runStatement(1);
    return G__nullvalue;
  }
  std::string condition = buf[0] ? buf : "1";
  c = G__fgetstream_spaces(buf, sizeof buf, ")");
  if (c != ')' || G__returnstate > 1) {
    G__fprinterr(G__errstream, "Erreur de syntaxe pour for(..). ';' attendu\n");
    return G__nullvalue;
  }
  // "for (; int r = k--; )": the variable is declared anew at each test, in the loop's scope.
  const std::string declared = G__skipexec ? std::string() : declaredName(condition);
  ConditionScope scope(!declared.empty());
  G__value v = loopEngine(condition, buf, step, declared);
  if (G__returnstate) *result = v;
  return v;
}

}  // namespace

G__value G__forstatement(G__value* result) {
  int* step = G__takeconditionstep();
  // A variable declared by the initial statement belongs to the loop.
  const G__scopemark enclosing = G__openscope();
  G__value v = forStatement(result, step);
  G__closescope(enclosing);
  return v;
}

G__value G__dostatement(G__value* result) {
  const G__readposition body = G__storereadposition();
  bool skipping = G__skipexec != 0;
  bool seeking = G__seekmode != 0;
  bool broken = false;
  bool compiledtried = false;  // after the first pass the rest may run compiled
  bool debuggerheld = false;  // the debugger wanted the statements: a later pass tries again
  G__breaklist saved = G__takebreaklist();
  for (;;) {
    G__loopinterruptcheck();
    G__value v = runStatement(skipping || broken ? 1 : 0);
    if (seeking && !G__seekmode) skipping = false;  // the label was in the body: it ran from there
    seeking = false;
    if (!skipping && !broken) {
      if (ended(v) || G__isgotomark(v)) {
        G__discardbreaklist(std::move(saved));
        if (ended(v)) *result = v;
        return v;
      }
      if (G__isbreakmark(v)) {
        // Read the rest of the body and the condition without running them.
        broken = true;
        skipFrom(body);
      } else if (G__iscontinuemark(v)) {
        skipFrom(body);  // the input goes to the condition
      }
    }
    const std::string word = nextWord();
    std::string condition;
    if (word != "while") {
      G__fprinterr(G__errstream, "Erreur de syntaxe: do{}%s(); Doit être do{}while();", word.c_str());
      G__genericerror(nullptr);
    }
    if (G__fgetnonblank() != '(' || !readCondition("while", &condition)) {
      G__discardbreaklist(std::move(saved));
      return G__nullvalue;
    }
    bool again = false;
    if (!skipping && !broken) {
      again = G__testcondition(condition.c_str()) != 0;
      G__destroytemps(G__calldepth, true);
      if (G__returnstate >= 2) {
        G__discardbreaklist(std::move(saved));
        return G__nullvalue;
      }
    }
    if (!again) break;
    G__restorereadposition(body);
    if ((!compiledtried || debuggerheld) && !skipping && !broken) {
      compiledtried = true;
      std::string returntext;
      const G__loopexit how = G__runcompiledloop(condition, "", &returntext, true);
      debuggerheld = how == G__loopexit::Resume || how == G__loopexit::Declined;
      if (how == G__loopexit::Done) {
        broken = true;  // read the body and the condition once more without running them
      } else if (how == G__loopexit::Goto) {
        G__discardbreaklist(std::move(saved));
        G__gotolabel = returntext;
        return G__gotomark;
      } else if (how == G__loopexit::Return || how == G__loopexit::Stopped) {
        G__discardbreaklist(std::move(saved));
        if (how == G__loopexit::Stopped) return G__nullvalue;
        G__value r = G__nullvalue;
        G__value rv = G__returnstatement(&r, returntext.c_str());
        if (G__returnstate) *result = rv;
        return G__returnstate >= 2 ? G__nullvalue : rv;
      }
    }
  }
  G__discardbreaklist(std::move(saved));
  // The ';' that ends the statement.
  const G__readposition before = G__storereadposition();
  if (G__fgetnonblank() != ';') G__restorereadposition(before);
  return G__nullvalue;
}

G__value G__returnstatement(G__value* result, const char* expression) {
  if (G__skipexec) return G__nullvalue;
  G__value v = G__nullvalue;
  if (expression && expression[0]) v = G__getexpr(expression);
  if (G__compileonly) {
    G__emitreturnfunc(v.type != 0);
    return v;
  }
  G__stopbytecodecompile();
  if (G__returnstate < 2) G__returnstate = 1;
  *result = v;
  return v;
}

int G__searchgotolabel(const char* label, const G__readposition& start, int startdepth, G__readposition* after,
                       std::vector<G__readposition>* blocks) {
  if (label) G__gotolabel = label;
  const G__readposition from = G__storereadposition();
  G__restorereadposition(start);
  const int savedskip = G__skipexec;
  G__skipexec = 1;
  int depth = startdepth;
  char buf[G__LONGLINE];
  int found = 0;
  std::vector<G__readposition> open;
  for (;;) {
    int c = G__fgetstream(buf, sizeof buf, "{};:()");
    if (c == EOF) break;
    if (c == '{') {
      ++depth;
      open.push_back(G__storereadposition());
    } else if (c == '}') {
      if (!open.empty()) open.pop_back();
      if (--depth <= 0) break;
    } else if (c == ';') {
      if (depth == 0) break;
    } else if (c == ':') {
      // "a::b" is no label.
      int d = G__fgetc();
      if (d == ':') continue;
      G__pushback(d);
      if (G__gotolabel == buf && depth > 0) {
        found = depth;
        if (after) *after = G__storereadposition();
        if (blocks) *blocks = open;
        break;
      }
    }
  }
  G__skipexec = savedskip;
  G__restorereadposition(from);
  return found;
}

void G__checkbodyend(const G__value& last, const char* funcname) {
  if (!G__gotolabel.empty()) {
    const std::string label = G__gotolabel;
    G__gotolabel.clear();
    if (G__returnstate == 0) {
      G__fprinterr(G__errstream, "Erreur: Goto label '%s' non trouvé dans %s()", label.c_str(), funcname);
      G__genericerror(nullptr);
    }
    return;
  }
  if (G__returnstate == 0 && (G__isbreakmark(last) || G__iscontinuemark(last)))
    G__genericerror("Erreur: break/continue hors de toute itération");
}

// ---- Loop compilation -----------------------------------------------------------------

G__breaklist G__takebreaklist() {
  G__breaklist list = std::move(breaklist);
  breaklist.clear();
  return list;
}

void G__addbreakentry(int operand, int kind) { breaklist.insert(breaklist.begin(), G__breakentry{operand, kind}); }

void G__discardbreaklist(G__breaklist saved) { breaklist = std::move(saved); }

void G__patchbreaklist(int breaktarget, int continuetarget, G__breaklist saved) {
  for (const G__breakentry& e : breaklist) G__setjumptarget(e.operand, e.kind ? breaktarget : continuetarget);
  G__discardbreaklist(std::move(saved));
}

// No bytecode machine is linked yet: no loop opens a compilation, so every hook below finds
// none open and does nothing.
bool G__loopcompileavailable() { return false; }
void G__emitlinemarker() {}
int G__emitjump(int, int) { return -1; }
void G__setjumptarget(int, int) {}
void G__emitreturnend() {}
void G__emitreturnfunc(int) {}
void G__emitpushcopy() {}
void G__emitbinaryop(int) {}
void G__addbytecodegoto(const char*) {}
void G__addbytecodelabel(const char*) {}
