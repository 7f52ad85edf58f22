// Expression compiler, second half: named constants, sizeof, casts, calls of compiled
// functions (direct and through pointers), calls of library functions, numbers, string
// and character literals, and the typing of binary operators and comparisons.
#include "exec/loopvm/exprcompiler.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "frontend/expr.h"
#include "frontend/reader.h"
#include "exec/p2f.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/templates.h"
#include "storage/varaccess.h"
#include "storage/variables.h"
#include "storage/typedefs.h"

namespace loopvm {

// The value of a name that stands for a constant: a macro constant or an enumerator
// (a constant int of the globals). Its value is the one the interpreter reads.
bool ExprCompiler::constantValue(const std::string& name, Code* code, G__value* value) {
  if (code->scope && code->scope->find(name) != -1) return false;
  for (const auto& b : code->hoistscopes)
    if (b.count(name)) return false;
  int index = 0;
  G__vartable* table = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index);
  if (!table || index < 0 || index >= G__MEMDEPTH || !table->address[index] || table->dimcount[index] > 0 ||
      table->reftype[index])
    return false;
  const int letter = table->type[index];
  bool global = false;
  for (G__vartable* g = &G__globalvars; g && !global; g = g->next) global = g == table;
  if (!global) return false;
  if (letter == 'p') {
    long l;
    std::memcpy(&l, reinterpret_cast<const void*>(table->address[index]), sizeof l);
    *value = G__makeint(l >= INT_MIN && l <= INT_MAX ? 'i' : 'l', l);
  } else if (letter == 'P') {
    double d;
    std::memcpy(&d, reinterpret_cast<const void*>(table->address[index]), sizeof d);
    *value = G__nullvalue;
    value->type = 'd';
    value->obj.d = d;
  } else if (letter == 'i' && (table->constflags[index] & 1) && table->tagnum[index] >= 0 &&
             G__classes.type[table->tagnum[index]] == 'e') {
    int iv;
    std::memcpy(&iv, reinterpret_cast<const void*>(table->address[index]), sizeof iv);
    *value = G__makeint('i', iv);
  } else if (letter == 'g' && (table->constflags[index] & 1) && (name == "true" || name == "false")) {
    // The built-in truth values, taken as the int they promote to.
    *value = G__makeint('i', *reinterpret_cast<const unsigned char*>(table->address[index]) != 0);
  } else {
    return false;
  }
  code->bindings.push_back(Binding{name, table, index, table->address[index], letter});
  return true;
}

bool ExprCompiler::namedConstant(const std::string& name, int* type) {
  if (name == "__LINE__" || name == "__FILE__") {
    // The line and the file the interpreter stands at when it evaluates the text, where the
    // compiler reads it (the input stands at the line of the text's unit).
    const G__value v = G__getexpr(name.c_str());
    if (v.type != 'i' && (v.type != 'C' || !v.obj.i)) return false;
    emit(PUSHK, v.obj.i);
    *type = v.type == 'i' ? 'i' : pointerType('c', -1, 1);
    return true;
  }
  G__value v;
  if (!constantValue(name, code_, &v)) return false;
  if (v.type == 'd') {
    long bits;
    std::memcpy(&bits, &v.obj.d, sizeof bits);
    emit(PUSHD, bits);
  } else {
    emit(PUSHK, v.obj.i);
  }
  *type = v.type;
  return true;
}

// sizeof(Name) of a typedef name, the input at "sizeof", e past the name: its size, when
// the name is the only typedef of that name, of file scope, no variable hides it and it
// names no array (sizeof(Node) for "typedef struct node Node").
bool ExprCompiler::sizeOfTypedef(const std::string& name, size_t e, int* type) {
  size_t close = e;
  while (t_[close] == ' ') ++close;
  if (t_[close] != ')') return false;
  int found = -1;
  for (int n = 0; n < G__typedefs.alltype; ++n)
    if (G__typedefs.name[n] && name == G__typedefs.name[n]) {
      if (found >= 0 || G__typedefs.parent[n] != -1) return false;
      found = n;
    }
  if (found < 0 || G__typedefs.nindex[found] > 0) return false;
  int index = 0;
  bool hidden = (code_->scope && code_->scope->find(name) != -1) ||
                G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index);
  for (const auto& b : code_->hoistscopes) hidden = hidden || b.count(name);
  if (hidden) return false;
  const int letter = G__typedefs.type[found];
  long size = 0;
  if (G__typedefs.reftype[found] || std::isupper(letter)) size = static_cast<long>(sizeof(void*));
  else if (letter == 'u') size = G__typedefs.tagnum[found] >= 0 ? G__classes.size[G__typedefs.tagnum[found]] : 0;
  else size = G__sizeofletter(letter);
  if (size <= 0) return false;
  // Of the type the interpreter gives sizeof.
  static const int letterOfSizeof = [] {
    const int skip = G__skipexec;
    G__skipexec = 0;
    const G__value v = G__getexpr("sizeof(int)");
    G__skipexec = skip;
    return static_cast<int>(v.type);
  }();
  if (!letterOfSizeof || std::isupper(letterOfSizeof) || G__isfloatingletter(letterOfSizeof)) return false;
  emit(PUSHK, size);
  *type = loadType(letterOfSizeof);
  p_ = close + 1;
  return true;
}

// sizeof of a type (the input at its '('): the interpreter's value, a constant. The size
// of an expression is left to the interpreter (its names may be frame slots).
bool ExprCompiler::sizeOfType(size_t open, int* type) {
  size_t k = open + 1;
  while (t_[k] == ' ') ++k;
  size_t e = k;
  while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
  const std::string first(t_ + k, e - k);
  if (e > k && sizeOfTypedef(first, e, type)) return true;
  if (!(first == "struct" || first == "union" || (e > k && G__istypeword(first.c_str())))) return false;
  size_t close = e;
  while (t_[close] && t_[close] != ')' && t_[close] != '(' && t_[close] != '[') ++close;
  if (t_[close] != ')') return false;
  const std::string text(t_ + p_, close + 1 - p_);
  const int skip = G__skipexec;
  G__skipexec = 0;
  const G__value v = G__getexpr(text.c_str());
  G__skipexec = skip;
  if (!v.type || std::isupper(v.type) || G__isfloatingletter(v.type)) return false;
  const long n = G__int(v);
  if (n <= 0 || n > INT_MAX) return false;
  emit(PUSHK, n);
  *type = loadType(v.type);
  p_ = close + 1;
  return true;
}

// sizeof of a variable or of what a pointer points at ("sizeof *p", "sizeof(a)"), the
// input past the word: a constant of the type the interpreter gives sizeof.
bool ExprCompiler::sizeOfVariable(size_t at, int* type) {
  if (sizeOfNamed(at, type)) return true;
  // Any other access (sizeof *v->d, sizeof p->count): its type, from its code compiled and
  // dropped, as its operand is not evaluated.
  p_ = at;
  const bool paren = take("(");
  const size_t operand = p_;
  const Emitted mark = emitted();
  const std::set<int> wanted = code_->scope ? code_->scope->wanted : std::set<int>();
  Var v;
  wholeStruct_ = true;
  const bool found = lvalueAddress(&v) && (!paren || take(")"));
  long size = v.ptype ? static_cast<long>(sizeof(long)) : v.elemsize;
  const bool member = !found && arrayMemberSize(operand, paren, &size);
  wholeStruct_ = false;
  if (code_->scope) code_->scope->wanted = wanted;
  rewind(mark);
  if (member) return sizeConstant(size, type);
  if (!found) return false;
  if (v.rvalue) {
    // An array member (sizeof p->name) or a row of a named array (sizeof m[0]): its bytes.
    Var whole;
    const size_t subscripts = subscriptsOf(operand);
    if (v.membertable && v.bound > 0 && v.ptype) {
      size = v.bound * pointeeSize(v.ptype);
    } else if (subscripts > 0 && resolve(nameAt(operand), &whole, true) && subscripts < whole.dims.size()) {
      if (whole.vla >= 0) return vlaSize(whole, subscripts, type);
      size = whole.elemsize;
      for (size_t d = subscripts; d < whole.dims.size(); ++d) size *= whole.dims[d];
    } else {
      return false;
    }
  }
  return sizeConstant(size, type);
}

