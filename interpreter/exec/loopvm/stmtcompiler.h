// The statement compiler: reads a loop's or a function's source a second time, statement
// by statement, and emits the machine's instructions for each (through the expression
// compiler), the units left to the interpreter, the jumps of the control statements and
// the declarations of locals. Defined in stmt_compiler.cpp and, its declarations,
// stmt_declarations.cpp.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "exec/loopvm/exprcompiler.h"
#include "exec/loopvm/internal.h"
#include "frontend/macros.h"

namespace loopvm {

class ExprCompiler;

class StmtCompiler {
 public:
  explicit StmtCompiler(Code* code) : code_(code) {}

  // Whether the compilation stopped: once set, it keeps the line where the statement being
  // compiled then starts (else the reader's), which -v quotes when no text is known.
  class Failure {
   public:
    explicit Failure(const int* statementline) : statementline_(statementline) {}
    Failure& operator=(bool on) {
      if (on && !on_) line_ = *statementline_ ? *statementline_ : G__ifile.line;
      on_ = on;
      return *this;
    }
    operator bool() const { return on_; }
    int line() const { return line_; }

   private:
    const int* statementline_;
    bool on_ = false;
    int line_ = 0;
  } failed{&statementline_};
  // The first text that stopped the compilation and its line, for -v to quote.
  std::string refused, refusedwhy;
  int refusedline = 0;
  void refuse(const std::string& text, int line, const std::string& why = std::string()) {
    if (!failed) refused = text, refusedline = line, refusedwhy = why;
    failed = true;
  }
  // What stopped it, as -v quotes it.
  Refusal refusal() const {
    return refused.empty() ? Refusal{failed.line(), "", refusedwhy} : Refusal{refusedline, refused, refusedwhy};
  }
  // What stopped the expression compiler on the text it refused last (see ExprCompiler::stopped).
  std::string stopped_;
  // The declaration being compiled, and why it is refused when it is not for its
  // initial value: -v names them.
  std::string declaring_, cause_;
  void anyDeclaration(const std::string& first, bool isconst = false);
  static std::string declarationText(const std::string& first, bool isconst, const std::vector<std::string>& parts);

  void emit(int op, long a = 0, long b = 0) { code_->insns.push_back(Insn{op, a, b}); }
  int here() const { return static_cast<int>(code_->insns.size()); }

  void unit(const std::string& text, bool condition, int line = 0);

  // The text the compiler reads: the unit's text with its macros expanded.
  static std::string expanded(const std::string& text) { return G__usesmacros(text) ? G__expandmacros(text) : text; }

  static bool expressionOnly(const std::string& text);
  static std::string unparenthesized(std::string text);
  static std::vector<std::string> commaParts(const std::string& text);
  int pushesFrom(int start) const;
  bool storesBeforeChecks(int start) const;
  bool checksAfterEffects(int start, bool condition, const ExprCompiler& ec);

  template <class Compile>
  bool compileOrdered(const std::string& source, bool condition, const Compile& compile);
  bool callsAndChecks(int start) const;
  bool reportInPlace(int start, bool condition);
  bool reportFrom(size_t first);

  // Whether the statement compiled last always ends in a return (a whole function's body
  // must not fall off its end with a value expected).
  bool returns = false;

  void statement();
  bool declarationWord(const std::string& word) const;
  void block();
  bool macroStatement(const std::string& text);
  bool knownVariable(const std::string& name) const;
  void mark();
  void startMarks() { markfrom_ = G__ifile.line; }

  bool labelFollows();
  void label(const std::string& name);
  void gotoStatement();
  void resolveGotos();
  void switchStatement();
  void caseLabel(const std::string& word);
  static long convertCase(int type, long v);
  bool caseValue(const char* text, long* value, std::vector<Binding>* reads) const;
  static bool declaratorName(const std::string& part, std::string* name, size_t* after);
  bool readDeclaration(const std::string& first, int* letter, std::vector<std::string>* parts, int* tagnum = nullptr,
                       bool isconst = false);
  void loopDeclaration(const std::string& first, bool isconst = false);
  void functionBody();
  void returnStatement();
  std::vector<std::pair<std::string, int>> visibleNames() const;
  void declaration(const std::string& first, bool isconst = false);
  void vaListDeclaration(bool isconst);
  void staticDeclaration(bool isconst = false);
  bool declareStatics(const std::string& text, const std::vector<std::string>& parts);
  void structDeclaration(const std::string& name, int tag, const std::string& part, size_t n);

  static bool braceValues(int tag, const std::string& init, std::vector<std::string>* values, const std::string& name,
                          bool whole = false);

