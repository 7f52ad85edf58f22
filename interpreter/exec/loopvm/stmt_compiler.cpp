// Statement compiler: the second reading of a loop's or a function's source (see
// stmtcompiler.h): units, blocks, control statements, labels and goto, switch, declarations.
#include "exec/loopvm/exprcompiler.h"
#include "exec/loopvm/stmtcompiler.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "exec/opcodes.h"
#include "frontend/endsession.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/variables.h"

namespace loopvm {

bool isIdent(int c) { return c != EOF && (std::isalnum(c) || c == '_' || c == '$'); }

std::string readWordFrom(int c) {
  std::string w;
  while (isIdent(c)) {
    w.push_back(static_cast<char>(c));
    c = G__fgetc();
  }
  G__pushback(c);
  return w;
}

// Whether the text names the word (outside its literals).
bool namesWord(const std::string& text, const std::string& word) {
  for (size_t k = 0; k < text.size();) {
    if (text[k] == '"' || text[k] == '\'') {
      const char quote = text[k];
      for (++k; k < text.size() && text[k] != quote; ++k)
        if (text[k] == '\\') ++k;
      ++k;
      continue;
    }
    size_t e = k;
    while (e < text.size() && isIdent(static_cast<unsigned char>(text[e]))) ++e;
    if (e == k) {
      ++k;
      continue;
    }
    if (text.compare(k, e - k, word) == 0 && e - k == word.size()) return true;
    k = e;
  }
  return false;
}

// The frame slots of a compiled body at most, its arrays and structures included (an
// eighth of the machine's stack: calls of it still nest).
constexpr long kFrameSlots = 1 << 15;

// A unit for a text: compiled when possible, else evaluated from its text.
// line: where the interpreter stands when it evaluates the text (a loop's condition and
// increment are evaluated with the input back at the loop's body); 0 the current line.
void StmtCompiler::unit(const std::string& text, bool condition, int line) {
  if (G__usesmacros(text) && !expressionOnly(G__expandmacros(text))) {
    // A macro that stands for statements (a block, an if) is run by the interpreter's
    // statement reader, which the code has none of: the loop or function is not compiled.
    failed = true;
    return;
  }
  Unit u;
  u.text = text;
  u.line = line ? line : G__ifile.line;
  u.condition = condition;
  const int index = static_cast<int>(code_->units.size());
  code_->units.push_back(u);
  if (code_->function) code_->units[index].startpc = here();
  else emit(UNIT, index);
  const int start = here();
  // The text is evaluated instead when the machine's stack would not hold the expression,
  // or when a check could fail after a store or call that evaluating it would repeat.
  const bool compiled = compileOrdered(expanded(text), condition, [&](ExprCompiler& ec) {
    return (condition ? ec.condition() : ec.statement()) && pushesFrom(start) <= G__MAXSTACK - 8;
  });
  if (!compiled && code_->function) {
    failed = true;
    return;
  }
  if (!compiled) {
    // The interpreter knows the loop's own variables as plain ones: a text naming a const
    // one (which may write it) keeps the loop interpreted, where the write is refused.
    for (const auto& b : code_->hoistscopes)
      for (const auto& named : b)
        if (code_->hoisted[static_cast<size_t>(named.second)].readonly && namesWord(text, named.first)) {
          failed = true;
          return;
        }
    emit(condition ? TEST : EVAL, index);
    if (!code_->function && namesHoisted(*code_, text, &code_->hoistscopes)) code_->units[index].outsidehoisted = true;
  }
  // A compiled text too is evaluated when one of its checks fails. Outside the blocks that
  // declare it, a shadowing variable's name is the outer one's, which the interpreter,
  // seeing the loop's own while the loop runs, would not find.
  if (!code_->function) {
    bool handsback = !compiled;
    for (size_t i = static_cast<size_t>(start); i < code_->insns.size() && !handsback; ++i) {
      const Insn& in = code_->insns[i];
      // A library call that acts reports its own failure, as interpreted.
      const bool acting = in.op == LIBCALL && !code_->libcalls[static_cast<size_t>(in.a)].checksFirst();
      handsback = checking(*code_, in) && !acting && !reportsItself(*code_, in) && !constantDivisor(code_->insns, i);
    }
    code_->units[index].handsback = handsback;
    if (handsback)
      for (const auto& b : code_->hoistscopes)
        for (const auto& named : b) code_->units[index].openhoisted.push_back(named.first);
    if (handsback && namesHoisted(*code_, text, &code_->hoistscopes, true)) {
      failed = true;
      return;
    }
  }
  code_->units[index].endpc = here();
  if (code_->function) {
    Unit& done = code_->units[index];
    done.bailable = true;
    done.visible = visibleNames();
  }
  if (u.line > code_->lastline) code_->lastline = u.line;
}

// Whether a text (a macro's expansion) is one expression: no block, no statement
// separator and no keyword of a statement outside its literals.
bool StmtCompiler::expressionOnly(const std::string& text) {
  static const char* const keywords[] = {"if", "else", "for", "while", "do", "switch", "case", "default",
                                         "return", "break", "continue", "goto"};
  for (size_t k = 0; k < text.size();) {
    const char c = text[k];
    if (c == '"' || c == '\'') {
      for (++k; k < text.size() && text[k] != c; ++k)
        if (text[k] == '\\') ++k;
      ++k;
      continue;
    }
    if (c == '{' || c == '}' || c == ';') return false;
    if (!isIdent(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) {
      // A number's letters (0x1f, 1e5) are skipped with it.
      size_t e = k + 1;
      if (std::isdigit(static_cast<unsigned char>(c)))
        while (e < text.size() && isIdent(static_cast<unsigned char>(text[e]))) ++e;
      k = e;
      continue;
    }
    size_t e = k;
    while (e < text.size() && isIdent(static_cast<unsigned char>(text[e]))) ++e;
    const std::string word = text.substr(k, e - k);
    for (const char* w : keywords)
      if (word == w) return false;
    k = e;
  }
  return true;
}

// An upper bound of the stack depth of the code from start: within one unit no value is
// popped before it is pushed, so the pushes bound the depth.
int StmtCompiler::pushesFrom(int start) const {
  int n = 0;
  for (size_t i = static_cast<size_t>(start); i < code_->insns.size(); ++i) {
    const int op = code_->insns[i].op;
    if (op == PUSHK || op == PUSHD || op == DUP || op == LDF || op == LDFA || op == CALL || (op >= LD_C && op <= LD_D))
      ++n;
  }
  return n;
}

// Whether the code from start stores before a check that can fail. The jumps of an
// expression go forward, so what runs of it runs in the order of the code.
bool StmtCompiler::storesBeforeChecks(int start) const {
  bool stores = false;
  for (size_t i = static_cast<size_t>(start); i < code_->insns.size(); ++i) {
    const int op = code_->insns[i].op;
    if (stores && checking(*code_, code_->insns[i]) && !constantDivisor(code_->insns, i)) return true;
    if (storeOp(op)) stores = true;
  }
  return false;
}

// Whether a check of the code ec compiled from start could fail once the code stored or
// called, so that evaluating its text would do that again (a check that reports itself
// aside, unless the target of its assignment acted before the value's checks).
bool StmtCompiler::checksAfterEffects(int start, bool condition, const ExprCompiler& ec) {
  return (storesBeforeChecks(start) || callsAndChecks(start)) && (ec.lvalueActs() || !reportInPlace(start, condition));
}

// Compiles a text with `compile` (an entry of ExprCompiler, given one); when a check could
// then fail after an effect, compiles it again with its increments stored last. False, with
// nothing emitted, when neither way is sound.
template <class Compile>
bool StmtCompiler::compileOrdered(const std::string& source, bool condition, const Compile& compile) {
  const int start = here();
  for (const bool defer : {false, true}) {
    ExprCompiler ec(code_, source.c_str());
    if (defer) ec.deferIncrements();
    if (compile(ec) && !checksAfterEffects(start, condition, ec)) return true;
    code_->insns.resize(static_cast<size_t>(start));
  }
  return false;
}

// Whether the code from start makes a call and also holds a check that can fail.
// Whether a check can fail after a call of the unit was made (a check made before the
// first call hands the unit over before anything was done). The interpreter goes on with
// the rest of the expression after its report, so such a unit is not compiled.
bool StmtCompiler::callsAndChecks(int start) const {
  bool calls = false;
  for (size_t i = static_cast<size_t>(start); i < code_->insns.size(); ++i) {
    const int op = code_->insns[i].op;
    // A library call whose value is dropped acts; one whose value is used checks (first).
    const LibCall* lc = op == LIBCALL ? &code_->libcalls[static_cast<size_t>(code_->insns[i].a)] : nullptr;
    if (calls && checking(*code_, code_->insns[i]) && (!lc || lc->checksFirst())) return true;
    if (op == CALL || (lc && lc->acts())) calls = true;
  }
  return false;
}

// Makes every check after the unit's first call or inner store report a failure itself,
// when all of them are pointer checks, index checks of named arrays (whose reports
// compiled code makes as the interpreter does) or the text checks of library calls (made
// then by the call as interpreted) and errors end the run (nothing of the unit
// goes on after the report). A check before them still hands the unit back: nothing was
// done yet. False otherwise.
bool StmtCompiler::reportInPlace(int start, bool condition) {
  if (!errorsEndRun()) return false;
  const size_t end = code_->insns.size();
  size_t first = static_cast<size_t>(start);  // the first instruction after the first act
  while (first < end) {
    const int op = code_->insns[first++].op;
    const LibCall* lc = op == LIBCALL ? &code_->libcalls[static_cast<size_t>(code_->insns[first - 1].a)] : nullptr;
    if (op == CALL || (lc && lc->acts()) || (storeOp(op) && (condition || first < end))) break;
  }
  return reportFrom(first);
}

// Makes every check of the code from first report a failure itself, when all of them are
// of the kinds above; false, with nothing changed, otherwise.
bool StmtCompiler::reportFrom(size_t first) {
  const size_t end = code_->insns.size();
  for (size_t i = first; i < end; ++i) {
    const Insn& in = code_->insns[i];
    if (in.op == PADDR || in.op == PCHK || in.op == LIBCALL || ((in.op == IDX || in.op == IDXADD) && idxReport(in.a) >= 0)) continue;
    if (checking(*code_, in) && !constantDivisor(code_->insns, i)) return false;
  }
  for (size_t i = first; i < end; ++i) {
    Insn& in = code_->insns[i];
    if (in.op == PADDR || in.op == PCHK) in.b |= kReportsItself;
    else if (in.op == IDX || in.op == IDXADD) code_->indexreports[static_cast<size_t>(idxReport(in.a))].reports = true;
    else if (in.op == LIBCALL && code_->libcalls[static_cast<size_t>(in.a)].checksFirst() &&
             !code_->libcalls[static_cast<size_t>(in.a)].texts.empty())
      code_->libcalls[static_cast<size_t>(in.a)].reports = true;
  }
  return true;
}

// Compiles one statement from the current input.
void StmtCompiler::statement() {
  if (failed) return;
  returns = false;
  int c = G__fgetnonblank();
  if (c == EOF || c == '#' || c == '}') {
    failed = true;
    return;
  }
  if (c == ';') {
    mark();
    return;
  }
  if (c == '{') return block();
  if (isIdent(c) && !std::isdigit(c)) {
    const std::string word = readWordFrom(c);
    if (word == "if") return ifStatement();
    if (word == "for") return forStatement();
    if (word == "while") return whileStatement();
    if (word == "do") return doStatement();
    if (word == "switch") return switchStatement();
    if (word == "case" || word == "default") return caseLabel(word);
    if (word == "goto") return gotoStatement();
    if (code_->function && word == "return") return returnStatement();
    if (code_->function && word == "static") return staticDeclaration();
    if (word == "const") {
      // Pointers to const ("const char *p", "const struct s *p") and const scalars.
      const int c2 = G__fgetnonblank();
      const std::string next = isIdent(c2) ? readWordFrom(c2) : std::string();
      if (next.empty() || !declarationWord(next)) {
        failed = true;
        return;
      }
      return code_->function ? declaration(next, true) : loopDeclaration(next, true);
    }
    if (declarationWord(word)) return code_->function ? declaration(word) : loopDeclaration(word);
    if (word == "break" || word == "continue") {
      if (G__fgetnonblank() != ';') {
        failed = true;
        return;
      }
      mark();
      // break leaves the innermost loop or switch, continue the innermost loop.
      Loop* target = nullptr;
      for (auto l = loops_.rbegin(); l != loops_.rend() && !target; ++l)
        if (word == "break" || !l->isswitch) target = &*l;
      if (!target) {
        failed = true;
        return;
      }
      const int at = here();
      emit(JMP, 0);
      (word == "break" ? target->breaks : target->continues).push_back(at);
      returns = true;
      return;
    }
    if (word == "return") {
      char rest[G__LONGLINE];
      if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
        failed = true;
        return;
      }
      mark();
      Unit u;
      u.text = rest;
      u.line = G__ifile.line;
      code_->units.push_back(u);
      emit(RETURNSTMT, static_cast<long>(code_->units.size() - 1));
      return;
    }
    // Anything that is not plainly an expression on a variable or a function stays
    // interpreted: declarations, the other statements.
    static const char* refused[] = {"else", "typedef", "static", "const", "register", "auto", "extern",
                                    "struct", "union", "enum", "class", "try", "throw", "delete", "new",
                                    "using", "namespace", "template", "asm", "volatile", "inline", "return",
                                    "sizeof", "catch"};
    for (const char* r : refused)
      if (word == r) {
        failed = true;
        return;
      }
    if (G__istypeword(word.c_str())) {
      failed = true;
      return;
    }
    if (labelFollows()) return label(word);
    const bool variable = knownVariable(word);
    char rest[G__LONGLINE];
    if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
      failed = true;
      return;
    }
    if (rest[0] == ':' || (!variable && rest[0] != '(' && rest[0] != ' ')) {
      failed = true;
      return;
    }
    if (!variable) {
      // A call: the word must be followed by its arguments.
      const char* r = rest;
      while (*r == ' ') ++r;
      if (*r != '(') {
        failed = true;
        return;
      }
    }
    std::string text = word + (rest[0] && word.back() != ' ' ? " " : "") + rest;
    if (text.size() >= G__LONGLINE) {
      failed = true;
      return;
    }
    mark();
    unit(text, false);
    if (!failed) code_->units.back().statement = true;
    return;
  }
  G__pushback(c);
  char rest[G__LONGLINE];
  if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
    failed = true;
    return;
  }
  mark();
  unit(rest, false);
  if (!failed) code_->units.back().statement = true;
}