// The bytes of an array member of several dimensions, which compiled code does not reach
// (sizeof s.m, sizeof p->m[0] with int m[3][4]): the class from the access before the
// member, compiled, then the member's bounds past the subscripts the text gives it. The
// input moves past the operand.
bool ExprCompiler::arrayMemberSize(size_t operand, bool paren, long* size) {
  const size_t end = operand + G__accesschainlength(t_ + operand);
  size_t sep = 0, at = 0;  // the last member's '.' or "->", and its name
  int depth = 0;
  for (size_t k = operand; k < end; ++k) {
    if (t_[k] == '[') ++depth;
    else if (t_[k] == ']') --depth;
    else if (depth == 0 && t_[k] == '.') sep = k, at = k + 1;
    else if (depth == 0 && t_[k] == '-' && t_[k + 1] == '>') sep = k, at = k + 2;
  }
  std::string name;
  if (!sep || !memberName(t_, &at, &name)) return false;
  size_t subscripts = 0;
  for (size_t k = at; k < end; ++k) {
    if (t_[k] == '[' && depth++ == 0) ++subscripts;
    else if (t_[k] == ']') --depth;
    else if (depth == 0 && t_[k] != ' ' && t_[k] != '\t') return false;
  }
  const std::string before(t_ + operand, sep - operand);
  ExprCompiler base(code_, before.c_str());
  base.wholeStruct_ = true;
  Var b;
  if (!base.lvalueAddress(&b) || !base.atEnd()) return false;
  const int tag = t_[sep] == '.' ? (b.letter == 'u' && !b.ptype ? b.tagnum : -1)
                  : b.ptype && pointerLevel(b.ptype) == 1 && pointerTarget(b.ptype) == 'u' ? pointerTag(b.ptype)
                                                                                            : -1;
  if (tag < 0) return false;
  int index = 0;
  G__vartable* table = G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), G__classes.memvar[tag], &index);
  if (!table || index < 0 || index >= G__MEMDEPTH || table->dimcount[index] < 1 || table->reftype[index] ||
      table->access[index] != 1 || table->storage[index] != G__AUTO_STORAGE)
    return false;
  const int letter = table->type[index];
  const std::vector<int> bounds = G__getbounds(table, index);
  if (subscripts > bounds.size()) return false;
  if (scalarLetter(letter)) *size = G__sizeofletter(letter);
  else if (letter == 'u' && plainStructure(table->tagnum[index])) *size = G__classes.size[table->tagnum[index]];
  else return false;
  for (size_t d = subscripts; d < bounds.size(); ++d) *size *= bounds[d];
  p_ = end;
  return !paren || take(")");
}

// The name at `at` of the text.
std::string ExprCompiler::nameAt(size_t at) const {
  while (t_[at] == ' ' || t_[at] == '\t') ++at;
  size_t e = at;
  while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
  return std::string(t_ + at, e - at);
}

// The number of subscripts after the name at `at` of the text ("a[i][j]": 2); 0 when
// anything but subscripts follows the name before the end of the operand.
size_t ExprCompiler::subscriptsOf(size_t at) const {
  size_t k = at;
  while (t_[k] == ' ' || t_[k] == '\t') ++k;
  while (identChar(static_cast<unsigned char>(t_[k]))) ++k;
  size_t count = 0;
  for (;;) {
    while (t_[k] == ' ' || t_[k] == '\t') ++k;
    if (t_[k] != '[') break;
    int depth = 0;
    do {
      if (t_[k] == '[') ++depth;
      else if (t_[k] == ']') --depth;
      else if (!t_[k]) return 0;
      ++k;
    } while (depth > 0);
    ++count;
  }
  return k == p_ || (t_[k] == ')' && k + 1 == p_) ? count : 0;
}

// The size of a variable, or of what a pointer variable points at (sizeof x, sizeof *p).
bool ExprCompiler::sizeOfNamed(size_t at, int* type) {
  p_ = at;
  const bool paren = take("(");
  int derefs = 0;
  while (take("*")) ++derefs;
  blanks();
  size_t e = p_;
  while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
  if (e == p_ || !identStart(static_cast<unsigned char>(t_[p_])) || derefs > 1) return false;
  const std::string name(t_ + p_, e - p_);
  p_ = e;
  blanks();
  if (t_[p_] == '.' || t_[p_] == '[' || (t_[p_] == '-' && t_[p_ + 1] == '>')) return false;
  if (paren && !take(")")) return false;
  if (!declaringName_.empty() && name == declaringName_) {
    const long size = derefs == 0 ? (declaringPtype_ ? static_cast<long>(sizeof(long)) : G__sizeofletter(declaringLetter_))
                      : declaringPtype_ ? pointeeSize(declaringPtype_)
                                        : 0;
    return sizeConstant(size, type);
  }
  Var v;
  if (!resolve(name, &v, true)) return false;
  if (v.vla >= 0) return vlaSize(v, derefs, type);
  long size = 0;
  if (derefs == 0) {
    size = v.ptype ? static_cast<long>(sizeof(long)) : v.elemsize;
    for (int d : v.dims) size *= d;
  } else if (!v.dims.empty()) {
    size = v.elemsize;
    for (size_t d = 1; d < v.dims.size(); ++d) size *= v.dims[d];
  } else if (v.ptype) {
    size = pointeeSize(v.ptype);
  }
  return sizeConstant(size, type);
}

// sizeof of a variable-length array (subscripts 0), or of its rows past that many
// subscripts: read from the bounds and strides its declaration set.
bool ExprCompiler::vlaSize(const Var& v, size_t subscripts, int* type) {
  if (!sizeConstant(1, type)) return false;  // the type of sizeof's value
  code_->insns.pop_back();
  const long ndims = static_cast<long>(v.dims.size());
  if (subscripts == 0) {
    emit(LDF, v.vla);
    emit(LDF, v.vla + ndims);
    emit(MUL);
  } else {
    emit(LDF, v.vla + ndims + static_cast<long>(subscripts) - 1);
  }
  return true;
}

// A size as the interpreter types sizeof's value.
bool ExprCompiler::sizeConstant(long size, int* type) {
  if (size <= 0 || size > INT_MAX) return false;
  const int skip = G__skipexec;
  G__skipexec = 0;
  const G__value unit = G__getexpr("sizeof(char)");
  G__skipexec = skip;
  if (!unit.type || std::isupper(unit.type) || G__isfloatingletter(unit.type)) return false;
  emit(PUSHK, size);
  *type = loadType(unit.type);
  return true;
}

// A type in parentheses and what follows it, the input after the '(': "(T *)" over a
// pointer or the constant 0, "(T)" over a scalar (converted as a store into a T would).
// Anything else (typedef names, arrays, functions) is left to the interpreter.
bool ExprCompiler::cast(int* type) {
  int letter = 0, tag = -1, level = 0;
  bool isconst = false;
  if (!typeName(&letter, &tag, &level, &isconst)) return false;
  int operand = 0;
  if (!unary(&operand) || operand == 'y') return false;
  if (level) {
    if (!isPointer(operand) && !nullConstant(operand)) return false;
    *type = pointerType(letter, tag, level) | (isconst ? kConstTarget : 0);
    return true;
  }
  if (isPointer(operand)) return false;
  if (G__isfloatingletter(letter)) convert(operand, letter);
  else if (letter == 'g') truth(operand), emit(PUSHK, 0), emit(NE);
  else if (G__isfloatingletter(operand)) emit(D2L);
  if (!G__isfloatingletter(letter) && letter != 'l' && letter != 'k' && letter != operand) emit(CVT, letter);
  *type = loadType(letter);
  return true;
}