  bool constantText(const std::string& text) const;
  long constantBound(const std::string& bound, long most = 65536) const;
  int rowPointerDeclarator(int baseletter, std::string* part) const;
  int functionPointerDeclarator(int baseletter, std::string* part) const;
  void functionPointerLocal(const std::string& part, int signature);
  void declarationUnit(const std::string& text);
  bool arrayValues(const std::string& name, int letter, std::vector<int>* dims, const std::string& init,
                   std::vector<std::string>* stores);
  bool arrayShape(const std::string& name, int letter, int tagnum, const std::string& declarator, std::vector<int>* dims,
                  std::vector<std::string>* stores, long* bytes);
  void arrayDeclaration(const std::string& name, int letter, int ptype, const std::string& declarator, bool isconst,
                        int tagnum = -1);
  void bigArrayDeclaration(const std::string& name, int letter, int ptype, const std::vector<int>& dims, long bytes,
                           const std::vector<std::string>& stores, bool isconst, int tagnum);
  void vlaDeclaration(const std::string& name, int letter, int ptype, const std::string& declarator, int tagnum);
  // A local kept in a box: the store of a value of that letter through the address below
  // it, and the zeroing of its bytes where it is declared.
  static int boxStore(int letter);
  void clearBox(int slot, long bytes);
  void zeroLocal(int local, long bytes);
  void declareBox(int slot);

  // The storage letter of scalar type words; 0 for any other type.
  static int declaredLetter(const std::vector<std::string>& words) { return scalarTypeLetter(words); }

  void outerDoLoop(const std::string& condition);
  void outerLoop(const std::string& condition, const std::string& increment);

 private:
  struct Loop {
    std::vector<int> breaks, continues;
    bool isswitch = false;
    size_t scopes = 0;  // the scopes open around it: a jump out of it leaves those above
  };
  Loop newLoop(bool isswitch = false) const {
    Loop l;
    l.isswitch = isswitch;
    l.scopes = scopes_.size();
    return l;
  }
  // Per open scope (a block, a for statement's declaration, a loop's body): its locals whose
  // storage a pointer may hold (a boxed frame slot, or -2 - a loop's own scalar), which live
  // again at their declaration and die where the scope is left; the case labels compiled
  // before it opened; the instructions making them die on a jump out of it. A scope holding
  // a case label may be entered past a declaration: its locals then never die. The block it
  // is (-1 for a loop's body given as a statement) tells whether a goto's label stands in it.
  struct Scope {
    std::vector<int> lives;
    int cases = 0;
    std::vector<int> jumpdeaths;
    int block = -1;
    size_t visible = 0;  // the declarations in scope where it opened
  };
  std::vector<Scope> scopes_;
  int cases_ = 0;
  // The statement being compiled follows one that does not go on, with no label between.
  bool unreachable_ = false;
  void openScope() { scopes_.push_back(Scope{{}, cases_, {}, -1, visible_.size()}); }
  void openBlockScope() {
    openScope();
    blockpath_.push_back(nextblock_++);
    scopes_.back().block = blockpath_.back();
  }
  void closeScope();
  void leaveScopes(size_t depth);
  void liveLocal(int local);
  void emitLife(int local, bool live);
  void pushLocal(int local);
  struct Label {
    int pc;
    std::vector<int> visible;  // the declarations in scope there
    std::vector<int> path;     // the blocks it stands in
  };
  // A goto makes the locals of every scope around it die before it jumps; once its label is
  // known, those of the scopes the label stands in too live on (the deaths become POP).
  struct Goto {
    std::string label;
    int pc;
    std::vector<int> visible;
    std::vector<int> path;
    int line;
    std::vector<std::pair<int, int>> deaths;  // the scope's block, the LIFE instruction
  };
  struct Switch {
    int table;
    int depth;  // the block depth of its body
    int type;   // the value's type
    bool hasdefault;
  };
  // The deepest nesting of statements compiled: far below where the interpreter, on the
  // program's stack, stops with its nesting limit, so a function nested past it runs the
  // same either way.
  static constexpr int kMaxNesting = 1000;
  int nesting_ = 0;  // statements being compiled, one inside the other
  int statementline_ = 0;  // where the innermost of them starts
  Code* code_;
  std::vector<Loop> loops_;
  int markfrom_ = 0;
  // The declarations compiled, and those of them in scope now (by their number, outer
  // scopes first).
  int decls_ = 0;
  std::vector<int> visible_;
  void declared() { visible_.push_back(++decls_); }
  std::vector<int> blockpath_;
  int nextblock_ = 0;
  std::map<std::string, Label> labels_;
  std::vector<Goto> gotos_;
  std::vector<Switch> switches_;

  bool endless(std::string condition) const;
  void patch(int breaktarget, int conttarget);
  bool readParen(std::string* out, const char* stops);
  void ifStatement();
  void whileStatement();
  void doStatement();
  void forStatement();
};

// Compiles a text with `compile` (an entry of ExprCompiler, given one); when a check could
// then fail after an effect, compiles it again with its increments stored last. False, with
// nothing emitted, when neither way is sound.
template <class Compile>
bool StmtCompiler::compileOrdered(const std::string& source, bool condition, const Compile& compile) {
  const int start = here();
  for (const bool defer : {false, true}) {
    ExprCompiler ec(code_, source.c_str());
    if (defer) ec.deferIncrements();
    const bool compiled = compile(ec);
    if (compiled && !checksAfterEffects(start, condition, ec)) return true;
    if (!defer) stopped_ = compiled ? "un accès vérifié suivrait une écriture ou un appel de l'instruction" : ec.stopped();
    code_->insns.resize(static_cast<size_t>(start));
  }
  return false;
}

}  // namespace loopvm