// Whether a word starts a declaration: a type word ("bool" is built in, not a type word),
// or a typedef name whose type compiled code takes.
bool StmtCompiler::declarationWord(const std::string& word) {
  return G__istypeword(word.c_str()) || word == "struct" || word == "union" || word == "enum" || word == "bool" ||
         compiledTypedef(word) >= 0;
}

// The statements of a block, its '{' read; a whole function's block has its own names.
void StmtCompiler::block() {
  if (code_->scope) code_->scope->blocks.emplace_back();
  if (!code_->function) code_->hoistscopes.emplace_back();
  blockpath_.push_back(nextblock_++);
  bool last = false;
  for (;;) {
    const int c = G__fgetnonblank();
    if (c == '}') break;
    if (c == EOF) {
      failed = true;
      return;
    }
    G__pushback(c);
    statement();
    if (failed) return;
    last = returns;
  }
  mark();
  blockpath_.pop_back();
  if (code_->scope) code_->scope->blocks.pop_back();
  if (!code_->function) code_->hoistscopes.pop_back();
  returns = last;
}

// Whether a name is a variable the code can see: a local of the function, a scalar
// declared in the loop, or one the interpreter knows.
bool StmtCompiler::knownVariable(const std::string& name) const {
  if (code_->scope && code_->scope->find(name) != -1) return true;
  for (const auto& b : code_->hoistscopes)
    if (b.count(name)) return true;
  int index = 0;
  return G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index) != nullptr;
}