// A type name and the ')' after it: its letter ('y' void, 'u' a structure of class tag),
// its pointer level and whether what it designates is const. False for what cast leaves to
// the interpreter.
bool ExprCompiler::typeName(int* letterOut, int* tagOut, int* levelOut, bool* constOut) {
  std::vector<std::string> words;
  bool isconst = false;
  int tag = -1;
  for (;;) {
    blanks();
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    if (e == p_) break;
    const std::string w(t_ + p_, e - p_);
    p_ = e;
    if (w == "const") {
      isconst = true;
    } else if (w == "struct" || w == "union") {
      std::string name;
      if (!words.empty() || tag >= 0 || !memberName(t_, &p_, &name)) return false;
      tag = G__lookuptagname(name.c_str(), 1);
      if (!plainStructure(tag)) return false;
    } else if (w == "enum") {
      // An enumeration converts as an int.
      std::string name;
      if (!words.empty() || tag >= 0 || !memberName(t_, &p_, &name) || !enumeration(G__lookuptagname(name.c_str(), 1)))
        return false;
      words.push_back("int");
    } else if (const int n = compiledTypedef(w); n >= 0 && G__typedefs.type[n] == 'u') {
      if (!words.empty() || tag >= 0) return false;
      tag = G__typedefs.tagnum[n];
    } else if (w == "void") {
      words.push_back(w);
    } else {
      words.push_back(w);
    }
  }
  int level = 0;
  while (take("*")) {
    ++level;
    // "T * const *": the pointer itself being const changes nothing read through it.
    const size_t at = p_;
    if (!(take("const") && !identChar(static_cast<unsigned char>(t_[p_])))) p_ = at;
  }
  if (!take(")") || level > 3) return false;
  int letter;
  if (tag < 0 && words.empty()) return false;
  if (tag >= 0) letter = words.empty() ? 'u' : 0;
  else if (words.size() == 1 && words[0] == "void") letter = 'y';
  else letter = scalarTypeLetter(words);
  if (!letter || (letter == 'y' && !level) || (letter == 'u' && !level)) return false;
  *letterOut = letter;
  *tagOut = tag;
  *levelOut = level;
  *constOut = isconst;
  return true;
}

// va_start(ap, last), va_arg(ap, T), va_end(ap), va_copy(to, from) in a function ending
// in "...", the input past the '(': a va_list holds the slot of the next argument to read.
// va_arg reads int, unsigned int, long, unsigned long, double and pointers (what C
// promotes arguments to); the rest is left to the interpreter.
bool ExprCompiler::variableArgument(const std::string& name, int* type) {
  auto list = [&]() {
    blanks();
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    const int slot = e > p_ ? code_->scope->find(std::string(t_ + p_, e - p_)) : -1;
    p_ = e;
    return slot >= 0 && code_->scope->valists.count(slot) ? slot : -1;
  };
  const int ap = list();
  if (ap < 0) return false;
  // As a call of a function returning void, the form leaves a value, which is dropped.
  *type = 'y';
  if (name == "va_end") {
    emit(PUSHK, 0);
    emit(STF_L, ap);
    emit(PUSHK, 0);
    return take(")");
  }
  if (!take(",")) return false;
  if (name == "va_start") {
    // The last parameter's name: the arguments read start past the parameters.
    blanks();
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    if (e == p_) return false;
    p_ = e;
    emit(PUSHK, code_->nargs);
    emit(STF_L, ap);
    emit(PUSHK, 0);
    return take(")");
  }
  if (name == "va_copy") {
    const int from = list();
    if (from < 0) return false;
    emit(LDF, from);
    emit(STF_L, ap);
    emit(PUSHK, 0);
    return take(")");
  }
  int letter = 0, tag = -1, level = 0;
  bool isconst = false;
  if (!typeName(&letter, &tag, &level, &isconst)) return false;
  if (level) {
    *type = pointerType(letter, tag, level) | (isconst ? kConstTarget : 0);
    if (isRowPointer(*type)) return false;
    emit(VAARG, ap, vaOperand('P', code_->nargs, code_->scope->vaslot));
    code_->vaasks |= vaKind('P');
    return true;
  }
  if (letter != 'i' && letter != 'h' && letter != 'l' && letter != 'k' && letter != 'd') return false;
  emit(VAARG, ap, vaOperand(letter, code_->nargs, code_->scope->vaslot));
  code_->vaasks |= vaKind(letter);
  *type = loadType(letter);
  return true;
}

// The arguments of a call, the input past its '(': where each starts, then where its ')'
// is; false when the text ends first or an argument is empty.
bool ExprCompiler::arguments(size_t at, std::vector<size_t>* starts) const {
  int depth = 0;
  bool any = false;
  starts->assign(1, at);
  size_t k = at;
  for (; t_[k]; ++k) {
    const char c = t_[k];
    if (c == '"' || c == '\'') {
      // A literal: its commas and parentheses are not the call's.
      for (++k; t_[k] && t_[k] != c; ++k)
        if (t_[k] == '\\' && t_[k + 1]) ++k;
      if (!t_[k]) return false;
      any = true;
      continue;
    }
    if (c == '(' || c == '[') ++depth;
    else if (c == ')' || c == ']') {
      if (depth == 0) break;
      --depth;
    } else if (c == ',' && depth == 0) {
      starts->push_back(k + 1);
    } else if (c != ' ' && c != '\t') {
      any = true;
    }
  }
  if (!t_[k] || (!any && starts->size() > 1)) return false;
  if (!any) starts->clear();
  starts->push_back(k);
  return true;
}

