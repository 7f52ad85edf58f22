// Loop compiler and the typed stack machine that runs compiled loops.
#include "exec/loopvm.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "exec/debugger.h"
#include "exec/opcodes.h"
#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/srctext.h"
#include "frontend/state.h"
#include "storage/declare.h"
#include "storage/tables.h"
#include "storage/typewords.h"
#include "storage/variables.h"

namespace {

// ---- Instructions -----------------------------------------------------------------------

enum Op : int {
  PUSHK, PUSHD,
  LD_C, LD_B, LD_G, LD_S, LD_R, LD_I, LD_H, LD_L, LD_D,          // push the scalar at a
  LDX_C, LDX_B, LDX_G, LDX_S, LDX_R, LDX_I, LDX_H, LDX_L, LDX_D,  // pop offset, push a[offset]
  ST_C, ST_G, ST_S, ST_I, ST_L, ST_D,                              // pop value, store at a
  STX_C, STX_G, STX_S, STX_I, STX_L, STX_D,                        // pop value, pop offset, store
  IDX,      // pop index; bail unless 0 <= index < a; push index * b
  IDXADD,   // the same, added to the offset below it
  DUP, POP,
  ADD, SUB, MUL, AND, OR, XOR, NEG, BNOT, LNOT,
  WRAPI, WRAPH,                      // to int, to unsigned int
  DIVS, MODS, DIVU, MODU,            // bail on a zero divisor
  SHL, SHR,                          // a: shift letter
  LT, LE, GT, GE, EQ, NE, ULT, ULE, UGT, UGE,
  DADD, DSUB, DMUL, DDIV, DNEG, DLNOT, DNZ,
  DLT, DLE, DGT, DGE, DEQ, DNE,
  I2D, U2D, D2L,
  JMP, JZ, JNZ,
  UNIT,        // a: unit index (the statement or condition now running)
  EVAL,        // a: unit index; evaluates its text as a statement
  TEST,        // a: unit index; evaluates its text as a condition, pushes 0 or 1
  RETURNSTMT,  // a: unit index
  LOOPHEAD,    // the outer loop's head: leave for the interpreter when debugging starts
  END,
};

struct Insn {
  int op;
  long a = 0;
  long b = 0;
};

// A statement or condition: its text as the interpreter would evaluate it, its line, and
// where execution continues after it (a condition pushes its truth value first).
struct Unit {
  std::string text;
  int line = 0;
  bool condition = false;
  int endpc = 0;
};

// A variable the code refers to by address, checked again when cached code is reused.
struct Binding {
  std::string name;
  G__vartable* table;
  int slot;
  long address;
  int letter;
};

struct Code {
  std::vector<Insn> insns;
  std::vector<Unit> units;
  std::vector<Binding> bindings;
  int firstline = 0, lastline = 0;
  short fileindex = -1;
};

// ---- Expressions -------------------------------------------------------------------------

// Static type of a value on the machine stack: 'i' int, 'h' unsigned int, 'l' long,
// 'k' unsigned long (all held in a long, wrapped to their width), 'd' double.
int rankOf(int t) {
  switch (t) {
    case 'k': return 4;
    case 'l': return 3;
    case 'h': return 2;
    default: return 1;
  }
}

struct Var {
  long address = 0;
  int letter = 0;                 // storage letter
  std::vector<int> dims;          // array bounds, empty for a scalar
  int elemsize = 0;
};

class ExprCompiler {
 public:
  ExprCompiler(Code* code, const char* text) : code_(code), t_(text) {}

  // A statement: true when compiled. Nothing is emitted on failure.
  bool statement() {
    const size_t mark = code_->insns.size();
    if (!statementBody() || !atEnd()) {
      code_->insns.resize(mark);
      return false;
    }
    return true;
  }
  // A condition leaving a long 0 or 1 on the stack.
  bool condition() {
    const size_t mark = code_->insns.size();
    int type = 0;
    if (!expr(&type) || !atEnd()) {
      code_->insns.resize(mark);
      return false;
    }
    truth(type);
    return true;
  }

 private:
  Code* code_;
  const char* t_;
  size_t p_ = 0;

  void emit(int op, long a = 0, long b = 0) { code_->insns.push_back(Insn{op, a, b}); }
  int here() const { return static_cast<int>(code_->insns.size()); }