// Marks as run the lines read since the last mark, as the interpreter marks each line it
// reads while running: the code emitted here marks them each time it runs.
void StmtCompiler::mark() {
  if (G__ifile.line > markfrom_) emit(MARK, markfrom_ + 1, G__ifile.line);
  markfrom_ = G__ifile.line;
}

// Whether "name:" (not "name::") follows the word just read; the ':' is taken when so.
bool StmtCompiler::labelFollows() {
  const G__readposition before = G__storereadposition();
  if (G__fgetnonblank() == ':') {
    const int d = G__fgetc();
    if (d != ':') {
      G__pushback(d);
      return true;
    }
  }
  G__restorereadposition(before);
  return false;
}

void StmtCompiler::label(const std::string& name) {
  if (labels_.count(name)) {
    failed = true;
    return;
  }
  mark();
  labels_[name] = Label{here(), decls_, blockpath_};
}

void StmtCompiler::gotoStatement() {
  char buf[G__ONELINE];
  if (G__fgetstream(buf, sizeof buf, ";") != ';' || (G__securitymask & 0x40)) {
    failed = true;
    return;
  }
  std::string name = buf;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char ch) { return isIdent(static_cast<unsigned char>(ch)); })) {
    failed = true;
    return;
  }
  mark();
  // A jump back may close a loop: an interrupt is seen there.
  if (labels_.count(name)) emit(POLL);
  gotos_.push_back(Goto{name, here(), decls_, blockpath_, G__ifile.line});
  emit(JMP, 0);
  returns = true;
}

// Gives each goto its label. A label outside the code ends a loop's run (the interpreter
// then looks for it); a whole function must hold all its labels. A jump must not pass
// over a declaration into its scope, nor back into a block.
void StmtCompiler::resolveGotos() {
  for (const Goto& g : gotos_) {
    auto it = labels_.find(g.label);
    if (it == labels_.end()) {
      if (code_->function) {
        failed = true;
        return;
      }
      Unit u;
      u.text = g.label;
      u.line = g.line;
      code_->units.push_back(u);
      code_->insns[static_cast<size_t>(g.pc)] = Insn{GOTOOUT, static_cast<long>(code_->units.size() - 1)};
      continue;
    }
    const Label& l = it->second;
    const bool forward = l.pc > g.pc;
    const bool enclosing = l.path.size() <= g.path.size() && std::equal(l.path.begin(), l.path.end(), g.path.begin());
    if ((forward && l.serial != g.serial) || (!forward && !enclosing)) {
      failed = true;
      return;
    }
    code_->insns[static_cast<size_t>(g.pc)].a = l.pc;
  }
}

// switch (value) { ... }: the value must be an integer computed without calls, whose
// checks report a failure themselves when errors end the run (the value is not evaluated
// again from its text); the case labels are integer constants.
void StmtCompiler::switchStatement() {
  std::string condition;
  if (G__fgetnonblank() != '(' || !readParen(&condition, ")")) {
    failed = true;
    return;
  }
  mark();
  Unit u;
  u.text = condition;
  u.line = G__ifile.line;
  const int index = static_cast<int>(code_->units.size());
  code_->units.push_back(u);
  if (code_->function) code_->units[index].startpc = here();
  else emit(UNIT, index);
  const int start = here();
  const std::string source = expanded(condition);
  ExprCompiler ec(code_, source.c_str());
  int type = 0;
  if (!ec.value(&type) || type == 'd' || pushesFrom(start) > G__MAXSTACK - 8) {
    failed = true;
    return;
  }
  bool checks = false;
  for (size_t k = static_cast<size_t>(start); k < code_->insns.size(); ++k) {
    const int op = code_->insns[k].op;
    if (op == CALL || op == LIBCALL) {
      failed = true;
      return;
    }
    if (checking(op) && !constantDivisor(code_->insns, k)) checks = true;
  }
  if (checks && (!errorsEndRun() || !reportFrom(static_cast<size_t>(start)))) {
    failed = true;
    return;
  }
  code_->units[index].endpc = here();
  const int table = static_cast<int>(code_->switches.size());
  code_->switches.emplace_back();
  emit(SWITCH, table);
  if (G__fgetnonblank() != '{') {
    failed = true;
    return;
  }
  Loop l;
  l.isswitch = true;
  loops_.push_back(l);
  switches_.push_back(Switch{table, static_cast<int>(blockpath_.size()) + 1, type, false});
  block();
  if (failed) return;
  const Switch sw = switches_.back();
  switches_.pop_back();
  SwitchTable& t = code_->switches[static_cast<size_t>(table)];
  if (!sw.hasdefault) t.defaultpc = here();
  std::stable_sort(t.cases.begin(), t.cases.end(),
                   [](const std::pair<long, int>& x, const std::pair<long, int>& y) { return x.first < y.first; });
  // Control passes the switch unless every way through it ends elsewhere: a default, no
  // break out of it, and a last statement that does not go on.
  const bool passes = !sw.hasdefault || !loops_.back().breaks.empty() || !returns;
  patch(here(), here());
  returns = !passes;
}

// "case value:" or "default:" directly in the body of the switch being compiled.
void StmtCompiler::caseLabel(const std::string& word) {
  if (switches_.empty() || switches_.back().depth != static_cast<int>(blockpath_.size())) {
    failed = true;
    return;
  }
  Switch& sw = switches_.back();
  SwitchTable& t = code_->switches[static_cast<size_t>(sw.table)];
  if (word == "default") {
    if (G__fgetnonblank() != ':' || sw.hasdefault) {
      failed = true;
      return;
    }
    mark();
    sw.hasdefault = true;
    t.defaultpc = here();
    return;
  }
  char buf[G__ONELINE];
  long value = 0;
  if (G__fgetstream_spaces(buf, sizeof buf, ":") != ':' || !caseValue(buf, &value, &code_->bindings)) {
    failed = true;
    return;
  }
  const int d = G__fgetc();
  G__pushback(d);
  if (d == ':') {
    failed = true;
    return;
  }
  mark();
  // Compared as the value's type sees it; the first of equal labels is the one taken.
  value = convertCase(sw.type, value);
  for (const auto& c : t.cases)
    if (c.first == value) return;
  t.cases.emplace_back(value, here());
}

long StmtCompiler::convertCase(int type, long v) {
  if (type == 'h') return static_cast<unsigned int>(v);
  if (type == 'i') return static_cast<int>(v);
  return v;
}