// Whether the text from `from` to `to` may call a function: a '(' after a name other than
// sizeof, or after ')' or ']' (a call through a pointer).
bool ExprCompiler::mayCall(size_t from, size_t to) const {
  char last = 0;  // the last character outside literals and blanks
  size_t word = from;  // where the last name starts
  for (size_t k = from; k < to; ++k) {
    const char c = t_[k];
    if (c == '"' || c == '\'') {
      for (++k; k < to && t_[k] != c; ++k)
        if (t_[k] == '\\') ++k;
      last = c;
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    if (identChar(static_cast<unsigned char>(c)) && (k == from || !identChar(static_cast<unsigned char>(t_[k - 1])))) word = k;
    if (c == '(' && (last == ')' || last == ']' ||
                     (identChar(static_cast<unsigned char>(last)) &&
                      !(std::strncmp(t_ + word, "sizeof", 6) == 0 && !identChar(static_cast<unsigned char>(t_[word + 6]))))))
      return true;
    last = c;
  }
  return false;
}

// The class of the structure a call of the global function name returns, the input at
// the '(' after the name; -1 when it returns none (or is no such function).
int ExprCompiler::structureCall(const std::string& name, size_t open) const {
  std::vector<size_t> starts;
  G__functable* table = nullptr;
  int index = 0;
  if (t_[open] != '(' || libraryCallable(name) || !arguments(open + 1, &starts) ||
      !findGlobalFunction(name, static_cast<int>(starts.size()) - 1, &table, &index) ||
      !structureResult(table, index))
    return -1;
  return table->rettagnum[index];
}

// Storage for a structure of class tag (or, tag -1, a scalar of the letter) that no other
// temporary of the statement uses: frame slots of a compiled function (their first slot),
// else a block of the loop's own (-2 - its index among them); INT_MIN when none is had.
int ExprCompiler::temporary(int tag, int letter) {
  const long size = tag >= 0 ? G__classes.size[tag] : G__sizeofletter(letter);
  int key = INT_MIN;
  if (FuncScope* scope = code_->scope) {
    for (const auto& t : scope->temporaries)
      if (t.second == tag && scope->letters[static_cast<size_t>(t.first)] == letter && !temporaries_.count(t.first))
        key = t.first;
    if (key == INT_MIN) {
      key = scope->addSlots("", letter, (size + static_cast<long>(sizeof(Slot)) - 1) / static_cast<long>(sizeof(Slot)));
      scope->blocks.back().erase("");
      scope->temporaries.emplace_back(key, tag);
    }
  } else {
    for (size_t k = 0; k < code_->hoisted.size(); ++k)
      if (code_->hoisted[k].name.empty() && code_->hoisted[k].tagnum == tag && code_->hoisted[k].letter == letter &&
          !temporaries_.count(-2 - static_cast<int>(k)))
        key = -2 - static_cast<int>(k);
    if (key == INT_MIN) {
      Hoisted h;
      h.letter = letter;
      h.tagnum = tag;
      h.address = G__allocblock(h.size(), G__BLOCK_VARIABLE);
      if (!h.address) return INT_MIN;
      code_->hoisted.push_back(h);
      key = -2 - static_cast<int>(code_->hoisted.size() - 1);
    }
  }
  temporaries_.insert(key);
  return key;
}

// Pushes the address of a temporary.
void ExprCompiler::pushTemporary(int key) {
  if (key >= 0) {
    emit(LDFA, key);
    return;
  }
  Var v;
  v.address = code_->hoisted[static_cast<size_t>(-2 - key)].address;
  v.anchor = key;
  emit(PUSHK, v.address);
  relocate(v);
}

// A call of a global function with scalar arguments: the arguments are converted to
// the parameters' types and the machine calls the function's compiled code (or the
// interpreter when it has none). The value has the declared result's type; 'y' void.
bool ExprCompiler::call(const std::string& name, int* type) {
  // Find the arguments first: their conversions depend on the function chosen.
  std::vector<size_t> starts;
  if (!arguments(p_, &starts)) return false;
  const int argc = static_cast<int>(starts.size()) - 1;
  G__functable* table = nullptr;
  int index = 0;
  if (!findGlobalFunction(name, argc, &table, &index)) return false;
  // A function that does not compile is run by the interpreter, which reports what fails
  // in it: the code holding the call then runs compiled only while errors end the run.
  const bool interpreted = !functionCallable(table, index);
  if ((table->rettype[index] == 'u') != (structResult_ >= 0) ||
      (structResult_ >= 0 && table->rettagnum[index] != structResult_))
    return false;
  structResult_ = -1;  // not for the arguments
  // A pointer to a function is a value only where one is passed or kept (functionArgument).
  const bool wantsFunction = functionResult_;
  functionResult_ = false;
  if (functionPointerResult(table, index) != wantsFunction) return false;
  const int fixed = table->paramcount[index];
  std::vector<int> extras;
  for (int a = 0; a < argc; ++a) {
    int at = 0;
    if (a >= fixed) {
      // An argument past the parameters of a function ending in "...": a scalar promoted
      // as C promotes it (to int or double), or a pointer, which the callee reads with
      // va_arg.
      if (!expr(&at)) return false;
      if (isPointer(at)) {
        if (isRowPointer(at)) return false;
      } else if (at == 'd' || at == 'f') {
        if (!convertTo(at, 'd')) return false;
        at = 'd';
      } else if (at != 'i' && at != 'h' && at != 'l' && at != 'k') {
        return false;
      }
      extras.push_back(at);
      if (!take(a + 1 < argc ? "," : ")")) return false;
      continue;
    }
    const int pt = paramPointerType(table, index, a);
    if (structureParam(table, index, a)) {
      // A structure by value: its address, which the callee copies from. A structure a
      // call returned is where every call returns one: when a later argument may call,
      // it is copied first into storage of its own.
      const int tag = table->paramtagnum[index][a];
      const size_t from = starts[static_cast<size_t>(a)], next = starts[static_cast<size_t>(a) + 1];
      const bool kept = mayCall(from, next) && mayCall(next, starts.back());
      const int temp = kept ? temporary(tag) : 0;
      if (temp == INT_MIN) return false;
      if (kept) pushTemporary(temp);
      if (!wholeStructure(tag)) return false;
      if (kept) {
        emit(MOVE, G__classes.size[tag]);
        pushTemporary(temp);
      }
    } else if (table->paramtype[index][a] == 'Q') {
      if (!functionArgument(",)")) return false;
    } else if (!expr(&at) || !convertToSlot(at, table->paramtype[index][a], pt)) {
      return false;
    }
    if (!take(a + 1 < argc ? "," : ")")) return false;
  }
  if (argc == 0 && !take(")")) return false;
  Callee callee;
  callee.table = table;
  callee.index = index;
  callee.argc = argc;
  callee.interpreted = interpreted;
  callee.extras = std::move(extras);
  code_->callees.push_back(callee);
  emit(CALL, static_cast<long>(code_->callees.size() - 1), argc);
  const int r = table->rettype[index];
  const int rp = resultPointerType(table, index);
  *type = r == 'y' ? 'y' : wantsFunction ? 'l' : rp ? rp : loadType(r);
  return true;
}

// vprintf(format, ap), vfprintf(stream, format, ap), vsprintf(buffer, format, ap) and
// vsnprintf(buffer, size, format, ap) in a function ending in "...", the input past the '(':
// the arguments before the va_list computed, the call made as the interpreter makes it with
// the arguments the list designates (VAFMT).
bool ExprCompiler::formatWithList(const std::string& name, int* type) {
  std::vector<size_t> starts;
  if (!arguments(p_, &starts)) return false;
  const size_t fixed = name == "vprintf" ? 1 : name == "vsnprintf" ? 3 : 2;
  if (starts.size() != fixed + 2) return false;
  Code::VaFormat f;
  f.name = name;
  for (size_t a = 0; a < fixed; ++a) {
    int at = 0;
    const size_t start = p_;
    const Emitted mark = emitted();
    if (expr(&at) && !isRowPointer(at)) {
      if (isPointer(at) && pointerTarget(at) == 'e') at = 'E';
      else if (at == 'd') return false;
    } else {
      // A stream the program names (stdout, stderr).
      p_ = start;
      rewind(mark);
      blanks();
      size_t e = p_;
      while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
      Var v;
      if (a != 0 || name != "vfprintf" || !streamVariable(std::string(t_ + p_, e - p_), &v)) return false;
      p_ = e;
      if (!load(v)) return false;
      at = 'E';
    }
    if ((name == "vfprintf" && a == 0) != (at == 'E')) return false;
    f.types.push_back(at);
    if (!take(",")) return false;
  }
  blanks();
  size_t e = p_;
  while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
  const int list = e > p_ ? code_->scope->find(std::string(t_ + p_, e - p_)) : -1;
  if (list < 0 || !code_->scope->valists.count(list)) return false;
  p_ = e;
  if (!take(")")) return false;
  f.list = list;
  code_->vaformats.push_back(f);
  emit(VAFMT, static_cast<long>(code_->vaformats.size() - 1), static_cast<long>(fixed));
  *type = 'i';
  return true;
}

// An argument for a parameter that points to a function: the name of a function, the
// script's or the library's (its value as the interpreter gives it), a pointer to a
// function held in a variable, an element of an array of them or a parameter, a call of a
// script function returning one, a null pointer, or a choice between such arguments
// (c ? add : sub). A call made through it calls what it designates as the interpreter
// would. ends: the characters that may follow the argument (the text's end may always).
// False, with nothing emitted, for anything else.
bool ExprCompiler::functionArgument(const char* ends) {
  const size_t start = p_;
  const Emitted mark = emitted();
  auto argumentEnds = [&] {
    blanks();
    return std::strchr(ends, t_[p_]) != nullptr;  // the text's end too
  };
  blanks();
  const bool address = take("&");
  blanks();
  size_t e = p_;
  while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
  const std::string name(t_ + p_, e - p_);
  const int local = code_->scope ? code_->scope->find(name) : -1;
  int index = 0;
  if (local >= 0 || G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index)) {
    Var v;
    // A local pointer to a function is read from its slot; a member of a local structure
    // (c.ops[k].fn) is reached as an access that ends on a pointer to a function.
    const bool pointerLocal = local >= 0 && code_->scope->signatures.count(local);
    const int signature = signature_;
    signature_ = -1;
    functionPointer_ = true;
    const bool found = !address && (pointerLocal ? resolve(name, &v)
                                                 : lvalueAddress(&v) && !v.rvalue && (local < 0 || signature_ >= 0));
    functionPointer_ = false;
    signature_ = signature;
    if (pointerLocal) {
      p_ = e;
      v.letter = 'l';
    }
    if (found && v.letter == 'l' && load(v) && argumentEnds()) return true;
  } else if (!name.empty() && (p_ = e, argumentEnds())) {
    int found = 0;
    const G__value f = G__functionaddressvalue(name.c_str(), &found);
    if (found && f.obj.i) {
      emit(PUSHK, f.obj.i);
      return true;
    }
  }
  rewind(mark);
  p_ = e;
  blanks();
  if (local < 0 && !address && !name.empty() && t_[p_] == '(' && !libraryCallable(name)) {
    // A call of a function returning a pointer to a function (pick(k)): its value.
    ++p_;
    int type = 0;
    functionResult_ = true;
    const bool called = call(name, &type);
    functionResult_ = false;
    if (called && argumentEnds()) return true;
    rewind(mark);
  }
  p_ = start;
  int type = 0;
  if (!logicalOr(&type) || type == 'y') {
    rewind(mark);
    p_ = start;
    return false;
  }
  // A null pointer (0, NULL).
  if ((nullConstant(type) || (isPointer(type) && code_->insns.back().op == PUSHK && code_->insns.back().a == 0)) &&
      argumentEnds())
    return true;
  if (takeOp("?", "") && choice(type, [&](const char* to) { return functionArgument(to); }, ends)) return true;
  rewind(mark);
  p_ = start;
  return false;
}