  void blanks() {
    while (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r') ++p_;
  }
  bool atEnd() {
    blanks();
    return t_[p_] == 0;
  }
  bool take(const char* s) {
    blanks();
    const size_t n = std::strlen(s);
    if (std::strncmp(t_ + p_, s, n) != 0) return false;
    p_ += n;
    return true;
  }
  // An operator that is not the start of a longer one ("<" but not "<<" or "<=").
  bool takeOp(const char* s, const char* notfollowed) {
    blanks();
    const size_t n = std::strlen(s);
    if (std::strncmp(t_ + p_, s, n) != 0) return false;
    if (t_[p_ + n] && std::strchr(notfollowed, t_[p_ + n])) return false;
    p_ += n;
    return true;
  }
  static bool identStart(int c) { return std::isalpha(c) || c == '_'; }
  static bool identChar(int c) { return std::isalnum(c) || c == '_'; }

  // Converts the top of the stack from one static type to another.
  void convert(int from, int to) {
    if (from == to) return;
    if (to == 'd') {
      emit(from == 'h' || from == 'k' ? U2D : I2D);
      return;
    }
    if (from == 'd') emit(D2L);
    if (to == 'i') emit(WRAPI);
    else if (to == 'h') emit(WRAPH);
  }
  void truth(int type) {
    if (type == 'd') emit(DNZ);
  }

  // Statement forms: lvalue op= expr, lvalue = expr, lvalue++ and the like, or a plain
  // expression without effects (compiled for nothing: its value is dropped).
  bool statementBody() {
    blanks();
    const size_t start = p_;
    if (take("++") || take("--")) {
      const bool inc = t_[p_ - 1] == '+';
      Var v;
      return lvalueUpdate(inc ? ADD : SUB, nullptr, &v);
    }
    Var v;
    size_t afterlv;
    {
      const size_t mark = code_->insns.size();
      // Find out whether an lvalue starts the text; its code is emitted again below.
      if (!lvalueAddress(&v)) {
        code_->insns.resize(mark);
        p_ = start;
        int type = 0;
        if (!expr(&type)) return false;
        emit(POP);
        return true;
      }
      afterlv = p_;
      code_->insns.resize(mark);
    }
    p_ = afterlv;
    static const struct {
      const char* text;
      int op;
    } assigns[] = {{"+=", ADD}, {"-=", SUB}, {"*=", MUL}, {"/=", DIVS}, {"%=", MODS}, {"&=", AND},
                   {"|=", OR},  {"^=", XOR}, {"<<=", SHL}, {">>=", SHR}};
    if (take("++") || take("--")) {
      const bool inc = t_[p_ - 1] == '+';
      const size_t end = p_;
      p_ = start;
      if (!lvalueUpdate(inc ? ADD : SUB, nullptr, &v)) return false;
      p_ = end;
      return true;
    }
    for (const auto& a : assigns) {
      if (take(a.text)) {
        const size_t rhs = p_;
        p_ = start;
        if (!lvalueUpdate(a.op, t_ + rhs, &v)) return false;
        p_ = std::strlen(t_);
        return true;
      }
    }
    if (takeOp("=", "=")) {
      const size_t rhs = p_;
      p_ = start;
      if (!lvalueAddress(&v)) return false;
      p_ = rhs;
      int type = 0;
      if (!expr(&type)) return false;
      return store(v, type);
    }
    // Any other expression: nothing to store, and no effects allowed.
    p_ = start;
    int type = 0;
    if (!expr(&type)) return false;
    emit(POP);
    return true;
  }

  // lvalue op= rhs (rhs null: op with 1, for ++ and --). The address is computed once and
  // duplicated for the read.
  bool lvalueUpdate(int op, const char* rhs, Var* v) {
    if (!lvalueAddress(v)) return false;
    const bool array = !v->dims.empty();
    if (array) emit(DUP);
    const int vt = loadType(v->letter);
    load(*v);
    int rt = 'i';
    const size_t end = p_;
    if (rhs) {
      ExprCompiler sub(code_, rhs);
      sub.p_ = 0;
      // The right operand is emitted after the current value, as the interpreter reads it.
      if (!sub.expr(&rt) || !sub.atEnd()) return false;
    } else {
      emit(PUSHK, 1);
      p_ = end;
    }
    int result = 0;
    if (!binary(op, vt, rt, &result, true)) return false;
    return store(*v, result);
  }

  static int loadType(int letter) {
    switch (letter) {
      case 'h': return 'h';
      case 'l': return 'l';
      case 'k': return 'k';
      case 'd': return 'd';
      default: return 'i';
    }
  }

  // Resolves a variable with its indexes; for an array element the byte offset is left on
  // the stack. False when the text is not such an access.
  bool lvalueAddress(Var* v) {
    blanks();
    if (!identStart(static_cast<unsigned char>(t_[p_]))) return false;
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    const std::string name(t_ + p_, e - p_);
    p_ = e;
    blanks();
    if (t_[p_] == '(' || (t_[p_] == ':' && t_[p_ + 1] == ':') || t_[p_] == '.' ||
        (t_[p_] == '-' && t_[p_ + 1] == '>'))
      return false;
    if (!resolve(name, v)) return false;
    const size_t ndims = v->dims.size();
    for (size_t d = 0; d < ndims; ++d) {
      if (!take("[")) return false;
      int type = 0;
      if (!expr(&type) || type == 'd') return false;
      if (!take("]")) return false;
      long stride = v->elemsize;
      for (size_t k = d + 1; k < ndims; ++k) stride *= v->dims[k];
      emit(d == 0 ? IDX : IDXADD, v->dims[d], stride);
    }
    blanks();
    if (t_[p_] == '[') return false;
    return true;
  }

  bool resolve(const std::string& name, Var* v) {
    if (G__istypeword(name.c_str())) return false;
    int index = 0;
    G__vartable* table = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index);
    if (!table || index < 0 || index >= G__MEMDEPTH) return false;
    const int letter = table->type[index];
    switch (letter) {
      case 'c': case 'b': case 'g': case 's': case 'r': case 'i': case 'h': case 'l': case 'k': case 'd':
        break;
      default:
        return false;
    }
    if (table->reftype[index] != 0 || table->bitwidth[index] || table->constflags[index]) return false;
    if (table->address[index] == 0) return false;
    v->address = table->address[index];
    v->letter = letter;
    v->elemsize = G__sizeofletter(letter);
    v->dims.clear();
    if (table->dimcount[index] > 0) {
      v->dims = G__getbounds(table, index);
      for (int d : v->dims)
        if (d <= 0) return false;
    }
    code_->bindings.push_back(Binding{name, table, index, v->address, letter});
    return true;
  }

  void load(const Var& v) {
    static const std::map<int, std::pair<int, int>> ops = {
        {'c', {LD_C, LDX_C}}, {'b', {LD_B, LDX_B}}, {'g', {LD_G, LDX_G}}, {'s', {LD_S, LDX_S}},
        {'r', {LD_R, LDX_R}}, {'i', {LD_I, LDX_I}}, {'h', {LD_H, LDX_H}}, {'l', {LD_L, LDX_L}},
        {'k', {LD_L, LDX_L}}, {'d', {LD_D, LDX_D}}};
    const auto& o = ops.at(v.letter);
    emit(v.dims.empty() ? o.first : o.second, v.address);
  }