// An integer constant: a number, a plain character, a macro constant or a constant int
// (an enumerator). A const int read is bound: the code holds while the value does.
bool StmtCompiler::caseValue(const char* text, long* value, std::vector<Binding>* reads) const {
  const char* t = text;
  while (*t == ' ') ++t;
  bool negative = false;
  if (*t == '-' || *t == '+') {
    negative = *t == '-';
    ++t;
    while (*t == ' ') ++t;
  }
  long v = 0;
  const char* end = t;
  if (std::isdigit(static_cast<unsigned char>(*t))) {
    char* e = nullptr;
    errno = 0;
    const unsigned long u = std::strtoul(t, &e, 0);
    if (errno || u > static_cast<unsigned long>(INT_MAX)) return false;
    v = static_cast<long>(u);
    end = e;
  } else if (*t == '\'') {
    size_t length = 0;
    if (!characterConstant(t, &v, &length)) return false;
    end = t + length;
  } else if (isIdent(static_cast<unsigned char>(*t))) {
    size_t n = 0;
    while (isIdent(static_cast<unsigned char>(t[n]))) ++n;
    const std::string name(t, n);
    G__value constant;
    int index = 0;
    G__vartable* table = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index);
    if (ExprCompiler::constantValue(name, code_, &constant)) {
      if (constant.type != 'i') return false;
      v = constant.obj.i;
    } else if (!table || index < 0 || index >= G__MEMDEPTH || table->type[index] != 'i' ||
               !(table->constflags[index] & 1) || table->reftype[index] || table->dimcount[index] > 0 ||
               !table->address[index]) {
      return false;
    } else {
      int iv;
      std::memcpy(&iv, reinterpret_cast<const void*>(table->address[index]), sizeof iv);
      v = iv;
      Binding b{name, table, index, table->address[index], 'i'};
      b.constflags = table->constflags[index];
      b.typenum = table->typenum[index];
      b.valueread = true;
      b.value = iv;
      reads->push_back(b);
    }
    end = t + n;
  } else {
    return false;
  }
  while (*end == ' ') ++end;
  if (*end) return false;
  *value = negative ? -v : v;
  return true;
}

// The name of a declarator ("  name = value"), with in after the position past the name
// and the blanks that follow it. False when the name cannot be a new variable's.
bool StmtCompiler::declaratorName(const std::string& part, std::string* name, size_t* after) {
  size_t k = 0;
  while (k < part.size() && part[k] == ' ') ++k;
  size_t n = k;
  while (n < part.size() && isIdent(static_cast<unsigned char>(part[n]))) ++n;
  *name = part.substr(k, n - k);
  while (n < part.size() && part[n] == ' ') ++n;
  *after = n;
  return !name->empty() && !std::isdigit(static_cast<unsigned char>((*name)[0])) && !G__istypeword(name->c_str());
}

// Reads the rest of a declaration of scalars whose first type word is read: the letter
// of its type and its declarators, split at the commas outside parentheses. False for
// what the machine does not declare (no scalar type, texts, brace lists).
// tagnum: where a declaration of pointers to a structure ("struct name *p") gives its
// class, the letter then 'u'; null when such a declaration is refused.
bool StmtCompiler::readDeclaration(const std::string& first, int* letter, std::vector<std::string>* parts, int* tagnum) {
  std::vector<std::string> words{first};
  char rest[G__LONGLINE];
  if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') return false;
  const char* t = rest;
  if (first == "struct" || first == "union") {
    size_t at = 0;
    std::string name;
    if (!tagnum || !ExprCompiler::memberName(rest, &at, &name)) return false;
    *tagnum = G__lookuptagname(name.c_str(), 1);
    if (!plainStructure(*tagnum)) return false;
    words.clear();
    t = rest + at;
  } else if (first == "enum") {
    // A variable of an enumeration holds an int.
    size_t at = 0;
    std::string name;
    if (!ExprCompiler::memberName(rest, &at, &name) || !enumeration(G__lookuptagname(name.c_str(), 1))) return false;
    words.assign(1, "int");
    t = rest + at;
  } else if (const int n = compiledTypedef(first); n >= 0 && G__typedefs.type[n] == 'u') {
    if (!tagnum) return false;
    *tagnum = G__typedefs.tagnum[n];
    words.clear();
  }
  for (;;) {
    while (*t == ' ') ++t;
    size_t n = 0;
    while (isIdent(static_cast<unsigned char>(t[n]))) ++n;
    if (!n) break;
    const std::string w(t, n);
    if (!G__istypeword(w.c_str())) break;
    words.push_back(w);
    t += n;
  }
  *letter = words.empty() ? 'u' : declaredLetter(words);
  if (!*letter) return false;
  parts->assign(1, std::string());
  int depth = 0;
  for (const char* q = t; *q; ++q) {
    if (*q == '"' || *q == '\'') {
      // A literal goes whole into its declarator.
      const char* open = q;
      for (++q; *q && *q != *open; ++q)
        if (*q == '\\' && q[1]) ++q;
      if (!*q) return false;
      parts->back().append(open, static_cast<size_t>(q - open + 1));
      continue;
    }
    // Braces: a structure's or an array's initialiser, whose commas stay in it.
    if (*q == '(' || *q == '{') ++depth;
    else if (*q == ')' || *q == '}') --depth;
    if (*q == ',' && depth == 0) parts->emplace_back();
    else parts->back().push_back(*q);
  }
  return true;
}

// A declaration of scalars, pointers or structures with their initial values in a loop's
// body: each gets storage of the code's own, and its initialisation is compiled as an
// assignment.
// A name declared again in a block that is not inside the first one's shares its storage.
void StmtCompiler::loopDeclaration(const std::string& first, bool isconst) {
  std::vector<std::string> parts;
  int baseletter = 0, tagnum = -1;
  if (code_->hoistscopes.empty() || !readDeclaration(first, &baseletter, &parts, &tagnum)) {
    failed = true;
    return;
  }
  mark();
  ++decls_;
  for (const std::string& whole : parts) {
    size_t k = 0;
    int level = 0;
    while (k < whole.size() && (whole[k] == ' ' || whole[k] == '*')) level += whole[k++] == '*';
    const std::string part = whole.substr(k);
    const int ptype = level ? pointerType(baseletter, baseletter == 'u' ? tagnum : -1, level) | (isconst ? kConstTarget : 0) : 0;
    const int letter = ptype ? std::toupper(baseletter) : baseletter;
    std::string name;
    size_t e = 0;
    const int structure = baseletter == 'u' && level == 0 ? tagnum : -1;  // a structure copied in
    const bool usable = declaratorName(part, &name, &e) && level <= 2 && (level == 0 || ptype) &&
                        (baseletter != 'u' || level >= 1 || copiedBytewise(tagnum)) &&
                        (!isconst || level >= 1 || baseletter != 'u');
    // A name seen outside the loop, or in a block still open, keeps the loop interpreted:
    // the interpreter sees the declared ones everywhere in the loop while it runs.
    // A name seen outside the loop is shadowed when no text of the loop that the
    // interpreter may evaluate names it outside its blocks: the texts read so far that
    // name it must be compiled without a check that hands them back.
    int index = 0;
    const bool shadows = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index) != nullptr;
    bool known = false;
    for (const auto& b : code_->hoistscopes) known = known || b.count(name);
    for (size_t u = 0; shadows && u < code_->units.size(); ++u) {
      const Unit& read = code_->units[u];
      known = known || (read.handsback && namesWord(read.text, name) &&
                        std::find(read.openhoisted.begin(), read.openhoisted.end(), name) == read.openhoisted.end());
    }
    const bool initialised = e < part.size();
    if (!usable || known || (initialised && (part[e] != '=' || part[e + 1] == '='))) {
      failed = true;
      return;
    }
    int slot = -1;
    for (size_t h = 0; h < code_->hoisted.size() && slot < 0; ++h)
      if (code_->hoisted[h].name == name) {
        if (code_->hoisted[h].letter != letter || code_->hoisted[h].ptype != ptype ||
            code_->hoisted[h].tagnum != structure) {
          failed = true;
          return;
        }
        slot = static_cast<int>(h);
        code_->hoisted[h].shadows = code_->hoisted[h].shadows || shadows;
      }
    if (slot < 0) {
      Hoisted h;
      h.name = name;
      h.letter = letter;
      h.ptype = ptype;
      h.tagnum = structure;
      h.shadows = shadows;
      h.address = G__allocblock(h.size(), G__BLOCK_VARIABLE);
      if (!h.address) {
        failed = true;
        return;
      }
      code_->hoisted.push_back(h);
      slot = static_cast<int>(code_->hoisted.size() - 1);
    }
    code_->hoistscopes.back()[name] = slot;
    code_->hoisted[static_cast<size_t>(slot)].readonly = false;
    std::vector<std::string> values;
    if (!initialised) {
      // Without an initial value the variable starts at zero on every pass, as the
      // interpreter's declaration makes it: a scalar or pointer assigned 0, a structure of
      // scalars each member.
      if (structure < 0) {
        unit(name + " = 0", false);
      } else {
        std::string zeros = "{";
        for (const G__vartable* v = G__classes.memvar[structure]; v; v = v->next)
          for (int i = 0; i < v->count; ++i)
            if (v->name[i] && v->storage[i] != G__STATIC_STORAGE) zeros += "0,";
        zeros.back() = '}';
        if (zeros.size() < 2 || !braceValues(structure, zeros, &values, name, true)) {
          failed = true;
          return;
        }
        for (const std::string& v : values) {
          unit(v, false);
          if (failed) return;
        }
      }
      continue;
    }
    if (structure >= 0 && braceValues(structure, part.substr(e + 1), &values, name, true)) {
      // "= { e1, e2 }" naming every member: each value assigned to its member in turn.
      for (const std::string& v : values) {
        unit(v, false);
        if (failed) return;
      }
      continue;
    }
    const size_t at = code_->units.size();
    unit(name + " =" + part.substr(e + 1), false);
    if (failed) return;
    // A const scalar is written by its declaration only: later statements that write it
    // are left to the interpreter, which refuses them.
    code_->hoisted[static_cast<size_t>(slot)].readonly = isconst && !level;
    if (structure >= 0) {
      // A failing check leaves the initialisation to the interpreter, as a declaration.
      if (code_->insns.back().op == EVAL) {
        failed = true;
        return;
      }
      Unit& u = code_->units[at];
      u.text = part.substr(e + 1);
      u.construct = structure;
      u.constructslot = slot;
    }
  }
}

