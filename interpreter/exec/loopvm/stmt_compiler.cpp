// Statement compiler: the second reading of a loop's or a function's source (see
// stmtcompiler.h): units, blocks, control statements, labels and goto, switch (its
// declarations: stmt_declarations.cpp).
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

#include "exec/bigstack.h"
#include "exec/opcodes.h"
#include "frontend/control.h"
#include "frontend/endsession.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/srctext.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/variables.h"

namespace loopvm {

bool isIdent(int c) { return c != EOF && (std::isalnum(c) || c == '_' || c == '$'); }

// The word starting with c (read already), read from the input.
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

// A unit for a text: compiled when possible, else evaluated from its text.
// line: where the interpreter stands when it evaluates the text (a loop's condition and
// increment are evaluated with the input back at the loop's body); 0 the current line.
void StmtCompiler::unit(const std::string& text, bool condition, int line) {
  if (G__usesmacros(text) && !expressionOnly(G__expandmacros(text))) {
    // A macro that stands for statements (a block, an if) is run by the interpreter's
    // statement reader, which the code has none of: the loop or function is not compiled.
    refuse(text, line ? line : G__ifile.line);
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
  // A statement of comma-separated expressions ("i--, t++") is each of them in turn; a
  // check of a later one that could fail after an earlier one acted reports in place.
  const std::vector<std::string> parts =
      condition ? std::vector<std::string>{expanded(text)} : commaParts(unparenthesized(expanded(text)));
  // The text is compiled with the input at the line the interpreter evaluates it at (__LINE__).
  const int reading = G__ifile.line;
  G__ifile.line = u.line;
  bool compiled = true;
  for (const std::string& part : parts)
    compiled = compiled && compileOrdered(condition ? part : unparenthesized(part), condition, [&](ExprCompiler& ec) {
      return (condition ? ec.condition() : ec.statement()) && pushesFrom(start) <= G__MAXSTACK - 8;
    });
  G__ifile.line = reading;
  if (compiled && parts.size() > 1 && (storesBeforeChecks(start) || callsAndChecks(start)) && !reportInPlace(start, false))
    compiled = false;
  if (!compiled) code_->insns.resize(static_cast<size_t>(start));
  if (!compiled && code_->function) {
    refuse(text, u.line);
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
        for (const auto& named : b) {
          code_->units[index].openhoisted.push_back(named.first);
          // An array named by a text left to the interpreter may have its address kept
          // there (compiled, the compiler saw every use of its address).
          Hoisted& h = code_->hoisted[static_cast<size_t>(named.second)];
          if (!compiled && !h.dims.empty() && namesWord(text, named.first)) h.addressed = true;
        }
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

// A statement wholly in parentheses, "((a)[k] |= bit);" as a macro writes it, without
// them: its value is dropped either way. Any other text as it is.
std::string StmtCompiler::unparenthesized(std::string text) {
  for (;;) {
    const size_t open = text.find_first_not_of(" \t");
    const size_t close = text.find_last_not_of(" \t");
    if (open == std::string::npos || text[open] != '(' || text[close] != ')') return text;
    int depth = 0;
    for (size_t k = open; k <= close; ++k) {
      const char c = text[k];
      if (c == '"' || c == '\'') {
        for (++k; k < close && text[k] != c; ++k)
          if (text[k] == '\\') ++k;
        continue;
      }
      if (c == '(') ++depth;
      else if (c == ')' && --depth == 0 && k != close) return text;  // "(f)(x)", "(void)f(x)"
    }
    if (depth != 0) return text;
    text = text.substr(open + 1, close - open - 1);
  }
}

// The expressions of a text split at its commas outside parentheses, brackets and literals.
std::vector<std::string> StmtCompiler::commaParts(const std::string& text) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '"' || c == '\'') {
      const size_t open = k;
      for (++k; k < text.size() && text[k] != c; ++k)
        if (text[k] == '\\') ++k;
      parts.back().append(text, open, k - open + 1);
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) parts.emplace_back();
    else parts.back().push_back(c);
  }
  return parts;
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
    if (op == PUSHK || op == PUSHD || op == DUP || op == LDF || op == LDFA || op == CALL || (op >= LD_C && op <= LD_D) ||
        op == LD_F)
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
// when all of them are pointer checks, divisions, index checks of named arrays (whose reports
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
    if (in.op == PADDR || in.op == PCHK || in.op == LIBCALL || ((in.op == IDX || in.op == IDXADD) && idxReport(in.a) >= 0) ||
        division(in.op))
      continue;
    if (checking(*code_, in) && !constantDivisor(code_->insns, i)) return false;
  }
  for (size_t i = first; i < end; ++i) {
    Insn& in = code_->insns[i];
    if (in.op == PADDR || in.op == PCHK || division(in.op)) in.b |= kReportsItself;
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
  // Statements nested in statements recurse here. Past a depth no written program reaches,
  // or near the end of the host stack, the function or loop is left to the interpreter,
  // which then runs it as uncompiled, stopping at its own nesting limit where it meets it.
  if (nesting_ >= kMaxNesting || G__stackleft() < G__STACKRESERVE) {
    failed = true;
    return;
  }
  ++nesting_;
  struct Leave {
    int& nesting;
    int& line;
    const int outer;
    ~Leave() {
      --nesting;
      line = outer;
    }
  } leave{nesting_, statementline_, statementline_};
  returns = false;
  int c = G__fgetnonblank();
  statementline_ = G__ifile.line;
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
      if (code_->function && next == "static") return staticDeclaration(true);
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
      if (unreachable_) {
        // After a statement that does not go on ("return x; break;"): no way out of its
        // loop or switch.
        returns = true;
        return;
      }
      // break leaves the innermost loop or switch, continue the innermost loop.
      Loop* target = nullptr;
      for (auto l = loops_.rbegin(); l != loops_.rend() && !target; ++l)
        if (word == "break" || !l->isswitch) target = &*l;
      if (!target) {
        failed = true;
        return;
      }
      leaveScopes(target->scopes);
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
    if (macroStatement(text)) return;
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
  if (macroStatement(rest)) return;
  unit(rest, false);
  if (!failed) code_->units.back().statement = true;
}

// Whether a word starts a declaration: a type word ("bool" is built in, not a type word;
// "void" starts pointers to functions), or a typedef name whose type compiled code takes.
bool StmtCompiler::declarationWord(const std::string& word) const {
  return G__istypeword(word.c_str()) || word == "struct" || word == "union" || word == "enum" || word == "bool" ||
         word == "void" || word == "FILE" || compiledTypedef(word) >= 0 || pointerTypedef(word) >= 0 ||
         (code_->function && functionPointerTypedef(word) >= 0) ||
         (word == "va_list" && code_->scope && code_->scope->vaslot >= 0);
}

// The statements of a block, its '{' read; a whole function's block has its own names.
// A statement written as a macro that stands for statements (SWAP(a, b) whose expansion is a
// do ... while (0) or a block): its expansion compiled from the macro file, where the
// interpreter runs it too, its declarations in the enclosing block. False, with nothing
// done, for any other text (a macro that stands for a loop's or an if's head is left to unit,
// which refuses it).
bool StmtCompiler::macroStatement(const std::string& text) {
  if (!G__usesmacros(text)) return false;
  const std::string expanded = G__expandmacros(text);
  if (expressionOnly(expanded) || G__macroneedsbody(text)) return false;
  const G__filecursor saved = G__ifile;
  const long position = saved.stream ? G__srctell(saved.stream) : 0;
  const int marks = G__skiplinemarks;
  G__skiplinemarks = 1;
  if (!G__readmacrostatement(expanded)) failed = true;
  const bool unreachable = unreachable_;
  bool last = false;
  for (int c; !failed && (c = G__fgetnonblank()) != '}';) {
    if (c == EOF) {
      failed = true;
      break;
    }
    G__pushback(c);
    unreachable_ = unreachable || last;
    statement();
    last = last || returns;
  }
  unreachable_ = unreachable;
  returns = last;
  G__skiplinemarks = marks;
  G__ifile = saved;
  if (G__ifile.stream) G__srcseek(G__ifile.stream, position);
  return true;
}

void StmtCompiler::block() {
  if (code_->scope) code_->scope->blocks.emplace_back();
  if (!code_->function) code_->hoistscopes.emplace_back();
  openBlockScope();
  bool last = false;
  for (;;) {
    const int c = G__fgetnonblank();
    if (c == '}') break;
    if (c == EOF) {
      failed = true;
      return;
    }
    G__pushback(c);
    // A statement after one that does not go on is reached only through a label in it.
    const size_t labels = labels_.size() + static_cast<size_t>(cases_);
    unreachable_ = last;
    statement();
    unreachable_ = false;
    if (failed) return;
    last = (last && labels_.size() + static_cast<size_t>(cases_) == labels) || returns;
  }
  mark();
  blockpath_.pop_back();
  closeScope();
  if (code_->scope) code_->scope->blocks.pop_back();
  if (!code_->function) code_->hoistscopes.pop_back();
  returns = last;
}

void StmtCompiler::closeScope() {
  Scope& s = scopes_.back();
  if (s.cases != cases_) {
    for (int at : s.jumpdeaths) code_->insns[static_cast<size_t>(at)] = Insn{POP};
  } else {
    for (auto l = s.lives.rbegin(); l != s.lives.rend(); ++l) emitLife(*l, false);
  }
  visible_.resize(s.visible);
  scopes_.pop_back();
}

// A jump leaves the scopes above depth: their locals die first.
void StmtCompiler::leaveScopes(size_t depth) {
  for (size_t k = scopes_.size(); k-- > depth;)
    for (auto l = scopes_[k].lives.rbegin(); l != scopes_[k].lives.rend(); ++l) {
      emitLife(*l, false);
      scopes_[k].jumpdeaths.push_back(here() - 1);
    }
}

// A local whose storage a pointer may hold is declared in the innermost scope: it lives.
void StmtCompiler::liveLocal(int local) {
  emitLife(local, true);
  scopes_.back().lives.push_back(local);
}

void StmtCompiler::emitLife(int local, bool live) {
  pushLocal(local);
  emit(LIFE, live ? 1 : 0);
}

// Pushes the address of a local's storage: a box's (its frame slot holds it), or the
// loop's own variable -2 - local.
void StmtCompiler::pushLocal(int local) {
  if (local >= 0) {
    emit(LDF, local);
  } else {
    emit(PUSHK, code_->hoisted[static_cast<size_t>(-2 - local)].address);
    code_->relocs.push_back(Reloc{here() - 1, -1, false, local, 0});
  }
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
  unreachable_ = false;
  labels_[name] = Label{here(), visible_, blockpath_};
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
  Goto g{name, 0, visible_, blockpath_, G__ifile.line, {}};
  for (size_t k = scopes_.size(); k-- > 0;)
    for (auto l = scopes_[k].lives.rbegin(); l != scopes_[k].lives.rend(); ++l) {
      emitLife(*l, false);
      scopes_[k].jumpdeaths.push_back(here() - 1);
      g.deaths.emplace_back(scopes_[k].block, here() - 1);
    }
  g.pc = here();
  gotos_.push_back(g);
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
    // Forward, every declaration in scope at the label was so at the goto: the jump passes
    // over none into its scope (those of blocks closed between are out of scope).
    const bool declaredBefore = l.visible.size() <= g.visible.size() &&
                                std::equal(l.visible.begin(), l.visible.end(), g.visible.begin());
    if ((forward && !declaredBefore) || (!forward && !enclosing)) {
      failed = true;
      return;
    }
    code_->insns[static_cast<size_t>(g.pc)].a = l.pc;
    for (const auto& [blockid, at] : g.deaths)
      if (blockid < 0 || std::find(l.path.begin(), l.path.end(), blockid) != l.path.end())
        code_->insns[static_cast<size_t>(at)] = Insn{POP};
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
  if (!ec.value(&type) || G__isfloatingletter(type) || pushesFrom(start) > G__MAXSTACK - 8) {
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
  loops_.push_back(newLoop(true));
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
  ++cases_;
  unreachable_ = false;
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
  const std::string quoted = std::string("return ") + r;
  if (code_->rettype == 'y') {
    if (*r) refuse(quoted, u.line);  // a value returned from a void function: the interpreter warns
    else emit(RET, 0);
    returns = true;
    return;
  }
  const int start = here();
  if (code_->rettype == 'u') {
    // A structure: copied where structures are returned, whose address is the value. A
    // failing check evaluates the returned expression from its text, copied there too.
    const int tag = code_->table->rettagnum[code_->index];
    emit(PUSHK, reinterpret_cast<long>(returnedStructure));
    if (!*r || !compileOrdered(expanded(rest), true, [&](ExprCompiler& ec) {
          return ec.structure(tag) && pushesFrom(start) <= G__MAXSTACK - 8;
        })) {
      refuse(quoted, u.line);
      return;
    }
    emit(MOVE, G__classes.size[tag]);
    emit(PUSHK, reinterpret_cast<long>(returnedStructure));
    Unit& done = code_->units.back();
    done.endpc = here();
    done.returned = true;
    done.bailable = true;
    done.visible = visibleNames();
    emit(RET, 1);
    returns = true;
    return;
  }
  if (!*r || !compileOrdered(expanded(rest), true, [&](ExprCompiler& ec) {
        int type = 0;
        // A pointer to a function returned: a function's name, such a pointer or a choice.
        if (code_->rettype == 'Q') return ec.functionValue() && pushesFrom(start) <= G__MAXSTACK - 8;
        return ec.value(&type) && ec.convertToSlot(type, code_->rettype, code_->retptype) &&
               pushesFrom(start) <= G__MAXSTACK - 8;
      })) {
    refuse(quoted, u.line);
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

// A do loop, entered at its body again: the condition follows the body.
void StmtCompiler::outerDoLoop(const std::string& condition) {
  startMarks();
  const int head = here();
  emit(LOOPHEAD);
  loops_.push_back(newLoop());
  code_->hoistscopes.emplace_back();
  openScope();
  statement();
  closeScope();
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
  startMarks();
  const int head = here();
  const int line = G__ifile.line;
  emit(LOOPHEAD);
  unit(condition, true, line);
  const int exitjump = here();
  emit(JZ, 0);
  loops_.push_back(newLoop());
  code_->hoistscopes.emplace_back();
  openScope();
  statement();
  closeScope();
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
  // A condition that declares a variable is run by the interpreter.
  if (G__fgetnonblank() != '(' || !readParen(&condition, ")") || G__conditiondeclares(condition)) {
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
  // A condition that declares a variable is run by the interpreter.
  if (G__fgetnonblank() != '(' || !readParen(&condition, ")") || G__conditiondeclares(condition)) {
    failed = true;
    return;
  }
  mark();
  const int head = here();
  emit(POLL);
  unit(condition.empty() ? "1" : condition, true);
  const int jz = here();
  emit(JZ, 0);
  loops_.push_back(newLoop());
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
  loops_.push_back(newLoop());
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
      std::string word = readWordFrom(c);
      // "for (const char *p = s; ...)": const as at the start of a statement.
      const bool isconst = word == "const";
      if (isconst) {
        const int c2 = G__fgetnonblank();
        word = isIdent(c2) ? readWordFrom(c2) : std::string();
        if (word.empty() || !declarationWord(word)) {
          failed = true;
          return;
        }
      }
      if (declarationWord(word)) {
        scoped = true;
        if (code_->scope) code_->scope->blocks.emplace_back();
        else code_->hoistscopes.emplace_back();
        openBlockScope();
        if (code_->function) declaration(word, isconst);
        else loopDeclaration(word, isconst);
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
  // A condition that declares a variable is run by the interpreter.
  if (G__fgetstream_spaces(buf, sizeof buf, ";)") != ';' || G__conditiondeclares(buf)) {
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
  loops_.push_back(newLoop());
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
    closeScope();
    if (code_->scope) code_->scope->blocks.pop_back();
    else code_->hoistscopes.pop_back();
  }
}

}  // namespace loopvm