  // Stores the top (of static type 'type') into the variable, converting as the
  // interpreter's store does.
  bool store(const Var& v, int type) {
    int op;
    switch (v.letter) {
      case 'c': case 'b': op = ST_C; break;
      case 'g': op = ST_G; break;
      case 's': case 'r': op = ST_S; break;
      case 'i': case 'h': op = ST_I; break;
      case 'l': case 'k': op = ST_L; break;
      case 'd': op = ST_D; break;
      default: return false;
    }
    if (op == ST_D) convert(type, 'd');
    else if (op == ST_G) truth(type);
    else if (type == 'd') emit(D2L);
    const bool array = !v.dims.empty();
    emit(array ? op + (STX_C - ST_C) : op, v.address);
    return true;
  }

  // ---- precedence climbing over pure expressions ----
  bool expr(int* type) { return logicalOr(type); }

  bool logicalOr(int* type) { return shortCircuit(type, "||", &ExprCompiler::logicalAnd); }
  bool logicalAnd(int* type) { return shortCircuit(type, "&&", &ExprCompiler::bitOr); }

  // a || b and a && b: the right side is evaluated only when the left one does not decide;
  // the result is 1 or 0. `||` jumps on a true side, `&&` on a false one.
  bool shortCircuit(int* type, const char* op, bool (ExprCompiler::*side)(int*)) {
    if (!(this->*side)(type)) return false;
    const bool isOr = op[0] == '|';
    const int jump = isOr ? JNZ : JZ;
    while (takeOp(op, "=")) {
      truth(*type);
      const int j1 = here();
      emit(jump, 0);
      int r = 0;
      if (!(this->*side)(&r)) return false;
      truth(r);
      const int j2 = here();
      emit(jump, 0);
      emit(PUSHK, isOr ? 0 : 1);
      emit(JMP, here() + 2);
      code_->insns[j1].a = here();
      code_->insns[j2].a = here();
      emit(PUSHK, isOr ? 1 : 0);
      *type = 'i';
    }
    return true;
  }
  bool bitOr(int* type) {
    if (!bitXor(type)) return false;
    while (takeOp("|", "|=")) {
      int r = 0;
      if (!bitXor(&r) || !binary(OR, *type, r, type, false)) return false;
    }
    return true;
  }
  bool bitXor(int* type) {
    if (!bitAnd(type)) return false;
    while (takeOp("^", "=")) {
      int r = 0;
      if (!bitAnd(&r) || !binary(XOR, *type, r, type, false)) return false;
    }
    return true;
  }
  bool bitAnd(int* type) {
    if (!equality(type)) return false;
    while (takeOp("&", "&=")) {
      int r = 0;
      if (!equality(&r) || !binary(AND, *type, r, type, false)) return false;
    }
    return true;
  }
  bool equality(int* type) {
    if (!relational(type)) return false;
    for (;;) {
      int op;
      if (takeOp("==", "")) op = EQ;
      else if (takeOp("!=", "")) op = NE;
      else return true;
      int r = 0;
      if (!relational(&r) || !compare(op, *type, r)) return false;
      *type = 'i';
    }
  }
  bool relational(int* type) {
    if (!shift(type)) return false;
    for (;;) {
      int op;
      if (takeOp("<=", "")) op = LE;
      else if (takeOp(">=", "")) op = GE;
      else if (takeOp("<", "<=")) op = LT;
      else if (takeOp(">", ">=")) op = GT;
      else return true;
      int r = 0;
      if (!shift(&r) || !compare(op, *type, r)) return false;
      *type = 'i';
    }
  }
  bool shift(int* type) {
    if (!additive(type)) return false;
    for (;;) {
      int op;
      if (takeOp("<<", "=")) op = SHL;
      else if (takeOp(">>", "=")) op = SHR;
      else return true;
      int r = 0;
      if (!additive(&r) || !binary(op, *type, r, type, false)) return false;
    }
  }
  bool additive(int* type) {
    if (!multiplicative(type)) return false;
    for (;;) {
      int op;
      if (takeOp("+", "+=")) op = ADD;
      else if (takeOp("-", "-=>")) op = SUB;
      else return true;
      int r = 0;
      if (!multiplicative(&r) || !binary(op, *type, r, type, false)) return false;
    }
  }
  bool multiplicative(int* type) {
    if (!unary(type)) return false;
    for (;;) {
      int op;
      if (takeOp("*", "=")) op = MUL;
      else if (takeOp("/", "=")) op = DIVS;
      else if (takeOp("%", "=")) op = MODS;
      else return true;
      int r = 0;
      if (!unary(&r) || !binary(op, *type, r, type, false)) return false;
    }
  }
  bool unary(int* type) {
    blanks();
    if (take("++") || take("--")) return false;
    if (takeOp("-", "=")) {
      if (!unary(type)) return false;
      if (*type == 'd') emit(DNEG);
      else if (*type == 'i') emit(NEG), emit(WRAPI);
      else return false;
      return true;
    }
    if (takeOp("+", "=")) return unary(type);
    if (takeOp("!", "=")) {
      if (!unary(type)) return false;
      emit(*type == 'd' ? DLNOT : LNOT);
      *type = 'i';
      return true;
    }
    if (takeOp("~", "")) {
      if (!unary(type) || *type != 'i') return false;
      emit(BNOT);
      return true;
    }
    return postfix(type);
  }
  bool postfix(int* type) {
    if (!primary(type)) return false;
    blanks();
    if (std::strncmp(t_ + p_, "++", 2) == 0 || std::strncmp(t_ + p_, "--", 2) == 0) return false;
    return true;
  }
  bool primary(int* type) {
    blanks();
    const int c = static_cast<unsigned char>(t_[p_]);
    if (c == '(') {
      ++p_;
      blanks();
      // A cast or anything that starts with a type word is left to the interpreter.
      size_t e = p_;
      while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
      if (e > p_ && (G__istypeword(std::string(t_ + p_, e - p_).c_str()))) return false;
      if (!expr(type)) return false;
      return take(")");
    }
    if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(t_[p_ + 1])))) return number(type);
    if (c == '\'') return character(type);
    if (identStart(c)) {
      Var v;
      if (!lvalueAddress(&v)) return false;
      load(v);
      *type = loadType(v.letter);
      return true;
    }
    return false;
  }
  bool number(int* type) {
    const char* s = t_ + p_;
    size_t e = 0;
    while (identChar(static_cast<unsigned char>(s[e])) || s[e] == '.') ++e;
    const std::string tok(s, e);
    bool floating = tok.find('.') != std::string::npos;
    const bool hex = tok.size() > 1 && tok[0] == '0' && (tok[1] == 'x' || tok[1] == 'X');
    if (!hex && (tok.find('e') != std::string::npos || tok.find('E') != std::string::npos)) return false;
    if (floating) {
      char* end = nullptr;
      const double d = std::strtod(tok.c_str(), &end);
      if (*end) return false;  // suffixes (float, long double) are left to the interpreter
      long bits;
      std::memcpy(&bits, &d, sizeof bits);
      emit(PUSHD, bits);
      *type = 'd';
    } else {
      char* end = nullptr;
      errno = 0;
      const unsigned long u = std::strtoul(tok.c_str(), &end, 0);
      if (*end || errno || u > static_cast<unsigned long>(INT_MAX)) return false;
      emit(PUSHK, static_cast<long>(u));
      *type = 'i';
    }
    p_ += e;
    return true;
  }
  bool character(int* type) {
    const char* s = t_ + p_;
    if (s[1] == '\\' || s[1] == 0 || s[1] == '\'' || s[2] != '\'') return false;
    if (static_cast<unsigned char>(s[1]) >= 0x80) return false;
    emit(PUSHK, static_cast<signed char>(s[1]));
    *type = 'i';
    p_ += 3;
    return true;
  }

  // The usual conversions of the interpreter for a binary arithmetic operator.
  bool binary(int op, int lt, int rt, int* result, bool assign) {
    (void)assign;
    if (lt == 'd' || rt == 'd') {
      int dop;
      switch (op) {
        case ADD: dop = DADD; break;
        case SUB: dop = DSUB; break;
        case MUL: dop = DMUL; break;
        case DIVS: dop = DDIV; break;
        default: return false;
      }
      // The right operand is on top: convert it, then the one below through a swap-free
      // path: a left integer is converted before the right one was pushed is not possible
      // here, so the code converts the right and lets the machine convert the left.
      if (rt != 'd') convert(rt, 'd');
      if (lt != 'd') emit(lt == 'h' || lt == 'k' ? U2D : I2D, 1);  // operand 1: the slot below
      emit(dop);
      *result = 'd';
      return true;
    }
    if (op == SHL || op == SHR) {
      const int sl = rankOf(lt) > 1 ? lt : 'i';
      emit(op, sl);
      *result = sl;
      return true;
    }
    const int letter = rankOf(lt) >= rankOf(rt) ? (rankOf(lt) > 1 ? lt : 'i') : rt;
    const bool isunsigned = letter == 'h' || letter == 'k';
    // Operands as the result's width sees them.
    if (letter == 'i' || letter == 'h') {
      if (rt != letter) emit(letter == 'i' ? WRAPI : WRAPH);
      if (lt != letter) emit(letter == 'i' ? WRAPI : WRAPH, 1);
    }
    int o = op;
    if (op == DIVS && isunsigned) o = DIVU;
    if (op == MODS && isunsigned) o = MODU;
    emit(o);
    if (letter == 'i') emit(WRAPI);
    else if (letter == 'h') emit(WRAPH);
    *result = letter;
    return true;
  }

  bool compare(int op, int lt, int rt) {
    if (lt == 'd' || rt == 'd') {
      if (rt != 'd') convert(rt, 'd');
      if (lt != 'd') emit(lt == 'h' || lt == 'k' ? U2D : I2D, 1);
      emit(op - LT + DLT);
      return true;
    }
    const int letter = rankOf(lt) >= rankOf(rt) ? (rankOf(lt) > 1 ? lt : 'i') : rt;
    const bool isunsigned = letter == 'h' || letter == 'k';
    if (letter == 'i' || letter == 'h') {
      if (rt != letter) emit(letter == 'i' ? WRAPI : WRAPH);
      if (lt != letter) emit(letter == 'i' ? WRAPI : WRAPH, 1);
    }
    if (isunsigned && op != EQ && op != NE) emit(op - LT + ULT);
    else emit(op);
    return true;
  }
};