// The body of a whole function, its '{' read.
void StmtCompiler::functionBody() {
  startMarks();
  block();
  if (!failed) resolveGotos();
  if (failed) return;
  if (code_->rettype == 'y') emit(RET, 0);
  else if (!returns) failed = true;  // it could fall off its end without a value
}

void StmtCompiler::returnStatement() {
  char rest[G__LONGLINE];
  if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
    failed = true;
    return;
  }
  mark();
  const char* r = rest;
  while (*r == ' ') ++r;
  Unit u;
  u.text = rest;
  u.line = G__ifile.line;
  u.startpc = here();
  code_->units.push_back(u);
  if (code_->rettype == 'y') {
    if (*r) failed = true;  // a value returned from a void function: the interpreter warns
    else emit(RET, 0);
    returns = true;
    return;
  }
  const int start = here();
  if (code_->rettype == 'u') {
    // A structure: copied where structures are returned, whose address is the value. A
    // check that can fail keeps the function interpreted.
    const int tag = code_->table->rettagnum[code_->index];
    emit(PUSHK, reinterpret_cast<long>(returnedStructure));
    if (!*r || !compileOrdered(expanded(rest), true, [&](ExprCompiler& ec) {
          return ec.structure(tag) && pushesFrom(start) <= G__MAXSTACK - 8;
        })) {
      failed = true;
      return;
    }
    for (int k = start; k < here(); ++k)
      if (checking(*code_, code_->insns[static_cast<size_t>(k)])) failed = true;
    emit(MOVE, G__classes.size[tag]);
    emit(PUSHK, reinterpret_cast<long>(returnedStructure));
    code_->units.back().endpc = here();
    emit(RET, 1);
    returns = true;
    return;
  }
  if (!*r || !compileOrdered(expanded(rest), true, [&](ExprCompiler& ec) {
        int type = 0;
        return ec.value(&type) && ec.convertToSlot(type, code_->rettype, code_->retptype) &&
               pushesFrom(start) <= G__MAXSTACK - 8;
      })) {
    failed = true;
    return;
  }
  // A failing check evaluates the returned expression from its text.
  Unit& done = code_->units.back();
  done.endpc = here();
  done.returned = true;
  done.bailable = true;
  done.visible = visibleNames();
  emit(RET, 1);
  returns = true;
}

// The names a whole function's statement sees, with their frame slots.
std::vector<std::pair<std::string, int>> StmtCompiler::visibleNames() const {
  std::map<std::string, int> seen;
  for (const auto& b : code_->scope->blocks)
    for (const auto& v : b) seen[v.first] = v.second;
  return std::vector<std::pair<std::string, int>>(seen.begin(), seen.end());
}

// A declaration of scalar locals: "int a, b = 2;". Each takes a frame slot, set to its
// initial value or to zero, and is known from its declarator on.
void StmtCompiler::declaration(const std::string& first, bool isconst) {
  std::vector<std::string> parts;
  int baseletter = 0, tagnum = -1;
  if (!readDeclaration(first, &baseletter, &parts, &tagnum)) {
    failed = true;
    return;
  }
  mark();
  ++decls_;
  for (const std::string& whole : parts) {
    // Pointers: "*p", "**q" take a slot holding an address.
    size_t k = 0;
    int level = 0;
    while (k < whole.size() && (whole[k] == ' ' || whole[k] == '*')) level += whole[k++] == '*';
    const std::string part = whole.substr(k);
    if (level > 3 || (isconst && !level && baseletter == 'u')) {
      failed = true;
      return;
    }
    const int ptype = level ? pointerType(baseletter, baseletter == 'u' ? tagnum : -1, level) | (isconst ? kConstTarget : 0) : 0;
    const int letter = ptype ? std::toupper(baseletter) : baseletter;
    std::string name;
    size_t n = 0;
    if (!declaratorName(part, &name, &n) || code_->scope->blocks.back().count(name)) {
      failed = true;
      return;
    }
    if (n < part.size() && part[n] == '[') {
      // An array of scalars, of structures copied bytewise, or of pointers to either.
      if (level > 1 || (baseletter == 'u' && !level && !copiedBytewise(tagnum))) {
        failed = true;
        return;
      }
      arrayDeclaration(name, letter, ptype, part.substr(n), isconst && !level, baseletter == 'u' && !level ? tagnum : -1);
      if (failed) return;
      continue;
    }
    if (baseletter == 'u' && !level) {
      structDeclaration(name, tagnum, part, n);
      if (failed) return;
      continue;
    }
    Unit u;
    u.text = part;
    u.line = G__ifile.line;
    u.startpc = here();
    code_->units.push_back(u);
    // Its slot is taken first (the initial value does not see its name yet); a local kept
    // in a box is stored into through the address the slot holds.
    const int slot = code_->scope->add(name, letter, ptype);
    code_->scope->blocks.back().erase(name);
    const bool boxed = code_->scope->boxed.count(slot) > 0;
    if (boxed) emit(LDF, slot);
    const int start = here();
    if (n == part.size()) {
      emit(PUSHK, 0);
    } else {
      if (part[n] != '=' || part[n + 1] == '=') {
        failed = true;
        return;
      }
      int type = 0;
      if (!compileOrdered(expanded(part.substr(n + 1)), true, [&](ExprCompiler& ec) {
            return ec.value(&type) && pushesFrom(start) <= G__MAXSTACK - 8;
          })) {
        failed = true;
        return;
      }
      ExprCompiler ec(code_, "");
      if (ptype) {
        if (!ec.convertToSlot(type, letter, ptype)) {
          failed = true;
          return;
        }
      } else if (isPointer(type)) {
        failed = true;
        return;
      } else if (letter == 'd') ec.convertTo(type, 'd');
      else if (letter == 'g' && type == 'd') emit(DNZ);
      else if (type == 'd') emit(D2L);
    }
    code_->scope->blocks.back()[name] = slot;
    if (boxed) emit(boxStore(letter));
    else emit(ExprCompiler::frameStore(letter), slot);
    // A const scalar is written by its declaration only (later writes are the interpreter's
    // to refuse).
    if (isconst && !level) code_->scope->readonly.insert(slot);
    if (n < part.size()) {
      // A failing check evaluates the initialisation as an assignment to the new local.
      Unit& done = code_->units.back();
      done.text = name + " =" + part.substr(n + 1);
      done.endpc = here();
      done.bailable = true;
      done.visible = visibleNames();
    }
  }
}