bool ExprCompiler::functionValue() { return functionArgument(""); }

// A call through a pointer to a function whose parameters and result are scalars or
// pointers compiled code knows (see signatureLetters), held in a global variable, an
// element of a global array of them, or a parameter or local of the function compiled
// whole: "fp(args)", "table[i](args)". The pointer is read first, then the arguments, as
// the interpreter reads them. False, with nothing emitted, for any other text.
bool ExprCompiler::pointerCall(int* type) {
  const size_t start = p_;
  const size_t mark = code_->insns.size();
  size_t e = p_;
  while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
  const std::string name(t_ + p_, e - p_);
  const bool direct = t_[e + std::strspn(t_ + e, " \t")] == '(';
  const int local = code_->scope ? code_->scope->find(name) : -1;
  // A member reached from the name: ops[k].fn(args), p->fn(args).
  const size_t end = accessEnd(start);
  const bool member = !direct && t_[end + std::strspn(t_ + end, " \t")] == '(' &&
                      std::string(t_ + e, end - e).find_first_of(".-") != std::string::npos;
  Var v;
  signature_ = -1;
  bool ok = false;
  if (member) {
    functionPointer_ = true;
    ok = lvalueAddress(&v) && !v.rvalue && v.letter == 'l' && !v.ptype && (blanks(), p_ == end + std::strspn(t_ + end, " \t"));
    functionPointer_ = false;
  } else if (local >= 0) {
    const auto signature = code_->scope->signatures.find(local);
    if (!direct || signature == code_->scope->signatures.end()) return false;
    p_ = e;
    ok = resolve(name, &v);
    signature_ = signature->second;
    v.letter = 'l';
  } else {
    int found = 0;
    G__vartable* table = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &found);
    if (!table || found < 0 || found >= G__MEMDEPTH || table->type[found] != 'Q' || local != -1) return false;
    functionPointer_ = true;
    if (direct) p_ = e;
    ok = direct ? resolve(name, &v) && v.dims.empty() : lvalueAddress(&v) && !v.rvalue;
    functionPointer_ = false;
  }
  std::vector<int> params, ptypes;
  int result = 0, resultptype = 0;
  if (ok && signature_ >= 0 && signatureLetters(signature_, &params, &result, &ptypes, &resultptype) && load(v) &&
      take("(")) {
    const int argc = static_cast<int>(params.size());
    for (int a = 0; ok && a < argc; ++a) {
      int at = 0;
      ok = expr(&at) && convertToSlot(at, params[static_cast<size_t>(a)], ptypes[static_cast<size_t>(a)]) &&
           take(a + 1 < argc ? "," : ")");
    }
    if (ok && (argc > 0 || take(")"))) {
      Callee callee;
      callee.pointer = true;
      if (direct) callee.name = name;
      callee.argc = argc;
      callee.params = params;
      callee.ptypes = ptypes;
      callee.result = result;
      callee.resultptype = resultptype;
      code_->callees.push_back(callee);
      emit(CALL, static_cast<long>(code_->callees.size() - 1), argc + 1);
      *type = result == 'y' ? 'y' : resultptype ? resultptype : loadType(result);
      return true;
    }
  }
  p_ = start;
  code_->insns.resize(mark);
  return false;
}

// The storage letters of the parameters and result of a pointer to a function's
// signature ("int (*)(int,double)"); false when one is not a scalar (or void). A parameter
// or the result may also point to a scalar, to void ("const void*") or to a structure
// compiled code reaches ("const struct rec*", or a typedef of one): its letter is the
// pointer's (upper case), and ptypes and resultptype, when given, hold its static type (0
// for a scalar). The parameters may be named, as the signature was written.
bool ExprCompiler::signatureLetters(int typenum, std::vector<int>* params, int* result, std::vector<int>* ptypes,
                                    int* resultptype) {
  typenum = G__signaturetypedef(typenum);
  if (typenum < 0 || typenum >= G__typedefs.alltype || !G__typedefs.name[typenum]) return false;
  const std::string text = G__typedefs.name[typenum];
  const size_t star = text.find(" (*)(");
  if (star == std::string::npos || text.back() != ')') return false;
  // The letter of a type, and its static type when it points to a scalar, to void or to a
  // structure.
  // named: a parameter, whose name may follow its type ("const struct rec *a", "int n").
  auto letterOf = [](const std::string& type, bool named, int* ptype) {
    std::vector<std::string> words;
    int stars = 0;
    bool constant = false, hasname = false;
    for (size_t k = 0; k < type.size();) {
      if (type[k] == ' ') {
        ++k;
        continue;
      }
      if (type[k] == '*' && stars == 0 && !hasname) {
        ++stars;
        ++k;
        continue;
      }
      size_t w = k;
      while (w < type.size() && identChar(static_cast<unsigned char>(type[w]))) ++w;
      if (w == k) return 0;  // '&', '[', a second '*'
      const std::string word = type.substr(k, w - k);
      if (stars || hasname) {
        // Past the star, only the parameter's name (a const there, the pointer's own, is
        // left to the interpreter).
        if (!named || hasname || word == "const") return 0;
        hasname = true;
      } else if (word == "const") {
        constant = true;
      } else {
        words.push_back(word);
      }
      k = w;
    }
    // A name after the type words: a word that is no type word, after a type ("int n",
    // "Rec r"; not "struct rec").
    static const char* const typeWords[] = {"int", "long", "short", "char", "unsigned", "signed",
                                            "double", "float", "bool", "void"};
    if (named && !stars && words.size() >= 2 && words[words.size() - 2] != "struct" &&
        words[words.size() - 2] != "union" && words[words.size() - 2] != "enum" &&
        std::none_of(std::begin(typeWords), std::end(typeWords), [&](const char* t) { return words.back() == t; }))
      words.pop_back();
    const bool isvoid = words.size() == 1 && words[0] == "void";
    *ptype = 0;
    // A structure: "struct rec", a typedef of one, or the tag's name alone as the
    // interpreter writes a result's type.
    int tag = -1;
    if (words.size() == 2 && (words[0] == "struct" || words[0] == "union")) {
      tag = G__lookuptagname(words[1].c_str(), 1);
      if (!plainStructure(tag)) return 0;
    } else if (words.size() == 1 && !isvoid && !scalarTypeLetter(words)) {
      const int n = compiledTypedef(words[0]);
      tag = n >= 0 ? G__typedefs.tagnum[n] : G__search_typename_exact(words[0].c_str(), -1) < 0 ? G__lookuptagname(words[0].c_str(), 1) : -1;
      if (!plainStructure(tag)) return 0;
    }
    if (!stars) return constant || tag >= 0 ? 0 : isvoid ? static_cast<int>('y') : scalarTypeLetter(words);
    const int target = tag >= 0 ? 'u' : isvoid ? 'y' : scalarTypeLetter(words);
    if (!target) return 0;
    *ptype = pointerTypeOf(std::toupper(target), tag, 0, -1);
    if (!*ptype) return 0;
    if (constant) *ptype |= kConstTarget;
    return std::toupper(target);
  };
  int ptype = 0;
  *result = letterOf(text.substr(0, star), false, &ptype);
  if (!*result) return false;
  if (resultptype) *resultptype = ptype;
  const std::string list = text.substr(star + 5, text.size() - star - 6);
  params->clear();
  if (ptypes) ptypes->clear();
  if (list.find_first_not_of(' ') == std::string::npos || letterOf(list, false, &ptype) == 'y') return true;
  for (size_t k = 0; k <= list.size();) {
    size_t comma = list.find(',', k);
    if (comma == std::string::npos) comma = list.size();
    const int letter = letterOf(list.substr(k, comma - k), true, &ptype);
    if (!letter || letter == 'y') return false;
    params->push_back(letter);
    if (ptypes) ptypes->push_back(ptype);
    k = comma + 1;
  }
  return params->size() <= 16;
}