// ---- Statements: a second reading of the loop's source -----------------------------------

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

class StmtCompiler {
 public:
  explicit StmtCompiler(Code* code) : code_(code) {}

  bool failed = false;

  void emit(int op, long a = 0, long b = 0) { code_->insns.push_back(Insn{op, a, b}); }
  int here() const { return static_cast<int>(code_->insns.size()); }

  // A unit for a text: compiled when possible, else evaluated from its text.
  // line: where the interpreter stands when it evaluates the text (a loop's condition and
  // increment are evaluated with the input back at the loop's body); 0 the current line.
  void unit(const std::string& text, bool condition, int line = 0) {
    Unit u;
    u.text = text;
    u.line = line ? line : G__ifile.line;
    u.condition = condition;
    const int index = static_cast<int>(code_->units.size());
    code_->units.push_back(u);
    emit(UNIT, index);
    ExprCompiler ec(code_, text.c_str());
    const int start = here();
    bool compiled = condition ? ec.condition() : ec.statement();
    if (compiled && pushesFrom(start) > G__MAXSTACK - 8) {
      // The machine's stack would not hold the expression: it is evaluated from its text.
      code_->insns.resize(static_cast<size_t>(start));
      compiled = false;
    }
    if (!compiled) emit(condition ? TEST : EVAL, index);
    code_->units[index].endpc = here();
    if (u.line > code_->lastline) code_->lastline = u.line;
  }