// static T name [= value], ...: the interpreter makes and initialises each of them the
// first time it runs the declaration, and the code names them where it keeps them; it
// does nothing there. One the interpreter has not made yet is made now, when its value
// is a constant (nothing runs earlier than it would).
void StmtCompiler::staticDeclaration() {
  const int c = G__fgetnonblank();
  const std::string first = isIdent(c) ? readWordFrom(c) : std::string();
  std::vector<std::string> parts;
  int baseletter = 0, tagnum = -1;
  const G__readposition before = G__storereadposition();
  if (!declarationWord(first) || !readDeclaration(first, &baseletter, &parts, &tagnum)) {
    failed = true;
    return;
  }
  G__restorereadposition(before);
  char rest[G__LONGLINE];
  G__fgetstream_spaces(rest, sizeof rest, ";}");
  const std::string text = "static " + first + " " + rest;
  mark();
  const int funcpage = G__funcpage, funcindex = G__curfuncindex;
  G__funcpage = code_->table->page;
  G__curfuncindex = code_->index;
  bool declared = false;
  for (const std::string& whole : parts) {
    const size_t k = whole.find_first_not_of(" *");
    std::string name;
    size_t n = 0;
    if (k == std::string::npos || !declaratorName(whole.substr(k), &name, &n) ||
        code_->scope->blocks.back().count(name)) {
      failed = true;
      break;
    }
    const std::string global = G__staticlocalname(name.c_str());
    int index = 0;
    if (!G__findvarbyhash(global.c_str(), G__namehash(global.c_str()), &G__globalvars, &index) &&
        (declared || !declareStatics(text, parts) ||
         !G__findvarbyhash(global.c_str(), G__namehash(global.c_str()), &G__globalvars, &index))) {
      failed = true;
      break;
    }
    declared = true;
    code_->statics.push_back(global);
    code_->scope->blocks.back()[name] = -1 - static_cast<int>(code_->statics.size());
  }
  G__funcpage = funcpage;
  G__curfuncindex = funcindex;
}

// Runs a declaration of static locals of the function being compiled, as its body would,
// when every initial value in it compiles to a constant (it reads nothing and calls
// nothing, so it cannot fail).
bool StmtCompiler::declareStatics(const std::string& text, const std::vector<std::string>& parts) {
  // The values of an initialiser: one, or the elements of a list in braces (of an array).
  auto values = [](const std::string& init, std::vector<std::string>* out) {
    const size_t b = init.find_first_not_of(' ');
    const size_t e = init.find_last_not_of(' ');
    if (b == std::string::npos || init[b] != '{') {
      out->push_back(init);
      return true;
    }
    if (init[e] != '}' || init.find_first_of("{}\"'", b + 1) != e) return false;
    size_t from = b + 1;
    for (size_t k = b + 1; k <= e; ++k)
      if (init[k] == ',' || k == e) {
        const std::string v = init.substr(from, k - from);
        from = k + 1;
        if (v.find_first_not_of(' ') != std::string::npos) out->push_back(v);
        else if (k != e || out->empty()) return false;
      }
    return !out->empty();
  };
  std::vector<std::string> inits;
  for (const std::string& part : parts) {
    const size_t eq = part.find('=');
    if (eq != std::string::npos && !values(part.substr(eq + 1), &inits)) return false;
  }
  for (const std::string& init : inits)
    if (!constantText(init)) return false;
  G__vartable* locals = G__newvartable();
  locals->ifunc = code_->table;
  locals->ifn = code_->index;
  locals->scopetag = -1;
  G__vartable* const plocal = G__plocal;
  const int skip = G__skipexec;
  G__plocal = locals;
  G__skipexec = 0;
  const bool ok = G__declaretext(text.c_str());
  G__skipexec = skip;
  G__plocal = plocal;
  G__destroyvartable(locals, 2);
  G__deletevartable(locals);
  return ok;
}

// A local structure: frame slots that hold it, zeroed where it is declared, or copied
// from a structure of its class (a failing check leaves the declaration's initialisation
// to the interpreter).
void StmtCompiler::structDeclaration(const std::string& name, int tag, const std::string& part, size_t n) {
  const long size = G__classes.size[tag];
  const long slots = (size + static_cast<long>(sizeof(long)) - 1) / static_cast<long>(sizeof(long));
  if (!copiedBytewise(tag) || static_cast<long>(code_->scope->letters.size()) + slots > kFrameSlots ||
      (n < part.size() && (part[n] != '=' || part[n + 1] == '='))) {
    failed = true;
    return;
  }
  std::vector<std::string> values;
  if (n < part.size() && braceValues(tag, part.substr(n + 1), &values, name)) {
    // "= { e1, e2 }": zeroed, then each value assigned to its member in turn (a failing
    // check evaluates that assignment).
    structDeclaration(name, tag, part.substr(0, n), n);
    for (const std::string& v : values) {
      unit(v, false);
      if (failed) return;
    }
    return;
  }
  Unit u;
  u.text = part;
  u.line = G__ifile.line;
  u.startpc = here();
  code_->units.push_back(u);
  const int slot = code_->scope->addSlots(name, 'u', slots);
  code_->scope->blocks.back().erase(name);
  code_->scope->structs[slot] = tag;
  const bool boxed = code_->scope->boxed.count(slot) > 0;
  if (n == part.size()) {
    if (boxed) clearBox(slot, size);
    else emit(FZERO, slot, slots);
  } else {
    emit(boxed ? LDF : LDFA, slot);
    const int start = here();
    const std::string init = part.substr(n + 1);
    if (!compileOrdered(expanded(init), true, [&](ExprCompiler& ec) {
          return ec.structure(tag) && pushesFrom(start) <= G__MAXSTACK - 8;
        })) {
      failed = true;
      return;
    }
    emit(MOVE, size);
    Unit& done = code_->units.back();
    done.text = init;
    done.construct = tag;
    done.constructslot = slot;
    done.endpc = here();
    done.bailable = true;
  }
  code_->scope->blocks.back()[name] = slot;
  if (n < part.size()) code_->units.back().visible = visibleNames();
}

