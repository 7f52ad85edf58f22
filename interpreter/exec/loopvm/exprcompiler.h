// The expression compiler: reads the text of one statement or condition and emits the
// machine's instructions for it, or refuses it (the statement is then left to the
// interpreter). Its members are defined in expr_compiler.cpp (statements, variables,
// operators) and expr_calls.cpp (constants, casts, calls, library calls, literals).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "exec/loopvm/internal.h"
#include "storage/varaccess.h"

namespace loopvm {

class ExprCompiler {
 public:
  ExprCompiler(Code* code, const char* text) : code_(code), t_(text) {}

  bool statement();
  // Whether the target of an assignment compiled makes a call or stores (x[k++]), which the
  // compiled code does before the assigned value's calls and checks.
  bool lvalueActs() const { return lvalueActs_; }
  bool condition();

  // x++, x--, ++x and --x of a scalar variable named nowhere else in the text store x once
  // the rest is done, so that the checks of the text come before its stores: x is read
  // where the text has it, and nothing else reads it.
  void deferIncrements() { defer_ = true; }

  // The initial value of a local being declared, which its name does not reach but for
  // sizeof ("struct node *n = malloc(sizeof *n)"): its type, for that.
  void declaring(const std::string& name, int letter, int ptype) {
    declaringName_ = name;
    declaringLetter_ = letter;
    declaringPtype_ = ptype;
  }

  // The storage letters of the parameters and result of a pointer to a function's
  // signature; false when one is not a scalar (or void).
  static bool signatureLetters(int typenum, std::vector<int>* params, int* result, std::vector<int>* ptypes = nullptr,
                               int* resultptype = nullptr);

  // What stopped the compilation of the text, as -v names it: the construct it could not
  // take and why when it knows, else the construct at the furthest point it read.
  std::string stopped() const;

 private:
  Code* code_;
  // The furthest point of the text read, and the construct named as refused (from, to) with
  // why: see stopped.
  size_t furthest_ = 0;
  std::string why_;
  size_t whyFrom_ = 0, whyTo_ = 0;
  // The construct at `at` is refused for the reason given (false, to be returned). The
  // innermost one is named: a construct around one already named is not.
  bool because(size_t at, const std::string& why);
  size_t constructEnd(size_t at) const;
  // What a compiler of part of the text (from offset on) reached and named, taken as this
  // one's.
  void absorb(const ExprCompiler& sub, size_t offset);
  size_t offsetOf(const char* text) const {
    return text >= t_ && text <= t_ + std::strlen(t_) ? static_cast<size_t>(text - t_) : 0;
  }
  std::string declaringName_;
  int declaringLetter_ = 0, declaringPtype_ = 0;
  const char* t_;
  size_t p_ = 0;
  size_t dropped_ = static_cast<size_t>(-1);  // where a statement whose value is dropped starts
  bool addressTaken_ = false;  // the access being read is the operand of '&'
  // The access being read is a pointer to a function (held as a long); its signature's
  // typedef is noted.
  bool functionPointer_ = false;
  int signature_ = -1;
  bool wholeStruct_ = false;   // the access may be a structure as a whole (copied)
  bool stream_ = false;        // the access may be a stream (FILE*) variable, read as a long
  int structResult_ = -1;      // a call may return a structure of this class
  bool functionResult_ = false;  // a call may return a pointer to a function
  std::set<int> temporaries_;  // the temporaries the statement uses (see temporary)
  // The expression read next is stored whole into a scalar, its value only converted to
  // the target's type (a conditional's constant arm may take the other arm's type).
  bool storedWhole_ = false;
  struct Deferred {
    size_t at;  // where the variable's name is in the text
    Var v;
    bool inc;
    size_t pc;  // where its code starts
  };
  bool defer_ = false;
  std::vector<Deferred> deferred_;

  bool namedOnceAt(size_t at) const;
  bool storeDeferred(size_t mark);

  // The target of an assignment acts: the interpreter does it after the value's work.
  bool lvalueActs_ = false;
  // Where the access postfixes reads next starts (-1: not a name's chain).
  long accessAt_ = -1;