  // An upper bound of the stack depth of the code from start: within one unit no value is
  // popped before it is pushed, so the pushes bound the depth.
  int pushesFrom(int start) const {
    int n = 0;
    for (size_t i = static_cast<size_t>(start); i < code_->insns.size(); ++i) {
      const int op = code_->insns[i].op;
      if (op == PUSHK || op == PUSHD || op == DUP || (op >= LD_C && op <= LD_D)) ++n;
    }
    return n;
  }

  // Compiles one statement from the current input.
  void statement() {
    if (failed) return;
    int c = G__fgetnonblank();
    if (c == EOF || c == '#' || c == '}') {
      failed = true;
      return;
    }
    if (c == ';') return;
    if (c == '{') {
      for (;;) {
        c = G__fgetnonblank();
        if (c == '}') return;
        if (c == EOF) {
          failed = true;
          return;
        }
        G__pushback(c);
        statement();
        if (failed) return;
      }
    }
    if (isIdent(c) && !std::isdigit(c)) {
      const std::string word = readWordFrom(c);
      if (word == "if") return ifStatement();
      if (word == "for") return forStatement();
      if (word == "while") return whileStatement();
      if (word == "break" || word == "continue") {
        if (G__fgetnonblank() != ';' || loops_.empty()) {
          failed = true;
          return;
        }
        const int at = here();
        emit(JMP, 0);
        (word == "break" ? loops_.back().breaks : loops_.back().continues).push_back(at);
        return;
      }
      if (word == "return") {
        char rest[G__LONGLINE];
        if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
          failed = true;
          return;
        }
        Unit u;
        u.text = rest;
        u.line = G__ifile.line;
        code_->units.push_back(u);
        emit(RETURNSTMT, static_cast<long>(code_->units.size() - 1));
        return;
      }
      // Anything that is not plainly an expression on a variable or a function stays
      // interpreted: declarations, labels, the other statements.
      static const char* refused[] = {"do", "switch", "case", "default", "goto", "else", "typedef", "static",
                                      "const", "register", "auto", "extern", "struct", "union", "enum",
                                      "class", "try", "throw", "delete", "new", "using", "namespace",
                                      "template", "asm", "volatile", "inline", "return", "sizeof"};
      for (const char* r : refused)
        if (word == r) {
          failed = true;
          return;
        }
      if (G__istypeword(word.c_str())) {
        failed = true;
        return;
      }
      int index = 0;
      const bool variable = G__searchvariable(word.c_str(), G__namehash(word.c_str()), &index) != nullptr;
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
      unit(text, false);
      return;
    }
    G__pushback(c);
    char rest[G__LONGLINE];
    if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
      failed = true;
      return;
    }
    unit(rest, false);
  }

  // The loop being compiled from the engine: its condition and increment texts; the input
  // is at its body.
  void outerLoop(const std::string& condition, const std::string& increment) {
    Loop l;
    const int head = here();
    const int line = G__ifile.line;
    emit(LOOPHEAD);
    unit(condition, true, line);
    const int exitjump = here();
    emit(JZ, 0);
    loops_.push_back(l);
    statement();
    const int cont = here();
    if (!increment.empty()) unit(increment, false, line);
    emit(JMP, head);
    const int end = here();
    code_->insns[exitjump].a = end;
    patch(end, cont);
    emit(END);
  }

 private:
  struct Loop {
    std::vector<int> breaks, continues;
  };
  Code* code_;
  std::vector<Loop> loops_;

  void patch(int breaktarget, int conttarget) {
    for (int at : loops_.back().breaks) code_->insns[at].a = breaktarget;
    for (int at : loops_.back().continues) code_->insns[at].a = conttarget;
    loops_.pop_back();
  }

  bool readParen(std::string* out, const char* stops) {
    char buf[G__LONGLINE];
    const int c = G__fgetstream_spaces(buf, sizeof buf, stops);
    if (c != ')') return false;
    *out = buf;
    return true;
  }

  void ifStatement() {
    std::string condition;
    if (G__fgetnonblank() != '(' || !readParen(&condition, ")")) {
      failed = true;
      return;
    }
    unit(condition, true);
    const int jz = here();
    emit(JZ, 0);
    statement();
    if (failed) return;
    const G__readposition before = G__storereadposition();
    const int c = G__fgetnonblank();
    std::string word;
    if (isIdent(c)) word = readWordFrom(c);
    if (word == "else") {
      const int jmp = here();
      emit(JMP, 0);
      code_->insns[jz].a = here();
      statement();
      code_->insns[jmp].a = here();
    } else {
      G__restorereadposition(before);
      code_->insns[jz].a = here();
    }
  }

  void whileStatement() {
    std::string condition;
    if (G__fgetnonblank() != '(' || !readParen(&condition, ")")) {
      failed = true;
      return;
    }
    const int head = here();
    unit(condition.empty() ? "1" : condition, true);
    const int jz = here();
    emit(JZ, 0);
    loops_.push_back(Loop{});
    statement();
    if (failed) return;
    emit(JMP, head);
    code_->insns[jz].a = here();
    patch(here(), head);
  }

  void forStatement() {
    if (G__fgetnonblank() != '(') {
      failed = true;
      return;
    }
    char buf[G__LONGLINE];
    // The initial statement: an expression (a declaration would belong to the loop's scope).
    int c = G__fgetnonblank();
    if (c != ';') {
      if (isIdent(c) && !std::isdigit(c)) {
        const std::string word = readWordFrom(c);
        if (G__istypeword(word.c_str()) || !G__searchvariable(word.c_str(), G__namehash(word.c_str()), &c)) {
          failed = true;
          return;
        }
        if (G__fgetstream_spaces(buf, sizeof buf, ";)") != ';') {
          failed = true;
          return;
        }
        unit(word + (buf[0] ? " " : "") + buf, false);
      } else {
        G__pushback(c);
        if (G__fgetstream_spaces(buf, sizeof buf, ";)") != ';') {
          failed = true;
          return;
        }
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
    const std::string increment = buf;
    const int head = here();
    const int line = G__ifile.line;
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
    patch(here(), cont);
  }
};

// ---- The cache of compiled loops ---------------------------------------------------------

struct Key {
  FILE* stream;
  long position;
  bool operator<(const Key& o) const { return stream != o.stream ? stream < o.stream : position < o.position; }
};

std::map<Key, std::unique_ptr<Code>>& cache() {
  static std::map<Key, std::unique_ptr<Code>> all;
  return all;
}

// Whether the variables the code was compiled against are still the ones the names find.
bool stillBound(const Code& code) {
  for (const Binding& b : code.bindings) {
    int index = 0;
    G__vartable* table = G__searchvariable(b.name.c_str(), G__namehash(b.name.c_str()), &index);
    if (table != b.table || index != b.slot || table->address[index] != b.address || table->type[index] != b.letter)
      return false;
  }
  return true;
}

bool debuggerActive() {
  return G__statementhookwanted() || G__stepflag || G__breakflag || G__traceflag || G__showsource;
}

bool breakpointIn(const Code& code) {
  if (code.fileindex < 0 || code.fileindex >= G__MAXFILE) return false;
  const auto& flags = G__srcfile[code.fileindex].lineflags;
  for (int l = code.firstline; l <= code.lastline && l < static_cast<int>(flags.size()); ++l)
    if (l >= 0 && (flags[l] & 0x30)) return true;
  return false;
}

std::unique_ptr<Code> compile(const std::string& condition, const std::string& increment) {
  auto code = std::make_unique<Code>();
  code->firstline = code->lastline = G__ifile.line;
  code->fileindex = G__ifile.fileindex;
  const int savedskip = G__skipexec, savedmarks = G__skiplinemarks;
  const int savedsecurity = G__securityerror, savedreturn = G__returnstate;
  G__skipexec = 1;
  G__skiplinemarks = 1;
  StmtCompiler sc(code.get());
  sc.outerLoop(condition, increment);
  if (G__ifile.line > code->lastline) code->lastline = G__ifile.line;
  const bool ok = !sc.failed && G__returnstate == savedreturn && G__securityerror == savedsecurity;
  G__skipexec = savedskip;
  G__skiplinemarks = savedmarks;
  G__returnstate = savedreturn;
  G__securityerror = savedsecurity;
  if (!ok) return nullptr;
  return code;
}

// ---- The machine ----------------------------------------------------------------------

union Slot {
  long i;
  double d;
};

template <typename T>
T loadAt(long address) {
  T v;
  std::memcpy(&v, reinterpret_cast<const void*>(address), sizeof v);
  return v;
}
template <typename T>
void storeAt(long address, T v) {
  std::memcpy(reinterpret_cast<void*>(address), &v, sizeof v);
}

long wrapI(long v) { return static_cast<int>(static_cast<unsigned int>(v)); }
long wrapH(long v) { return static_cast<unsigned int>(v); }

G__loopexit run(const Code& code, std::string* returntext) {
  Slot stack[G__MAXSTACK];
  int sp = 0;  // next free slot
  int pc = 0;
  int unit = -1;
  const Insn* insns = code.insns.data();
  const int line = G__ifile.line;
  // A check failed before the unit stored anything: the unit is evaluated from its text,
  // so that the interpreter reports the fault; true when that set the return state.
  auto bail = [&]() {
    const Unit& u = code.units[unit];
    G__ifile.line = u.line;
    sp = 0;
    if (u.condition) {
      stack[sp++].i = G__testcondition(u.text.c_str()) != 0;
    } else {
      G__getexpr(u.text.c_str());
      G__destroytemps(G__calldepth, true);
    }
    pc = u.endpc;
    if (!G__returnstate) return false;
    G__ifile.line = line;
    return true;
  };
  for (;;) {
    const Insn& in = insns[pc++];
    switch (in.op) {
      case PUSHK: stack[sp++].i = in.a; break;
      case PUSHD: std::memcpy(&stack[sp++].d, &in.a, sizeof(double)); break;
      case LD_C: stack[sp++].i = loadAt<signed char>(in.a); break;
      case LD_B: stack[sp++].i = loadAt<unsigned char>(in.a); break;
      case LD_G: stack[sp++].i = loadAt<unsigned char>(in.a) ? 1 : 0; break;
      case LD_S: stack[sp++].i = loadAt<short>(in.a); break;
      case LD_R: stack[sp++].i = loadAt<unsigned short>(in.a); break;
      case LD_I: stack[sp++].i = loadAt<int>(in.a); break;
      case LD_H: stack[sp++].i = loadAt<unsigned int>(in.a); break;
      case LD_L: stack[sp++].i = loadAt<long>(in.a); break;
      case LD_D: stack[sp++].d = loadAt<double>(in.a); break;
      case LDX_C: stack[sp - 1].i = loadAt<signed char>(in.a + stack[sp - 1].i); break;
      case LDX_B: stack[sp - 1].i = loadAt<unsigned char>(in.a + stack[sp - 1].i); break;
      case LDX_G: stack[sp - 1].i = loadAt<unsigned char>(in.a + stack[sp - 1].i) ? 1 : 0; break;
      case LDX_S: stack[sp - 1].i = loadAt<short>(in.a + stack[sp - 1].i); break;
      case LDX_R: stack[sp - 1].i = loadAt<unsigned short>(in.a + stack[sp - 1].i); break;
      case LDX_I: stack[sp - 1].i = loadAt<int>(in.a + stack[sp - 1].i); break;
      case LDX_H: stack[sp - 1].i = loadAt<unsigned int>(in.a + stack[sp - 1].i); break;
      case LDX_L: stack[sp - 1].i = loadAt<long>(in.a + stack[sp - 1].i); break;
      case LDX_D: stack[sp - 1].d = loadAt<double>(in.a + stack[sp - 1].i); break;
      case ST_C: storeAt<unsigned char>(in.a, static_cast<unsigned char>(stack[--sp].i)); break;
      case ST_G: storeAt<unsigned char>(in.a, stack[--sp].i != 0); break;
      case ST_S: storeAt<unsigned short>(in.a, static_cast<unsigned short>(stack[--sp].i)); break;
      case ST_I: storeAt<unsigned int>(in.a, static_cast<unsigned int>(stack[--sp].i)); break;
      case ST_L: storeAt<long>(in.a, stack[--sp].i); break;
      case ST_D: storeAt<double>(in.a, stack[--sp].d); break;
      case STX_C: sp -= 2; storeAt<unsigned char>(in.a + stack[sp].i, static_cast<unsigned char>(stack[sp + 1].i)); break;
      case STX_G: sp -= 2; storeAt<unsigned char>(in.a + stack[sp].i, stack[sp + 1].i != 0); break;
      case STX_S: sp -= 2; storeAt<unsigned short>(in.a + stack[sp].i, static_cast<unsigned short>(stack[sp + 1].i)); break;
      case STX_I: sp -= 2; storeAt<unsigned int>(in.a + stack[sp].i, static_cast<unsigned int>(stack[sp + 1].i)); break;
      case STX_L: sp -= 2; storeAt<long>(in.a + stack[sp].i, stack[sp + 1].i); break;
      case STX_D: sp -= 2; storeAt<double>(in.a + stack[sp].i, stack[sp + 1].d); break;
      case IDX: {
        const long index = stack[sp - 1].i;
        if (index < 0 || index >= in.a) { if (bail()) return G__loopexit::Stopped; break; }
        stack[sp - 1].i = index * in.b;
        break;
      }
      case IDXADD: {
        const long index = stack[--sp].i;
        if (index < 0 || index >= in.a) { if (bail()) return G__loopexit::Stopped; break; }
        stack[sp - 1].i += index * in.b;
        break;
      }
      case DUP: stack[sp] = stack[sp - 1]; ++sp; break;
      case POP: --sp; break;
      case ADD: --sp; stack[sp - 1].i = static_cast<long>(static_cast<unsigned long>(stack[sp - 1].i) + static_cast<unsigned long>(stack[sp].i)); break;
      case SUB: --sp; stack[sp - 1].i = static_cast<long>(static_cast<unsigned long>(stack[sp - 1].i) - static_cast<unsigned long>(stack[sp].i)); break;
      case MUL: --sp; stack[sp - 1].i = static_cast<long>(static_cast<unsigned long>(stack[sp - 1].i) * static_cast<unsigned long>(stack[sp].i)); break;
      case AND: --sp; stack[sp - 1].i &= stack[sp].i; break;
      case OR: --sp; stack[sp - 1].i |= stack[sp].i; break;
      case XOR: --sp; stack[sp - 1].i ^= stack[sp].i; break;
      case NEG: stack[sp - 1].i = static_cast<long>(0UL - static_cast<unsigned long>(stack[sp - 1].i)); break;
      case BNOT: stack[sp - 1].i = ~stack[sp - 1].i; break;
      case LNOT: stack[sp - 1].i = stack[sp - 1].i == 0; break;
      case WRAPI: stack[sp - 1 - in.a].i = wrapI(stack[sp - 1 - in.a].i); break;
      case WRAPH: stack[sp - 1 - in.a].i = wrapH(stack[sp - 1 - in.a].i); break;
      case DIVS: case MODS: {
        const long b = stack[sp - 1].i, a = stack[sp - 2].i;
        if (b == 0) { if (bail()) return G__loopexit::Stopped; break; }
        --sp;
        if (b == -1) stack[sp - 1].i = in.op == DIVS ? static_cast<long>(0UL - static_cast<unsigned long>(a)) : 0;
        else stack[sp - 1].i = in.op == DIVS ? a / b : a % b;
        break;
      }
      case DIVU: case MODU: {
        const unsigned long b = static_cast<unsigned long>(stack[sp - 1].i), a = static_cast<unsigned long>(stack[sp - 2].i);
        if (b == 0) { if (bail()) return G__loopexit::Stopped; break; }
        --sp;
        stack[sp - 1].i = static_cast<long>(in.op == DIVU ? a / b : a % b);
        break;
      }
      case SHL: case SHR: {
        const long b = stack[--sp].i;
        const int sl = static_cast<int>(in.a);
        const int width = sl == 'i' || sl == 'h' ? 32 : 64;
        long value = stack[sp - 1].i;
        value = sl == 'i' ? wrapI(value) : sl == 'h' ? wrapH(value) : value;
        long r;
        const bool uns = sl == 'h' || sl == 'k';
        if (b < 0 || b >= width) r = in.op == SHR && value < 0 && !uns ? -1 : 0;
        else if (in.op == SHL) r = static_cast<long>(static_cast<unsigned long>(value) << b);
        else if (uns) r = static_cast<long>(static_cast<unsigned long>(value) >> b);
        else r = value >> b;
        stack[sp - 1].i = sl == 'i' ? wrapI(r) : sl == 'h' ? wrapH(r) : r;
        break;
      }
      case LT: --sp; stack[sp - 1].i = stack[sp - 1].i < stack[sp].i; break;
      case LE: --sp; stack[sp - 1].i = stack[sp - 1].i <= stack[sp].i; break;
      case GT: --sp; stack[sp - 1].i = stack[sp - 1].i > stack[sp].i; break;
      case GE: --sp; stack[sp - 1].i = stack[sp - 1].i >= stack[sp].i; break;
      case EQ: --sp; stack[sp - 1].i = stack[sp - 1].i == stack[sp].i; break;
      case NE: --sp; stack[sp - 1].i = stack[sp - 1].i != stack[sp].i; break;
      case ULT: --sp; stack[sp - 1].i = static_cast<unsigned long>(stack[sp - 1].i) < static_cast<unsigned long>(stack[sp].i); break;
      case ULE: --sp; stack[sp - 1].i = static_cast<unsigned long>(stack[sp - 1].i) <= static_cast<unsigned long>(stack[sp].i); break;
      case UGT: --sp; stack[sp - 1].i = static_cast<unsigned long>(stack[sp - 1].i) > static_cast<unsigned long>(stack[sp].i); break;
      case UGE: --sp; stack[sp - 1].i = static_cast<unsigned long>(stack[sp - 1].i) >= static_cast<unsigned long>(stack[sp].i); break;
      case DADD: --sp; stack[sp - 1].d += stack[sp].d; break;
      case DSUB: --sp; stack[sp - 1].d -= stack[sp].d; break;
      case DMUL: --sp; stack[sp - 1].d *= stack[sp].d; break;
      case DDIV:
        if (stack[sp - 1].d == 0.0) { if (bail()) return G__loopexit::Stopped; break; }
        --sp;
        stack[sp - 1].d /= stack[sp].d;
        break;
      case DNEG: stack[sp - 1].d = -stack[sp - 1].d; break;
      case DLNOT: stack[sp - 1].i = stack[sp - 1].d == 0.0; break;
      case DNZ: stack[sp - 1].i = stack[sp - 1].d != 0.0; break;
      case DLT: --sp; stack[sp - 1].i = stack[sp - 1].d < stack[sp].d; break;
      case DLE: --sp; stack[sp - 1].i = stack[sp - 1].d <= stack[sp].d; break;
      case DGT: --sp; stack[sp - 1].i = stack[sp - 1].d > stack[sp].d; break;
      case DGE: --sp; stack[sp - 1].i = stack[sp - 1].d >= stack[sp].d; break;
      case DEQ: --sp; stack[sp - 1].i = stack[sp - 1].d == stack[sp].d; break;
      case DNE: --sp; stack[sp - 1].i = stack[sp - 1].d != stack[sp].d; break;
      case I2D: stack[sp - 1 - in.a].d = static_cast<double>(stack[sp - 1 - in.a].i); break;
      case U2D: stack[sp - 1 - in.a].d = static_cast<double>(static_cast<unsigned long>(stack[sp - 1 - in.a].i)); break;
      case D2L: stack[sp - 1].i = static_cast<long>(stack[sp - 1].d); break;
      case JMP: pc = static_cast<int>(in.a); break;
      case JZ: if (stack[--sp].i == 0) pc = static_cast<int>(in.a); break;
      case JNZ: if (stack[--sp].i != 0) pc = static_cast<int>(in.a); break;
      case UNIT: unit = static_cast<int>(in.a); break;
      case EVAL: {
        const Unit& u = code.units[in.a];
        G__ifile.line = u.line;
        G__getexpr(u.text.c_str());
        G__destroytemps(G__calldepth, true);
        if (G__returnstate) {
          G__ifile.line = line;
          return G__loopexit::Stopped;
        }
        break;
      }
      case TEST: {
        const Unit& u = code.units[in.a];
        G__ifile.line = u.line;
        const int holds = G__testcondition(u.text.c_str()) != 0;
        if (G__returnstate) {
          G__ifile.line = line;
          return G__loopexit::Stopped;
        }
        stack[sp++].i = holds;
        break;
      }
      case RETURNSTMT:
        G__ifile.line = code.units[in.a].line;
        *returntext = code.units[in.a].text;
        return G__loopexit::Return;
      case LOOPHEAD:
        if (G__returnstate) {
          G__ifile.line = line;
          return G__loopexit::Stopped;
        }
        if (debuggerActive() || breakpointIn(code)) {
          G__ifile.line = line;
          return G__loopexit::Resume;
        }
        break;
      case END:
        G__ifile.line = line;
        return G__loopexit::Done;
      default:
        G__ifile.line = line;
        return G__loopexit::Resume;
    }
  }
}

}  // namespace