namespace {

// The value of a text that reads and calls nothing (a literal, constants), evaluated now
// whether or not the function's body is being skipped.
G__value constantOf(const std::string& text) {
  const int skip = G__skipexec;
  G__skipexec = 0;
  const G__value v = G__getexpr(StmtCompiler::expanded(text).c_str());
  G__skipexec = skip;
  return v;
}

// The items of a brace list "{a, {b, c}, "x,y"}" at its outer level; false when the text is
// no brace list or holds a designator.
bool braceItems(const std::string& init, std::vector<std::string>* items) {
  const size_t b = init.find_first_not_of(' ');
  const size_t e = init.find_last_not_of(' ');
  if (b == std::string::npos || init[b] != '{' || init[e] != '}') return false;
  int depth = 0;
  size_t from = b + 1;
  for (size_t k = b + 1; k < e; ++k) {
    const char c = init[k];
    if (c == '"' || c == '\'') {
      for (++k; k < e && init[k] != c; ++k)
        if (init[k] == '\\') ++k;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    else if (c == ')' || c == '}' || c == ']') --depth;
    else if (c == ',' && !depth) {
      items->push_back(init.substr(from, k - from));
      from = k + 1;
    }
  }
  const std::string last = init.substr(from, e - from);
  if (last.find_first_not_of(' ') != std::string::npos) items->push_back(last);
  for (const std::string& item : *items) {
    const size_t f = item.find_first_not_of(' ');
    if (f == std::string::npos || item[f] == '.' || item[f] == '[') return false;
  }
  return depth == 0;
}

// Whether an item of a brace list is itself in braces.
bool inBraces(const std::string& item) {
  const size_t f = item.find_first_not_of(' ');
  return f != std::string::npos && item[f] == '{';
}

}  // namespace

// The values of a brace initialiser of a structure whose members are all scalars or pointers, as
// assignments to the members they initialise ("name.member = value"); false for any
// other initialiser (nested braces, designators, more values than members; whole: fewer).
bool StmtCompiler::braceValues(int tag, const std::string& init, std::vector<std::string>* values, const std::string& name,
                        bool whole) {
  if (G__classes.baseclass[tag] && G__classes.baseclass[tag]->count) return false;
  std::vector<std::string> members;
  for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i) {
      if (!v->name[i] || v->storage[i] == G__STATIC_STORAGE) continue;
      // Scalars and pointers of one level (a pointer's value is checked as assigned).
      const bool pointer = std::isupper(v->type[i]) && !v->reftype[i] &&
                           pointerTypeOf(v->type[i], v->tagnum[i], 0, v->typenum[i]) != 0;
      if ((!scalarLetter(v->type[i]) && !pointer) || v->reftype[i] || v->dimcount[i] || v->bitwidth[i]) return false;
      members.emplace_back(v->name[i]);
    }
  std::vector<std::string> items;
  if (!braceItems(init, &items)) return false;
  for (const std::string& value : items) {
    if (inBraces(value) || values->size() >= members.size()) return false;
    values->push_back(name + "." + members[values->size()] + " = (" + value + ")");
  }
  return !values->empty() && (!whole || values->size() == members.size());
}

int StmtCompiler::boxStore(int letter) {
  if (std::isupper(letter)) return STA_L;  // a pointer
  switch (letter) {
    case 'c': case 'b': return STA_C;
    case 'g': return STA_G;
    case 's': case 'r': return STA_S;
    case 'i': case 'h': return STA_I;
    case 'd': return STA_D;
    default: return STA_L;
  }
}

void StmtCompiler::clearBox(int slot, long bytes) {
  if (bytes > kZeroBytes) {
    failed = true;
    return;
  }
  emit(LDF, slot);
  emit(PUSHK, reinterpret_cast<long>(zeroBytes));
  emit(MOVE, bytes);
}

// Whether a text compiles to constants and arithmetic alone: evaluating it reads and
// calls nothing, so it can neither fail nor change anything.
bool StmtCompiler::constantText(const std::string& text) const {
  Code scratch;
  int type = 0;
  const std::string value = expanded(text);
  if (!ExprCompiler(&scratch, value.c_str()).value(&type)) return false;
  for (const Insn& in : scratch.insns) {
    switch (in.op) {
      case PUSHK: case PUSHD: case ADD: case SUB: case MUL: case AND: case OR: case XOR: case NEG: case BNOT:
      case LNOT: case WRAPI: case WRAPH: case SHL: case SHR: case DADD: case DSUB: case DMUL: case DNEG:
      case I2D: case U2D: case D2L: case CVT:
        break;
      default:
        return false;
    }
  }
  return true;
}


// The elements an array's initial value sets, as "name[i][j] = (value)" in the order of
// their elements; a bound left out (0) is taken from the value. False for what the
// interpreter is left to declare: too many values, nested braces deeper than the array,
// a text longer than its array of characters.
bool StmtCompiler::arrayValues(const std::string& name, int letter, std::vector<int>* dims, const std::string& init,
                               std::vector<std::string>* stores) {
  const size_t b = init.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  if (init[b] == '"') {
    // A text into an array of characters: its bytes, the final zero already there.
    if ((letter != 'c' && letter != 'b') || dims->size() != 1) return false;
    const G__value v = constantOf(init);
    if (v.type != 'C' || !v.obj.i) return false;
    const std::string text(reinterpret_cast<const char*>(v.obj.i));
    if ((*dims)[0] == 0) (*dims)[0] = static_cast<int>(text.size() + 1);
    if (static_cast<long>(text.size()) >= (*dims)[0]) return false;
    for (size_t k = 0; k < text.size(); ++k)
      stores->push_back(name + "[" + std::to_string(k) + "] = " + std::to_string(static_cast<int>(text[k])));
    return true;
  }
  std::vector<std::string> rows;
  if (!braceItems(init, &rows) || rows.empty()) return false;
  if ((*dims)[0] == 0) (*dims)[0] = static_cast<int>(rows.size());
  if (static_cast<long>(rows.size()) > (*dims)[0]) return false;
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string at = name + "[" + std::to_string(r) + "]";
    if (dims->size() == 1) {
      if (inBraces(rows[r])) return false;
      stores->push_back(at + " = (" + rows[r] + ")");
      continue;
    }
    // A row of a two-dimensional array, in braces.
    std::vector<std::string> row;
    if (dims->size() != 2 || !braceItems(rows[r], &row) || static_cast<long>(row.size()) > (*dims)[1]) return false;
    for (size_t c = 0; c < row.size(); ++c) {
      if (inBraces(row[c])) return false;
      stores->push_back(at + "[" + std::to_string(c) + "] = (" + row[c] + ")");
    }
  }
  return true;
}

// A local array with constant bounds (ptype: of pointers of that type; tagnum: of
// structures of that class, without an initial value): frame slots, zeroed
// where it is declared (as the interpreter's fresh storage is), then given its initial
// values in order. A const one is read only after that.
void StmtCompiler::arrayDeclaration(const std::string& name, int letter, int ptype, const std::string& declarator,
                                    bool isconst, int tagnum) {
  std::vector<int> dims;
  const char* t = declarator.c_str();
  for (;;) {
    while (*t == ' ') ++t;
    if (*t != '[') break;
    const char* close = std::strchr(t, ']');
    if (!close) {
      failed = true;
      return;
    }
    const std::string bound(t + 1, close);
    t = close + 1;
    long d = 0;
    if (bound.find_first_not_of(' ') == std::string::npos && dims.empty()) {
      dims.push_back(0);  // from the initial value
      continue;
    }
    // A number, or an expression of macro constants and enumerators: the code holds while
    // their values do.
    if (constantText(bound)) {
      const G__value v = constantOf(bound);
      if (v.type == 'i' || v.type == 'l' || v.type == 'h' || v.type == 'k') d = G__int(v);
    }
    if (d <= 0 || d > 65536) {
      failed = true;
      return;
    }
    dims.push_back(static_cast<int>(d));
  }
  while (*t == ' ') ++t;
  std::vector<std::string> stores;
  if (*t == '=' && t[1] != '=') {
    if (dims.empty() || tagnum >= 0 || !arrayValues(name, letter, &dims, t + 1, &stores)) {
      failed = true;
      return;
    }
    t += std::strlen(t);
  }
  long count = 1;
  for (int d : dims) count *= d;
  const long bytes = count * (tagnum >= 0 ? G__classes.size[tagnum] : G__sizeofletter(letter));
  const long slots = (bytes + static_cast<long>(sizeof(long)) - 1) / static_cast<long>(sizeof(long));
  if (*t || dims.empty() || dims.size() >= G__MAXVARDIM || bytes <= 0 || dims[0] <= 0 ||
      static_cast<long>(code_->scope->letters.size()) + slots > kFrameSlots) {
    failed = true;
    return;
  }
  Unit u;
  u.text = name;
  u.line = G__ifile.line;
  u.startpc = here();
  code_->units.push_back(u);
  const int slot = code_->scope->addSlots(name, letter, slots);
  code_->scope->ptypes[static_cast<size_t>(slot)] = ptype;
  code_->scope->arrays[slot] = dims;
  if (tagnum >= 0) code_->scope->structs[slot] = tagnum;
  if (code_->scope->boxed.count(slot)) clearBox(slot, bytes);
  else emit(FZERO, slot, slots);
  for (const std::string& store : stores) {
    unit(store, false);
    if (failed) return;
  }
  if (isconst) code_->scope->readonly.insert(slot);
}