const ExprCompiler::TextFunction* ExprCompiler::textFunction(const std::string& name, size_t argc) {
  static const TextFunction functions[] = {
      {"strlen", 1, 'h', {0}, -1, false, [](const Slot* v) { return asUnsigned(std::strlen(text(v[0]))); }},
      {"strcmp", 2, 'i', {0, 1}, -1, false, [](const Slot* v) { return asInt(std::strcmp(text(v[0]), text(v[1]))); }},
      {"strchr", 2, 'C', {0}, -1, false, [](const Slot* v) { return slot(std::strchr(text(v[0]), static_cast<int>(v[1].i))); }},
      {"strncmp", 3, 'i', {0, 1}, -1, false,
       [](const Slot* v) { return asInt(std::strncmp(text(v[0]), text(v[1]), static_cast<size_t>(v[2].i))); }},
      {"strrchr", 2, 'C', {0}, -1, false, [](const Slot* v) { return slot(std::strrchr(text(v[0]), static_cast<int>(v[1].i))); }},
      {"strstr", 2, 'C', {0, 1}, -1, false, [](const Slot* v) { return slot(std::strstr(text(v[0]), text(v[1]))); }},
      {"strpbrk", 2, 'C', {0, 1}, -1, false, [](const Slot* v) { return slot(std::strpbrk(text(v[0]), text(v[1]))); }},
      {"strspn", 2, 'h', {0, 1}, -1, false, [](const Slot* v) { return asUnsigned(std::strspn(text(v[0]), text(v[1]))); }},
      {"strcspn", 2, 'h', {0, 1}, -1, false, [](const Slot* v) { return asUnsigned(std::strcspn(text(v[0]), text(v[1]))); }},
      {"atoi", 1, 'i', {0}, -1, false, [](const Slot* v) { return asInt(std::atoi(text(v[0]))); }},
      {"atol", 1, 'l', {0}, -1, false, [](const Slot* v) { return slot(std::atol(text(v[0]))); }},
      {"atof", 1, 'd', {0}, -1, false, [](const Slot* v) {
         Slot s;
         s.d = std::atof(text(v[0]));
         return s;
       }},
      // Numbers read with no end pointer (the machine makes these only when it is null and
      // the base one the function takes: see numberCall).
      {"strtol", 3, 'l', {0}, -1, false,
       [](const Slot* v) { return slot(std::strtol(text(v[0]), nullptr, static_cast<int>(v[2].i))); }},
      {"strtoul", 3, 'k', {0}, -1, false,
       [](const Slot* v) { return slot(static_cast<long>(std::strtoul(text(v[0]), nullptr, static_cast<int>(v[2].i)))); }},
      {"strtod", 2, 'd', {0}, -1, false, [](const Slot* v) {
         Slot s;
         s.d = std::strtod(text(v[0]), nullptr);
         return s;
       }},
      // Character classes take EOF and the values of unsigned char; any other value is
      // in no class and is not converted, as the library table has it.
      {"isalnum", 1, 'i', {}, -1, false, [](const Slot* v) { return asInt(inClass(v[0].i) ? std::isalnum(static_cast<int>(v[0].i)) : 0); }},
      {"isalpha", 1, 'i', {}, -1, false, [](const Slot* v) { return asInt(inClass(v[0].i) ? std::isalpha(static_cast<int>(v[0].i)) : 0); }},
      {"isdigit", 1, 'i', {}, -1, false, [](const Slot* v) { return asInt(inClass(v[0].i) ? std::isdigit(static_cast<int>(v[0].i)) : 0); }},
      {"islower", 1, 'i', {}, -1, false, [](const Slot* v) { return asInt(inClass(v[0].i) ? std::islower(static_cast<int>(v[0].i)) : 0); }},
      {"isupper", 1, 'i', {}, -1, false, [](const Slot* v) { return asInt(inClass(v[0].i) ? std::isupper(static_cast<int>(v[0].i)) : 0); }},
      {"isspace", 1, 'i', {}, -1, false, [](const Slot* v) { return asInt(inClass(v[0].i) ? std::isspace(static_cast<int>(v[0].i)) : 0); }},
      {"ispunct", 1, 'i', {}, -1, false, [](const Slot* v) { return asInt(inClass(v[0].i) ? std::ispunct(static_cast<int>(v[0].i)) : 0); }},
      {"tolower", 1, 'i', {}, -1, false, [](const Slot* v) { return asInt(inClass(v[0].i) ? std::tolower(static_cast<int>(v[0].i)) : v[0].i); }},
      {"toupper", 1, 'i', {}, -1, false, [](const Slot* v) { return asInt(inClass(v[0].i) ? std::toupper(static_cast<int>(v[0].i)) : v[0].i); }},
  };
  for (const TextFunction& f : functions)
    if (name == f.name && argc == f.argc) return &f;
  return nullptr;
}

// The library functions a loop may call directly: those of the library table and the
// formatted output, when no function of the script takes the name.
namespace {

// The functions of the scanf family, which store what they read through their pointers,
// checked by their own call.
bool scanning(const std::string& name) { return name == "sscanf" || name == "fscanf" || name == "scanf"; }

// The formatted writers, whose value is the count of characters written, as sprintf's.
bool printing(const std::string& name) { return name == "sprintf" || name == "printf" || name == "fprintf"; }

// The sorts given a comparison function, built-ins the call makes as interpreted (the
// comparison entered as the interpreter enters it); their checks are their own.
bool sorting(const std::string& name) { return name == "qsort" || name == "bsearch"; }

}  // namespace

bool ExprCompiler::libraryCallable(const std::string& name) {
  // exit ends the run and a failed assert reports it: the machine stops after either call.
  if (!G__clibraryhas(name.c_str()) && name != "sprintf" && name != "printf" && name != "fprintf" && name != "putchar" &&
      name != "exit" && name != "assert" && !scanning(name) && !sorting(name))
    return false;
  if (G__searchfunctemplate(name.c_str())) return false;
  for (G__functable* b = &G__globalfuncs; b; b = b->next)
    for (int k = 0; k < b->funccount; ++k)
      if (b->name[k] && name == b->name[k]) return false;
  return true;
}

namespace {

// The library functions returning a text that return their first argument (or null): the
// code reaches what it points at as it reaches the argument.
// Also strtok, whose value lies in the text it was given or in the one it holds from an
// earlier call: its own call checks that one again, as interpreted.
bool returnsArgument(const std::string& name) {
  return name == "fgets" || name == "strcpy" || name == "strncpy" || name == "strcat" || name == "strncat" ||
         name == "strtok";
}

// Whether a call of strtol, strtoul or strtod passes a char* text, its end pointer computed
// as a char* or an int (a null pointer, as the machine makes these), its base an integer.
bool readsNumber(const LibCall& lc) {
  const LibArg& text = lc.args[0];
  if ((text.constant ? text.value.type : text.letter) != 'C' || text.reftype) return false;
  const LibArg& end = lc.args[1];
  if (end.constant || end.reftype || (end.letter != 'C' && end.letter != 'i')) return false;
  return lc.args.size() == 2 || (!lc.args[2].constant && std::strchr("cbsrihlk", lc.args[2].letter));
}

}  // namespace

bool ExprCompiler::streamVariable(const std::string& name, Var* v) {
  int index = 0;
  const G__vartable* table = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index);
  if (!table || index < 0 || index >= G__MEMDEPTH || table->type[index] != 'E') return false;
  stream_ = true;
  const bool found = resolve(name, v);
  stream_ = false;
  return found && v->dims.empty() && v->slot < 0;
}