void G__forgetcompiledloops(void* stream) {
  auto& all = cache();
  for (auto it = all.begin(); it != all.end();) {
    if (it->first.stream == stream) it = all.erase(it);
    else ++it;
  }
}

bool G__loopcompilewanted() {
  return G__optimizelevel > 0 && !G__skipexec && !G__seekmode && !G__compileonly && !G__loadingpass &&
         !G__inmemberfunc && G__ifile.stream && !debuggerActive();
}

G__loopexit G__runcompiledloop(const std::string& condition, const std::string& increment, std::string* returntext) {
  if (!G__loopcompilewanted()) return G__loopexit::None;
  long length = 0;
  if (!G__srctextof(G__ifile.stream, &length)) return G__loopexit::None;
  const G__readposition body = G__storereadposition();
  const Key key{G__ifile.stream, body.filepos};
  auto& all = cache();
  auto it = all.find(key);
  Code* code = nullptr;
  if (it != all.end()) {
    if (!it->second) return G__loopexit::None;  // refused before
    if (stillBound(*it->second)) code = it->second.get();
  }
  if (!code) {
    std::unique_ptr<Code> fresh = compile(condition, increment);
    G__restorereadposition(body);
    const bool refused = !fresh;
    all[key] = std::move(fresh);
    if (refused) {
      if (G__verbose) {
        G__fprinterr(G__errstream, "Bytecode loop compilation failed");
        G__printlinenum();
      }
      return G__loopexit::None;
    }
    code = all[key].get();
    if (G__verbose) {
      G__fprinterr(G__errstream, "Bytecode loop compilation successful");
      G__printlinenum();
    }
  }
  if (breakpointIn(*code)) return G__loopexit::None;
  const G__loopexit result = run(*code, returntext);
  G__restorereadposition(body);
  return result;
}