// A do loop, entered at its body again: the condition follows the body.
void StmtCompiler::outerDoLoop(const std::string& condition) {
  startMarks();
  const int head = here();
  emit(LOOPHEAD);
  loops_.push_back(Loop{});
  code_->hoistscopes.emplace_back();
  statement();
  code_->hoistscopes.pop_back();
  if (failed) return;
  const int cont = here();
  unit(condition.empty() ? "1" : condition, true);
  emit(JNZ, head);
  patch(here(), cont);
  emit(END);
  resolveGotos();
}

// The loop being compiled from the engine: its condition and increment texts; the input
// is at its body.
void StmtCompiler::outerLoop(const std::string& condition, const std::string& increment) {
  Loop l;
  startMarks();
  const int head = here();
  const int line = G__ifile.line;
  emit(LOOPHEAD);
  unit(condition, true, line);
  const int exitjump = here();
  emit(JZ, 0);
  loops_.push_back(l);
  code_->hoistscopes.emplace_back();
  statement();
  code_->hoistscopes.pop_back();
  const int cont = here();
  if (!increment.empty()) unit(increment, false, line);
  emit(JMP, head);
  const int end = here();
  code_->insns[exitjump].a = end;
  patch(end, cont);
  emit(END);
  resolveGotos();
}

// Whether the loop being closed, whose condition is the text given, never ends but by a
// return: its condition is 1 and no break leaves it.
bool StmtCompiler::endless(std::string condition) const {
  condition.erase(0, condition.find_first_not_of(" \t"));
  condition.erase(condition.find_last_not_of(" \t") + 1);
  return condition == "1" && loops_.back().breaks.empty();
}

void StmtCompiler::patch(int breaktarget, int conttarget) {
  for (int at : loops_.back().breaks) code_->insns[at].a = breaktarget;
  for (int at : loops_.back().continues) code_->insns[at].a = conttarget;
  loops_.pop_back();
}

bool StmtCompiler::readParen(std::string* out, const char* stops) {
  char buf[G__LONGLINE];
  const int c = G__fgetstream_spaces(buf, sizeof buf, stops);
  if (c != ')') return false;
  *out = buf;
  // An empty condition is a syntax error, reported when the statement runs interpreted.
  return out->find_first_not_of(" \t\r\n") != std::string::npos;
}

void StmtCompiler::ifStatement() {
  std::string condition;
  if (G__fgetnonblank() != '(' || !readParen(&condition, ")")) {
    failed = true;
    return;
  }
  mark();
  unit(condition, true);
  const int jz = here();
  emit(JZ, 0);
  statement();
  if (failed) return;
  const bool thenreturns = returns;
  const G__readposition before = G__storereadposition();
  const int c = G__fgetnonblank();
  std::string word;
  if (isIdent(c)) word = readWordFrom(c);
  if (word == "else") {
    // The lines up to the else are read whichever branch runs.
    const size_t marks = code_->insns.size();
    mark();
    const bool marked = code_->insns.size() > marks;
    const Insn m = marked ? code_->insns.back() : Insn{MARK};
    const int jmp = here();
    emit(JMP, 0);
    code_->insns[jz].a = here();
    if (marked) code_->insns.push_back(m);
    statement();
    code_->insns[jmp].a = here();
    returns = returns && thenreturns;
  } else {
    G__restorereadposition(before);
    code_->insns[jz].a = here();
    returns = false;
  }
}

void StmtCompiler::whileStatement() {
  std::string condition;
  if (G__fgetnonblank() != '(' || !readParen(&condition, ")")) {
    failed = true;
    return;
  }
  mark();
  const int head = here();
  emit(POLL);
  unit(condition.empty() ? "1" : condition, true);
  const int jz = here();
  emit(JZ, 0);
  loops_.push_back(Loop{});
  statement();
  if (failed) return;
  emit(JMP, head);
  code_->insns[jz].a = here();
  returns = endless(condition.empty() ? "1" : condition);
  patch(here(), head);
}

// do statement while (condition);
void StmtCompiler::doStatement() {
  mark();
  const int head = here();
  emit(POLL);
  loops_.push_back(Loop{});
  statement();
  if (failed) return;
  const int c = G__fgetnonblank();
  std::string condition;
  if (!isIdent(c) || readWordFrom(c) != "while" || G__fgetnonblank() != '(' || !readParen(&condition, ")") ||
      G__fgetnonblank() != ';') {
    failed = true;
    return;
  }
  mark();
  const int cont = here();
  unit(condition.empty() ? "1" : condition, true);
  emit(JNZ, head);
  returns = endless(condition.empty() ? "1" : condition);
  patch(here(), cont);
}

void StmtCompiler::forStatement() {
  if (G__fgetnonblank() != '(') {
    failed = true;
    return;
  }
  char buf[G__LONGLINE];
  // The initial statement: an expression, or a declaration of scalars that belong to the
  // loop's scope.
  bool scoped = false;
  int c = G__fgetnonblank();
  if (c != ';') {
    if (isIdent(c) && !std::isdigit(c)) {
      const std::string word = readWordFrom(c);
      if (declarationWord(word)) {
        scoped = true;
        if (code_->scope) code_->scope->blocks.emplace_back();
        else code_->hoistscopes.emplace_back();
        blockpath_.push_back(nextblock_++);
        if (code_->function) declaration(word);
        else loopDeclaration(word);
        if (failed) return;
      } else {
        if (!knownVariable(word) || G__fgetstream_spaces(buf, sizeof buf, ";)") != ';') {
          failed = true;
          return;
        }
        mark();
        unit(word + (buf[0] ? " " : "") + buf, false);
      }
    } else {
      G__pushback(c);
      if (G__fgetstream_spaces(buf, sizeof buf, ";)") != ';') {
        failed = true;
        return;
      }
      mark();
      unit(buf, false);
    }
  }
  if (G__fgetstream_spaces(buf, sizeof buf, ";)") != ';') {
    failed = true;
    return;
  }
  const std::string condition = buf[0] ? buf : "1";
  if (G__fgetstream_spaces(buf, sizeof buf, ")") != ')') {
    failed = true;
    return;
  }
  mark();
  const std::string increment = buf;
  const int head = here();
  const int line = G__ifile.line;
  emit(POLL);
  unit(condition, true);
  const int jz = here();
  emit(JZ, 0);
  loops_.push_back(Loop{});
  statement();
  if (failed) return;
  const int cont = here();
  if (!increment.empty()) unit(increment, false, line);
  emit(JMP, head);
  code_->insns[jz].a = here();
  returns = endless(condition);
  patch(here(), cont);
  if (scoped) {
    blockpath_.pop_back();
    if (code_->scope) code_->scope->blocks.pop_back();
    else code_->hoistscopes.pop_back();
  }
}

}  // namespace loopvm