  void noteLvalueActs(int from);
  bool acts(size_t from, size_t to = SIZE_MAX) const;
  bool reaches(size_t from) const;
  bool checks(size_t from, size_t to) const;
  struct Emitted {
    size_t insns, relocs, reports, calls, libcalls;
  };
  Emitted emitted() const;
  void rewind(const Emitted& to);
  // Whether the code from `from` only computes from constants, frame locals not kept in
  // boxes, the loop's own variables and the variables it names outside apart: it reads no
  // other memory, calls nothing and cannot fail.
  bool computesOnly(size_t from, const std::set<int>* apart = nullptr) const;
  bool ownTarget(size_t from, size_t to) const;
  bool namedAccess(size_t k, int* anchor) const;
  bool namedApart(size_t k, const std::set<int>& apart) const;
  bool targetApart(size_t from, size_t to) const;
  bool loopsOwnRead(size_t k) const;
  bool loopsOwn(int anchor) const;
  bool callMayChange(size_t from, size_t to) const;
  bool unseenLocalRead(size_t k) const;
  bool unseenLocal(const Binding& b) const;
  bool droppedValue(size_t start);

  void emit(int op, long a = 0, long b = 0) { code_->insns.push_back(Insn{op, a, b}); }
  int here() const { return static_cast<int>(code_->insns.size()); }

  void blanks();
  bool atEnd();
  bool take(const char* s);
  bool takeOp(const char* s, const char* notfollowed);
  static bool identStart(int c) { return std::isalpha(c) || c == '_'; }
  bool nullConstant(int type) const;
  bool smallConstant(int type) const;
  static bool identChar(int c) { return std::isalnum(c) || c == '_'; }

  void convert(int from, int to);
  int floatingOperands(int lt, int rt);
  void truth(int type);

 public:
  static int frameStore(int letter);
  bool convertTo(int type, int letter);
  bool convertToSlot(int type, int letter, int ptype);
  bool structure(int tag);
  bool value(int* type);
  // The whole text as the value of a pointer to a function: a function's name, such a
  // pointer, or a choice between them.
  bool functionValue();

 private:

  bool statementBody();
  bool chainedAssignment(size_t start, size_t afterlv, size_t rhs);
  bool increment(bool inc, bool post, int* type);
  bool indirectIncrement(const Var& v, size_t at, size_t pc, bool inc, bool post, int* type);
  size_t accessEnd(size_t at) const;
  bool lvalueUpdate(int op, const char* rhs, Var* v);
  bool readTarget(const Var& v);
  bool combine(int op, const Var& v, int rt);
  bool keptOperand(const char* text, bool whole, Var* kept, int* type);
  static int loadType(int letter);

  // The static type of a variable's value.
  static int typeOf(const Var& v) {
    return v.ptype ? v.ptype : loadType(v.bitwidth ? G__bitfieldletter(v.letter, v.bitwidth) : v.letter);
  }

  bool lvalueAddress(Var* v, bool write = false);
  bool lvalueBody(Var* v);
  static bool pointee(int pt, Var* v);
  static bool row(int pt, Var* v);
  bool memberOf(int tagnum, const std::string& name, long* offset, Var* m);
  bool bitFieldOf(G__vartable* table, int index, long* offset, Var* m);
  void unitAddress(Var* m);
  void fieldBits(int offset, int width, bool sign);
  bool storeField(const Var& v, int type);

 public:
  static bool memberName(const char* t, size_t* p, std::string* name);
 private:

  bool postfixes(Var* v);
  bool index(int* type);
  bool accessEnds();
  bool rowElement(Var* v, long chain);
  bool resolve(const std::string& name, Var* v, bool structs = false);
  void relocate(const Var& v);
  bool structAddress(const Var& v);
  bool wholeStructure(int tag);
  bool choice(int type, const std::function<bool(const char*)>& operand, const char* ends);
  bool load(const Var& v);
  bool store(const Var& v, int type);