bool ExprCompiler::libcall(const std::string& name, bool dropped, int* type) {
  // The argument texts, split at the commas outside parentheses and literals.
  std::vector<std::string> texts;
  std::vector<size_t> starts;
  {
    if (!arguments(p_, &starts)) return false;
    const size_t k = starts.back();
    for (size_t a = 0; a + 1 < starts.size(); ++a)
      texts.emplace_back(t_ + starts[a], (a + 2 < starts.size() ? starts[a + 1] - 1 : k) - starts[a]);
    const size_t after = k + 1;
    size_t q = after;
    while (t_[q] == ' ' || t_[q] == '\t') ++q;
    if (t_[q]) dropped = false;
    p_ = after;
  }
  LibCall lc;
  lc.name = name;
  lc.hash = G__namehash(name.c_str());
  if ((name == "malloc" || name == "free") && texts.size() == 1) lc.heap = name[0];
  else if (name == "calloc" && texts.size() == 2) lc.heap = 'c';
  lc.valueused = !dropped;
  if (lc.valueused) {
    if (const TextFunction* f = textFunction(name, texts.size())) {
      lc.result = f->result;
      lc.texts = f->texts;
      lc.nulltext = f->nulltext;
      lc.keepsstate = f->keepsstate;
      lc.direct = f->direct;
    } else if ((name == "malloc" && texts.size() == 1) || (name == "calloc" && texts.size() == 2))
      lc.result = 'Y', lc.allocates = true;
    else if ((name == "realloc" && texts.size() == 2) || (name == "bsearch" && texts.size() == 5))
      lc.result = 'Y', lc.checksitself = true;  // reports a pointer it cannot move itself, or checks its own
    else if (const int pure = G__clibrarypureresult(name.c_str(), static_cast<int>(texts.size()))) lc.result = pure;
    else if (const int result = printing(name) || scanning(name) ? 'i' : G__clibraryresult(name.c_str(), static_cast<int>(texts.size()));
             scalarLetter(result) || (result == 'C' && returnsArgument(name)) || result == 'E')
      lc.result = result, lc.checksitself = true;  // 'E': a stream opened (fopen, tmpfile), or null
    else return false;
  }
  std::vector<Reloc> argrelocs;  // their call's index is known once it is stored
  for (size_t a = 0; a < texts.size(); ++a) {
    const std::string& text = texts[a];
    size_t b = 0;
    while (b < text.size() && text[b] == ' ') ++b;
    size_t e = text.size();
    while (e > b && text[e - 1] == ' ') --e;
    const std::string arg = text.substr(b, e - b);
    if (arg.empty()) return false;
    LibArg la;
    Var v;
    int index = 0, found = 0;
    const bool plain = identStart(static_cast<unsigned char>(arg[0])) &&
                      std::all_of(arg.begin(), arg.end(), [](char c) { return identChar(static_cast<unsigned char>(c)); });
    if (arg[0] == '"' || (plain && resolve(arg, &v) && !v.dims.empty() && v.slot < 0 && v.anchor >= -1)) {
      // A literal or an array: its value is the one the interpreter gives, once (an array
      // of the loop's own, which the interpreter does not know yet, is computed).
      if (arg[0] == '"' && arg.back() != '"') return false;
      const int skip = G__skipexec;
      G__skipexec = 0;
      la.value = G__getexpr(arg.c_str());
      G__skipexec = skip;
      if (!std::isupper(la.value.type) || !la.value.obj.i || (arg[0] == '"' && la.value.type != 'C')) return false;
      la.constant = true;
      if (arg[0] != '"' && v.anchor >= 0)
        argrelocs.push_back(Reloc{0, static_cast<int>(a), false, v.anchor, la.value.obj.i - v.address});
    } else if (plain && sorting(name) && a + 1 == texts.size() && !(code_->scope && code_->scope->find(arg) != -1) &&
               !G__searchvariable(arg.c_str(), G__namehash(arg.c_str()), &index)) {
      // The comparison function named: its value as the interpreter gives it.
      la.value = G__functionaddressvalue(arg.c_str(), &found);
      if (!found || !la.value.obj.i) return false;
      la.constant = true;
    } else if (plain && !(code_->scope && code_->scope->find(arg) != -1) && streamVariable(arg, &v)) {
      // A stream variable (stdin, a FILE* of the script): its value, passed as a stream.
      if (!load(v)) return false;
      la.letter = 'E';
      la.ref = v.address;
      if (v.anchor != -1) argrelocs.push_back(Reloc{0, static_cast<int>(a), true, v.anchor, 0});
      ++lc.computed;
    } else {
      ExprCompiler sub(code_, arg.c_str());
      sub.declaring(declaringName_, declaringLetter_, declaringPtype_);
      int at = 0;
      const Emitted mark = emitted();
      if (!sub.expr(&at) || !sub.atEnd() || at == 'y') {
        absorb(sub, starts[a] + b);
        // The comparison function of a sort given otherwise than by its name (pick(k), a
        // choice between functions): its value, which the sort checks as interpreted.
        rewind(mark);
        ExprCompiler comparison(code_, arg.c_str());
        if (!sorting(name) || a + 1 != texts.size() || !comparison.functionValue()) return false;
        la.letter = 'Q';
        ++lc.computed;
        lc.args.push_back(la);
        continue;
      }
      if (isRowPointer(at)) {
        // Rows of an array (memcpy(g, m, sizeof g)): passed as the address of their first
        // element, as the interpreter passes the array.
        const int element = G__typedefs.type[pointerTag(at)], tag = G__typedefs.tagnum[pointerTag(at)];
        if (!scalarLetter(element) && element != 'u') return false;
        at = pointerType(element, element == 'u' ? tag : -1, 1);
      }
      if (isPointer(at)) {
        // A pointer goes as the interpreter's pointer of its letter (an address); a pointer
        // to pointers to scalars (strtol's &end) as the tables keep its level.
        const int target = pointerTarget(at), level = pointerLevel(at);
        if (level != 1 && scalarLetter(target)) la.reftype = level;
        at = level != 1 && !scalarLetter(target) ? 'Y' : std::toupper(target);
      }
      la.letter = at;
      if (plain && resolve(arg, &v) && v.dims.empty() && v.slot < 0) {
        la.letter = v.letter;  // a plain variable keeps its own type, as interpreted
        la.ref = v.address;
        if (v.anchor != -1) argrelocs.push_back(Reloc{0, static_cast<int>(a), true, v.anchor, 0});
      }
      ++lc.computed;
    }
    lc.args.push_back(la);
  }
  if (lc.valueused && (name == "strtol" || name == "strtoul" || name == "strtod") && lc.direct && !readsNumber(lc)) {
    // Another text, end pointer or base: the call checks them itself, as interpreted.
    lc.texts.clear();
    lc.direct = nullptr;
    lc.checksitself = true;
  }
  for (int t : lc.texts) {
    // A text argument of another type is refused by the function's own checks.
    const LibArg& la = lc.args[static_cast<size_t>(t)];
    const int letter = la.constant ? la.value.type : la.letter;
    if (letter != 'C' && letter != (t == lc.nulltext ? 'i' : 'Y')) return false;
  }
  for (const LibArg& la : lc.args)
    if (G__isfloatingletter(la.letter)) lc.direct = nullptr;  // the machine passes integers and addresses
  if (lc.valueused && lc.result == 'd' && lc.computed == static_cast<int>(lc.args.size())) {
    lc.math = G__clibrarymath(name.c_str(), lc.computed);
    for (const LibArg& la : lc.args)
      if (!(la.letter && std::strchr("dfcbgsrihl", la.letter))) lc.math = G__mathroutine{};
  }
  shapeCall(&lc);
  lc.param = std::make_shared<G__param>();
  lc.param->paran = static_cast<int>(lc.args.size());
  for (size_t a = 0; a < texts.size() && a < static_cast<size_t>(G__MAXFUNCPARA); ++a)
    std::snprintf(lc.param->parameter[a], G__ONELINE, "%s", texts[a].c_str());
  code_->libcalls.push_back(lc);
  for (Reloc& r : argrelocs) {
    r.at = static_cast<int>(code_->libcalls.size() - 1);
    code_->relocs.push_back(r);
  }
  // An assertion that holds costs a test: the library's routine is called only to report one
  // that fails, with the call's text.
  int holds = -1;
  if (name == "assert" && lc.computed == 1 && lc.args.size() == 1 && !G__isfloatingletter(lc.args[0].letter)) {
    emit(DUP);
    holds = here();
    emit(JNZ, 0);
  }
  emit(LIBCALL, static_cast<long>(code_->libcalls.size() - 1));
  if (holds >= 0) code_->insns[static_cast<size_t>(holds)].a = here();
  *type = lc.allocates || lc.result == 'Y' ? pointerType('y', -1, 1)
          : lc.result == 'C' ? pointerType('c', -1, 1)
          : lc.result == 'E' ? pointerType('e', -1, 1)
          : lc.valueused ? loadType(lc.result) : 'i';
  return true;
}

bool ExprCompiler::number(int* type) {
  const char* s = t_ + p_;
  size_t e = 0;
  while (identChar(static_cast<unsigned char>(s[e])) || s[e] == '.') ++e;
  const std::string tok(s, e);
  const bool hex = tok.size() > 1 && tok[0] == '0' && (tok[1] == 'x' || tok[1] == 'X');
  // A floating constant: digits with a point or an exponent (1.5, 2e-9, .5E+3). A float one
  // (1.5f) holds the float nearest to the double read; long double is left to the
  // interpreter.
  char* fend = nullptr;
  if (!hex) std::strtod(s, &fend);
  const std::string ftok = hex ? std::string() : std::string(s, static_cast<size_t>(fend - s));
  if (ftok.find_first_of(".eE") != std::string::npos) {
    const bool single = *fend == 'f' || *fend == 'F';
    const char* after = single ? fend + 1 : fend;
    if (identChar(static_cast<unsigned char>(*after)) || *after == '.') return false;
    const double d = std::strtod(ftok.c_str(), nullptr);
    const double value = single ? static_cast<float>(d) : d;
    long bits;
    std::memcpy(&bits, &value, sizeof bits);
    emit(PUSHD, bits);
    *type = single ? 'f' : 'd';
    e = ftok.size() + (single ? 1 : 0);
  } else {
    char* end = nullptr;
    errno = 0;
    const unsigned long u = std::strtoul(tok.c_str(), &end, 0);
    if (errno) return false;
    // The type C gives the constant: the first of int, long (and for an octal or hex one
    // their unsigned forms) that holds it, narrowed by its suffix u, l, ll or both. long
    // long has long's width and unsigned long long unsigned long's, as the interpreter
    // holds them. A decimal constant past LONG_MAX has no signed type: left to the
    // interpreter.
    std::string suffix(end);
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (suffix == "ll") suffix = "l";
    else if (suffix == "ull" || suffix == "llu" || suffix == "lu") suffix = "ul";
    const bool decimal = tok[0] != '0';
    const bool wide = suffix == "l" || suffix == "ul";
    const bool unsignedonly = suffix == "u" || suffix == "ul";
    int letter = 0;
    if (!wide && !unsignedonly && u <= static_cast<unsigned long>(INT_MAX)) letter = 'i';
    else if (!wide && (!decimal || unsignedonly) && u <= static_cast<unsigned long>(UINT_MAX)) letter = 'h';
    else if (!unsignedonly && u <= static_cast<unsigned long>(LONG_MAX)) letter = 'l';
    else if (!decimal || unsignedonly) letter = 'k';
    if (!letter || (!suffix.empty() && suffix != "u" && suffix != "l" && suffix != "ul")) return false;
    emit(PUSHK, static_cast<long>(u));
    *type = letter;
  }
  p_ += e;
  return true;
}

// A string literal (adjacent ones joined): the address of its constant, as the
// interpreter gives it, read once while compiling.
bool ExprCompiler::literal(int* type) {
  size_t e = p_;
  for (;;) {
    for (++e; t_[e] && t_[e] != '"'; ++e)
      if (t_[e] == '\\' && t_[e + 1]) ++e;
    if (!t_[e]) return false;
    size_t n = ++e;
    while (t_[n] == ' ' || t_[n] == '\t') ++n;
    if (t_[n] != '"') break;
    e = n;
  }
  const std::string text(t_ + p_, e - p_);
  const int skip = G__skipexec;
  G__skipexec = 0;
  const G__value v = G__getexpr(text.c_str());
  G__skipexec = skip;
  if (v.type != 'C' || !v.obj.i) return false;
  emit(PUSHK, v.obj.i);
  *type = pointerType('c', -1, 1);
  p_ = e;
  return pointedAt(type);
}

// A pointer value just computed (a call's result, a literal), reached through -> or []:
// what it points at. Any other pointer or value stays as it is.
bool ExprCompiler::pointedAt(int* type) {
  size_t n = p_;
  while (t_[n] == ' ' || t_[n] == '\t') ++n;
  if (!isPointer(*type) || !(t_[n] == '[' || (t_[n] == '-' && t_[n + 1] == '>'))) return true;
  Var v;
  v.ptype = *type;
  v.letter = 'L';
  v.rvalue = true;
  if (!postfixes(&v) || v.rvalue || !load(v)) return false;
  *type = typeOf(v);
  return true;
}

bool ExprCompiler::character(int* type) {
  long value = 0;
  size_t length = 0;
  if (!characterConstant(t_ + p_, &value, &length)) return false;
  emit(PUSHK, value);
  *type = 'i';
  p_ += length;
  return true;
}

// Converts two numbers on top of the stack, one of them floating, to their common type:
// double when one is a double, else float (an integer rounded to float, as the interpreter
// converts it); returns that letter. The right one is on top: the machine converts the
// left one in the slot below.
int ExprCompiler::floatingOperands(int lt, int rt) {
  const int letter = lt == 'd' || rt == 'd' ? 'd' : 'f';
  convert(rt, letter);
  if (!G__isfloatingletter(lt)) emit(lt == 'h' || lt == 'k' ? U2D : I2D, 1);  // operand 1: the slot below
  if (lt != letter && letter == 'f') emit(FRND, 1);
  return letter;
}

// The usual conversions of the interpreter for a binary arithmetic operator.
bool ExprCompiler::binary(int op, int lt, int rt, int* result, bool assign) {
  (void)assign;
  if (lt == 'y' || rt == 'y') return false;
  if (isPointer(lt) || isPointer(rt)) {
    // p + n, p - n (n scaled by the size pointed at) and p - q of one type.
    if (!isPointer(lt) || (op != ADD && op != SUB)) return false;
    const long size = pointeeSize(lt);
    if (size <= 0) return false;
    if (isPointer(rt)) {
      if (op != SUB || (rt & ~kConstTarget) != (lt & ~kConstTarget)) return false;
      emit(UNTAG, 1), emit(UNTAG, 0);
      emit(PDIFF, size);
      *result = 'l';
      return true;
    }
    if (rt != 'i' && rt != 'h' && rt != 'l' && rt != 'k') return false;
    // A pointer moved out of its block into another one is tagged (G__movepointer).
    emit(PMOVE, size, op == SUB ? 1 : 0);
    *result = lt;
    return true;
  }
  if (G__isfloatingletter(lt) || G__isfloatingletter(rt)) {
    int dop;
    switch (op) {
      case ADD: dop = DADD; break;
      case SUB: dop = DSUB; break;
      case MUL: dop = DMUL; break;
      case DIVS: dop = DDIV; break;
      default: return false;
    }
    // float with float or an integer computes in float: the double operation on operands
    // rounded to float, its result rounded too, gives the float operation's result.
    const int letter = floatingOperands(lt, rt);
    emit(dop);
    if (letter == 'f') emit(FRND);
    *result = letter;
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

bool ExprCompiler::compare(int op, int lt, int rt) {
  if (lt == 'y' || rt == 'y') return false;
  if (isPointer(lt) || isPointer(rt)) {
    // Pointers of one type (or a void pointer), or a pointer against the constant 0.
    const bool both = isPointer(lt) && isPointer(rt) && (pointerAssignable(lt, rt) || pointerAssignable(rt, lt));
    const bool null = isPointer(lt) && nullConstant(rt) && (op == EQ || op == NE);
    if (!both && !null) return false;
    // Two pointers compare as addresses, without the tag of one moved out of its block.
    if (both) emit(UNTAG, 1), emit(UNTAG, 0);
    emit(op == EQ || op == NE ? op : op - LT + ULT);
    return true;
  }
  if (G__isfloatingletter(lt) || G__isfloatingletter(rt)) {
    floatingOperands(lt, rt);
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

}  // namespace loopvm