  // ---- precedence climbing over pure expressions ----
  bool expr(int* type) { return assignment(type); }

  bool assignment(int* type);
  bool assignmentAhead() const;
  bool compoundAhead() const;
  bool storeKept(const Var& v, int rt, int* type);
  bool conditional(int* type);

  bool logicalOr(int* type) { return shortCircuit(type, "||", &ExprCompiler::logicalAnd); }
  bool logicalAnd(int* type) { return shortCircuit(type, "&&", &ExprCompiler::bitOr); }

  bool shortCircuit(int* type, const char* op, bool (ExprCompiler::*side)(int*));
  bool bitOr(int* type);
  bool bitXor(int* type);
  bool bitAnd(int* type);
  bool equality(int* type);
  bool relational(int* type);
  bool shift(int* type);
  bool additive(int* type);
  bool multiplicative(int* type);
  bool unary(int* type);
  bool postfix(int* type);
  bool primary(int* type);
 public:
  static bool constantValue(const std::string& name, Code* code, G__value* value);

 private:
  bool namedConstant(const std::string& name, int* type);
  bool sizeOfType(size_t open, int* type);
  bool sizeOfTypedef(const std::string& name, size_t e, int* type);
  bool sizeOfVariable(size_t at, int* type);
  bool sizeOfNamed(size_t at, int* type);
  bool arrayMemberSize(size_t operand, bool paren, long* size);
  size_t subscriptsOf(size_t at) const;
  std::string nameAt(size_t at) const;
  bool sizeConstant(long size, int* type);
  bool vlaSize(const Var& v, size_t subscripts, int* type);
  bool cast(int* type);
  bool typeName(int* letter, int* tag, int* level, bool* isconst);
  bool variableArgument(const std::string& name, int* type);
  bool formatWithList(const std::string& name, int* type);
  bool arguments(size_t at, std::vector<size_t>* starts) const;
  bool mayCall(size_t from, size_t to) const;
  int structureCall(const std::string& name, size_t open) const;
  int temporary(int tag, int letter = 'u');
  void pushTemporary(int key);
  bool call(const std::string& name, int* type);
  bool pointerCall(int* type);
  bool functionArgument(const char* ends);

  // Library functions whose value compiled code uses: their only checks are of texts
  // readable up to their end (of type char* or void*), which the machine makes first, so
  // that a failing one hands the unit to the interpreter before anything was said.
  // nulltext: a text that may be null instead (an int 0 too); keepsstate: see LibCall;
  // direct: the call from the arguments' values, its result already of the result letter.
  struct TextFunction {
    const char* name;
    size_t argc;
    int result;
    std::vector<int> texts;
    int nulltext;
    bool keepsstate;
    Slot (*direct)(const Slot* args);
  };
  static char* text(Slot v) { return reinterpret_cast<char*>(v.i); }
  static Slot slot(long v) {
    Slot s;
    s.i = v;
    return s;
  }
  static Slot slot(const char* p) { return slot(reinterpret_cast<long>(p)); }
  // Results of the letters 'i' and 'h', as a store into them converts them.
  static Slot asInt(long v) { return slot(static_cast<int>(v)); }
  static Slot asUnsigned(unsigned long v) { return slot(static_cast<unsigned int>(v)); }
  static bool inClass(long c) { return c == EOF || (c >= 0 && c <= 255); }
  static const TextFunction* textFunction(const std::string& name, size_t argc);
  static bool libraryCallable(const std::string& name);
  bool libcall(const std::string& name, bool dropped, int* type);
  // A variable of type FILE* (a global, a local of the function the loop runs in) read as
  // a library call's argument; false, with nothing emitted, for any other name.
  bool streamVariable(const std::string& name, Var* v);
  bool number(int* type);
  bool literal(int* type);
  bool pointedAt(int* type);
  bool character(int* type);
  bool binary(int op, int lt, int rt, int* result, bool assign);
  bool compare(int op, int lt, int rt);
};

}  // namespace loopvm
