// Expression compiler, first half: statements and conditions, assignments and increments,
// variables and their members and elements (lvalues), loads and stores, and the operators
// by precedence down to the primary expressions.
#include "exec/loopvm/exprcompiler.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "frontend/reader.h"
#include "storage/arrayrows.h"
#include "storage/declare.h"
#include "storage/varaccess.h"
#include "storage/variables.h"

namespace loopvm {

// A statement: true when compiled. Nothing is emitted on failure.
bool ExprCompiler::statement() {
  const size_t mark = code_->insns.size();
  if (!statementBody() || !atEnd() || !storeDeferred(mark)) {
    code_->insns.resize(mark);
    return false;
  }
  return true;
}

// A condition leaving a long 0 or 1 on the stack.
bool ExprCompiler::condition() {
  const size_t mark = code_->insns.size();
  int type = 0;
  if (!expr(&type) || !atEnd() || type == 'y' || !storeDeferred(mark)) {
    code_->insns.resize(mark);
    return false;
  }
  truth(type);
  return true;
}

// What the code holds now, and the code taken back to it (what was emitted since dropped).
ExprCompiler::Emitted ExprCompiler::emitted() const {
  return Emitted{code_->insns.size(), code_->relocs.size(), code_->indexreports.size(), code_->callees.size(),
                 code_->libcalls.size()};
}

void ExprCompiler::rewind(const Emitted& to) {
  code_->insns.resize(to.insns);
  code_->relocs.resize(to.relocs);
  code_->indexreports.resize(to.reports);
  code_->callees.resize(to.calls);
  code_->libcalls.resize(to.libcalls);
}

void ExprCompiler::blanks() {
  while (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r') ++p_;
  if (p_ > furthest_) furthest_ = p_;
}

// The end of the construct starting at `at`: a name with the parentheses and brackets after
// it (a call, an element), a group in parentheses, a literal, or an operator.
size_t ExprCompiler::constructEnd(size_t at) const {
  const auto group = [&](size_t k) {
    int depth = 0;
    for (; t_[k]; ++k) {
      if (t_[k] == '"' || t_[k] == '\'') {
        const char q = t_[k];
        for (++k; t_[k] && t_[k] != q; ++k)
          if (t_[k] == '\\' && t_[k + 1]) ++k;
        if (!t_[k]) return k;
        continue;
      }
      if (t_[k] == '(' || t_[k] == '[') ++depth;
      else if ((t_[k] == ')' || t_[k] == ']') && --depth == 0) return k + 1;
    }
    return k;
  };
  size_t k = at;
  const unsigned char c = static_cast<unsigned char>(t_[k]);
  if (identStart(c)) {
    while (identChar(static_cast<unsigned char>(t_[k]))) ++k;
    for (;;) {
      size_t q = k;
      while (t_[q] == ' ' || t_[q] == '\t') ++q;
      if (t_[q] != '(' && t_[q] != '[') return k;
      k = group(q);
    }
  }
  if (c == '(' || c == '[' || c == '"' || c == '\'') {
    if (c == '"' || c == '\'') {
      for (++k; t_[k] && t_[k] != static_cast<char>(c); ++k)
        if (t_[k] == '\\' && t_[k + 1]) ++k;
      return t_[k] ? k + 1 : k;
    }
    return group(k);
  }
  if (std::isdigit(c)) {
    while (identChar(static_cast<unsigned char>(t_[k])) || t_[k] == '.') ++k;
    return k;
  }
  while (t_[k] && k < at + 3 && std::strchr("+-*/%<>=!&|^~?:,.", t_[k])) ++k;
  return k;
}

void ExprCompiler::absorb(const ExprCompiler& sub, size_t offset) {
  furthest_ = std::max(furthest_, sub.furthest_ + offset);
  if (!sub.why_.empty() && (why_.empty() || sub.whyFrom_ + offset >= whyTo_)) {
    why_ = sub.why_;
    whyFrom_ = sub.whyFrom_ + offset;
    whyTo_ = sub.whyTo_ + offset;
  }
}

bool ExprCompiler::because(size_t at, const std::string& why) {
  if (why_.empty() || at >= whyTo_) {
    whyFrom_ = at;
    whyTo_ = std::max(constructEnd(at), at);
    why_ = why;
  }
  return false;
}

std::string ExprCompiler::stopped() const {
  const size_t length = std::strlen(t_);
  const auto quoted = [&](size_t from, size_t to) {
    std::string s(t_ + from, std::min(to, length) - std::min(from, length));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return "« " + s + " »";
  };
  if (!why_.empty() && furthest_ <= whyTo_) return quoted(whyFrom_, whyTo_) + " : " + why_;
  if (furthest_ >= length) return quoted(0, length) + " : types de l'expression non compilés";
  return quoted(furthest_, std::max(constructEnd(furthest_), furthest_ + 1)) + " non compilé à cet endroit";
}

bool ExprCompiler::atEnd() {
  blanks();
  return t_[p_] == 0;
}

bool ExprCompiler::take(const char* s) {
  blanks();
  const size_t n = std::strlen(s);
  if (std::strncmp(t_ + p_, s, n) != 0) return false;
  p_ += n;
  return true;
}

// An operator that is not the start of a longer one ("<" but not "<<" or "<=").
bool ExprCompiler::takeOp(const char* s, const char* notfollowed) {
  blanks();
  const size_t n = std::strlen(s);
  if (std::strncmp(t_ + p_, s, n) != 0) return false;
  if (t_[p_ + n] && std::strchr(notfollowed, t_[p_ + n])) return false;
  p_ += n;
  return true;
}

// The value just compiled is the constant 0 (a null pointer).
bool ExprCompiler::nullConstant(int type) const {
  return type == 'i' && !code_->insns.empty() && code_->insns.back().op == PUSHK && code_->insns.back().a == 0;
}

// Whether the code just emitted is an int constant from 0 to INT_MAX.
bool ExprCompiler::smallConstant(int type) const {
  return type == 'i' && !code_->insns.empty() && code_->insns.back().op == PUSHK && code_->insns.back().a >= 0 &&
         code_->insns.back().a <= INT_MAX;
}

// Converts the top of the stack from one static type to another.
// A float is a double rounded to single precision: an integer becomes a float through the
// double, as the interpreter converts it.
void ExprCompiler::convert(int from, int to) {
  if (from == to) return;
  if (G__isfloatingletter(to)) {
    if (!G__isfloatingletter(from)) emit(from == 'h' || from == 'k' ? U2D : I2D);
    if (to == 'f') emit(FRND);
    return;
  }
  if (G__isfloatingletter(from)) emit(D2L);
  if (to == 'i') emit(WRAPI);
  else if (to == 'h') emit(WRAPH);
}

void ExprCompiler::truth(int type) {
  if (G__isfloatingletter(type)) emit(DNZ);
}

// The frame store that converts to a storage letter.
int ExprCompiler::frameStore(int letter) {
  switch (letter) {
    case 'c': return STF_C;
    case 'b': return STF_B;
    case 'g': return STF_G;
    case 's': return STF_S;
    case 'r': return STF_R;
    case 'i': return STF_I;
    case 'h': return STF_H;
    case 'd': case 'f': return STF_D;  // a float converted first
    default: return STF_L;
  }
}

// Leaves the top converted to a storage letter (an argument, a returned value); false
// for a value of no type.
bool ExprCompiler::convertTo(int type, int letter) {
  if (type == 'y' || isPointer(type)) return false;
  if (G__isfloatingletter(letter)) convert(type, letter);
  else if (letter == 'g') truth(type);
  else if (G__isfloatingletter(type)) emit(D2L);
  // A value of type int or unsigned int is always within its range already.
  if (!G__isfloatingletter(letter) && letter != 'l' && letter != 'k' && letter != type) emit(CVT, letter);
  return true;
}

// The same for a slot of either kind: a pointer (ptype not 0) takes a pointer of its own
// type, a void pointer, or the constant 0 just pushed.
bool ExprCompiler::convertToSlot(int type, int letter, int ptype) {
  if (!ptype) return convertTo(type, letter);
  return pointerAssignable(type, ptype) || nullConstant(type);
}

// An access of a whole structure of class tag: its address, checked, is left on the
// stack. Nothing is emitted on failure.
bool ExprCompiler::structure(int tag) {
  const size_t mark = code_->insns.size();
  if (!wholeStructure(tag) || !atEnd()) {
    code_->insns.resize(mark);
    return false;
  }
  return true;
}

// An expression of any type; false when not compiled.
bool ExprCompiler::value(int* type) {
  const size_t mark = code_->insns.size();
  if (!expr(type) || !atEnd() || *type == 'y' || !storeDeferred(mark)) {
    code_->insns.resize(mark);
    return false;
  }
  return true;
}

// The compound assignments and the operation each makes.
const struct CompoundAssign {
  const char* text;
  int op;
} kCompoundAssigns[] = {{"+=", ADD}, {"-=", SUB}, {"*=", MUL},  {"/=", DIVS},  {"%=", MODS},
                        {"&=", AND}, {"|=", OR},  {"^=", XOR}, {"<<=", SHL}, {">>=", SHR}};

// Statement forms: lvalue op= expr, lvalue = expr, lvalue++ and the like, or a plain
// expression without effects (compiled for nothing: its value is dropped).
bool ExprCompiler::statementBody() {
  blanks();
  const size_t start = p_;
  // "(void) e": e is evaluated for what it does, its value dropped.
  if (take("(") && take("void") && !identChar(static_cast<unsigned char>(t_[p_])) && take(")")) {
    blanks();
    return droppedValue(p_);
  }
  p_ = start;
  if (take("++") || take("--")) {
    const bool inc = t_[p_ - 1] == '+';
    Var v;
    return lvalueUpdate(inc ? ADD : SUB, nullptr, &v);
  }
  if (code_->scope) {
    // A local pointer to a function given a function: its address stored in the slot.
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    const int local = code_->scope->find(std::string(t_ + p_, e - p_));
    if (local >= 0 && code_->scope->signatures.count(local)) {
      p_ = e;
      if (takeOp("=", "=")) {
        if (!functionArgument("")) return false;
        emit(STF_L, local);
        return true;
      }
      p_ = start;
    }
  }
  {
    // A pointer to a function among the script's variables, an element of an array of
    // them or a member of a structure (also of a local one: s.area = circle_area), given a
    // function (fp = c ? add : sub, ops[k] = fp): the value stored as the interpreter
    // stores it. The target only reads, and the value calls nothing.
    const Emitted mark = emitted();
    Var f;
    const int signature = signature_;
    signature_ = -1;
    functionPointer_ = true;
    const bool found = lvalueAddress(&f, true);
    functionPointer_ = false;
    const bool function = found && signature_ >= 0 && f.letter == 'l' && !f.ptype && !f.rvalue && !f.readonly &&
                          (f.slot < 0 || !f.dims.empty()) && !acts(mark.insns);
    signature_ = signature;
    if (function && takeOp("=", "=")) {
      const size_t value = code_->insns.size();
      if (functionArgument("") && !acts(value) && store(f, 'l')) return true;
    }
    rewind(mark);
    p_ = start;
  }
  Var v;
  size_t afterlv;
  {
    const size_t mark = code_->insns.size();
    // Find out whether an lvalue starts the text; its code is emitted again below.
    wholeStruct_ = true;
    const bool lvalue = lvalueAddress(&v);
    wholeStruct_ = false;
    if (!lvalue) {
      code_->insns.resize(mark);
      return droppedValue(start);
    }
    afterlv = p_;
    code_->insns.resize(mark);
  }
  p_ = afterlv;
  if (take("++") || take("--")) {
    const bool inc = t_[p_ - 1] == '+';
    const size_t end = p_;
    p_ = start;
    if (!lvalueUpdate(inc ? ADD : SUB, nullptr, &v)) return false;
    p_ = end;
    return true;
  }
  for (const auto& a : kCompoundAssigns) {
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
    if (chainedAssignment(start, afterlv, rhs)) return true;
    p_ = start;
    const Emitted mark = emitted();
    const int lvalue = here();
    wholeStruct_ = true;
    const bool found = lvalueAddress(&v, true);
    wholeStruct_ = false;
    if (!found) return false;
    const bool acted = lvalueActs_;
    noteLvalueActs(lvalue);
    p_ = rhs;
    if (v.letter == 'u' && !v.ptype) {
      // A structure assigned: its bytes copied from one of its class.
      if (v.readonly || !copiedBytewise(v.tagnum)) return false;
      if (acted || !lvalueActs_) {
        if (!structAddress(v) || !wholeStructure(v.tagnum)) return false;
        emit(MOVE, G__classes.size[v.tagnum]);
        return true;
      }
      // The target steps a variable (t[k++] = c ? a[j++] : a[i++]): the address of the
      // value first, kept in a temporary, then the target's, as interpreted. A target that
      // calls could overwrite where a call returned the value.
      if (std::any_of(code_->insns.begin() + lvalue, code_->insns.end(),
                      [](const Insn& in) { return in.op == CALL || in.op == LIBCALL; }))
        return false;
      rewind(mark);
      if (!wholeStructure(v.tagnum)) return false;
      Var kept;
      kept.letter = 'l';
      const int key = temporary(-1, 'l');
      if (key == INT_MIN) return false;
      if (key >= 0) {
        kept.slot = key;
      } else {
        kept.address = code_->hoisted[static_cast<size_t>(-2 - key)].address;
        kept.anchor = key;
      }
      if (!store(kept, 'l')) return false;
      const size_t end = p_;
      p_ = start;
      wholeStruct_ = true;
      const bool again = lvalueAddress(&v, true);
      wholeStruct_ = false;
      if (!again || !structAddress(v) || !load(kept)) return false;
      emit(MOVE, G__classes.size[v.tagnum]);
      lvalueActs_ = acted;
      p_ = end;
      return true;
    }
    int type = 0;
    storedWhole_ = !v.ptype;
    const size_t value = code_->insns.size();
    if (!expr(&type)) return false;
    // A value of constants and frame locals alone reads nothing the target's work could
    // change and cannot fail: the order of the two does not show (p->t[p->top++] = x).
    if (!acted && (computesOnly(value) || ownTarget(static_cast<size_t>(lvalue), value) ||
                   targetApart(static_cast<size_t>(lvalue), value)))
      lvalueActs_ = false;
    // The target acts and the value could see it or fail after it (pv->d[pv->len++] = i % k):
    // the value first, kept in a temporary, then the target, in the interpreter's order.
    const bool targetLast = !acted && lvalueActs_;
    if (targetLast || (reaches(value) && callMayChange(static_cast<size_t>(lvalue), value))) {
      // The value calls, and the call could move or free what the target reads or checks
      // (g[k] = grow(k), where grow reallocates g): the value first, kept in a temporary,
      // then the target, as the interpreter does. A target that only reads is also checked
      // before the call, where a failing check still hands the statement back to the
      // interpreter (which names what it refuses).
      const bool checkfirst = !acts(static_cast<size_t>(lvalue), value) && checks(static_cast<size_t>(lvalue), value);
      rewind(mark);
      lvalueActs_ = acted;
      storedWhole_ = false;  // for the target's indexes
      p_ = start;
      if (checkfirst) {
        if (!lvalueAddress(&v, true)) return false;
        if (v.indirect || !v.dims.empty()) emit(POP);  // the address, made again after the call
        p_ = start;
      }
      Var kept;
      if (!keptOperand(t_ + rhs, !v.ptype, &kept, &type) || !lvalueAddress(&v, true) || !load(kept) || !store(v, type))
        return false;
      p_ = std::strlen(t_);
      return true;
    }
    return store(v, type);
  }
  // Any other expression: nothing to store, and no effects allowed but a call whose
  // value is dropped.
  return droppedValue(start);
}

// The expression from start, whose value is dropped.
bool ExprCompiler::droppedValue(size_t start) {
  p_ = start;
  int type = 0;
  dropped_ = start;
  if (!expr(&type)) return false;
  emit(POP);
  return true;
}

// "a = b = value" where neither access has effects: compiled as "b = value; a = b", which
// stores the same. False (nothing emitted) for any other text.
bool ExprCompiler::chainedAssignment(size_t start, size_t afterlv, size_t rhs) {
  const size_t mark = code_->insns.size();
  p_ = rhs;
  Var w;
  const bool inner = lvalueAddress(&w) && takeOp("=", "=");
  const size_t innerend = p_;
  code_->insns.resize(mark);
  if (!inner) return false;
  const std::string outer(t_ + start, afterlv - start), second(t_ + rhs, innerend - 1 - rhs);
  for (const std::string* side : {&outer, &second})
    if (side->find("++") != std::string::npos || side->find("--") != std::string::npos ||
        side->find('(') != std::string::npos || side->find('=') != std::string::npos)
      return false;
  ExprCompiler first(code_, t_ + rhs);
  const std::string then = outer + "=" + second;
  ExprCompiler last(code_, then.c_str());
  if (!first.statementBody() || !first.atEnd() || !last.statementBody() || !last.atEnd()) {
    code_->insns.resize(mark);
    return false;
  }
  p_ = std::strlen(t_);
  return true;
}

// ++x, --x (the value stored) or x++, x-- (the value before) inside an expression, on a
// scalar variable; the input is at the variable.
bool ExprCompiler::increment(bool inc, bool post, int* type) {
  Var v;
  blanks();
  const size_t at = p_, pc = code_->insns.size();
  if (!lvalueAddress(&v, true) || v.letter == 'g' || v.rvalue || v.readonly) return false;
  const int vt = typeOf(v);
  if (!v.dims.empty()) {
    // An element or a member of a structure kept in a frame (a parameter's v.len++): its
    // offset, computed once, kept for the read, the store and the read back of the value
    // stored (stepped back for x++).
    if (v.ptype || v.bitwidth || v.indirect || G__isfloatingletter(v.letter) || v.letter == 'u') return false;
    emit(DUP);
    emit(DUP);
    if (!load(v)) return false;
    emit(PUSHK, 1);
    int result = 0;
    if (!binary(inc ? ADD : SUB, vt, 'i', &result, true) || !store(v, result) || !load(v)) return false;
    if (post) {
      emit(PUSHK, 1);
      if (!binary(inc ? SUB : ADD, vt, 'i', &result, true)) return false;
      if (v.letter != result && v.letter != 'l' && v.letter != 'k') emit(CVT, v.letter);
    }
    *type = vt;
    return true;
  }
  if (v.bitwidth) {
    // The unit's address kept for the store; the field read, changed and stored. x++ is
    // the field read back less one, taken to the field's width again: the value before.
    emit(DUP);
    int result = 0;
    if (!load(v)) return false;
    emit(PUSHK, 1);
    if (!binary(inc ? ADD : SUB, vt, 'i', &result, true) || !storeField(v, result)) return false;
    if (post) {
      emit(PUSHK, 1);
      if (!binary(inc ? SUB : ADD, vt, 'i', &result, true)) return false;
      fieldBits(0, v.bitwidth, v.bitsigned);
    }
    *type = vt;
    return true;
  }
  if (v.indirect && !v.boxed) return indirectIncrement(v, at, pc, inc, post, type);
  if (v.indirect) {
    // A local kept in a box, or an element of an array kept in one, whose address the code
    // from pc computes again (its slot's address and the element's offset, whose checks
    // passed a moment before): the value read, then the new one stored through the address
    // (read once more for ++x). The code must only read frame slots and constants.
    if (v.boxslot < 0 || pc >= code_->insns.size()) return false;
    const std::vector<Insn> address(code_->insns.begin() + static_cast<long>(pc), code_->insns.end());
    bool plain = std::none_of(code_->relocs.begin(), code_->relocs.end(), [&](const Reloc& r) { return r.at >= static_cast<int>(pc); });
    for (const Insn& x : address)
      plain = plain && (x.op == LDF || x.op == PUSHK || x.op == ADD || x.op == MUL || x.op == IDX || x.op == IDXADD ||
                        x.op == IDXV || x.op == IDXADDV);
    if (!plain) {
      // Any other address, of an integer: kept for the read, the store and the read back
      // of the value stored (stepped back for x++).
      if (v.ptype || v.bitwidth || G__isfloatingletter(v.letter) || v.letter == 'u') return false;
      emit(DUP);
      emit(DUP);
      if (!load(v)) return false;
      emit(PUSHK, 1);
      int result = 0;
      if (!binary(inc ? ADD : SUB, vt, 'i', &result, true) || !store(v, result) || !load(v)) return false;
      if (post) {
        emit(PUSHK, 1);
        if (!binary(inc ? SUB : ADD, vt, 'i', &result, true)) return false;
        if (v.letter != result && v.letter != 'l' && v.letter != 'k') emit(CVT, v.letter);
      }
      *type = vt;
      return true;
    }
    auto again = [&]() { code_->insns.insert(code_->insns.end(), address.begin(), address.end()); };
    if (!load(v)) return false;
    again();
    again();
    if (!load(v)) return false;
    emit(PUSHK, 1);
    int result = 0;
    if (!binary(inc ? ADD : SUB, vt, 'i', &result, true) || !store(v, result)) return false;
    if (!post) {
      emit(POP);
      again();
      if (!load(v)) return false;
    }
    *type = vt;
    return true;
  }
  if (!load(v)) return false;
  if (defer_ && namedOnceAt(at)) {
    // The value read now; x is stored with the others after the text (a step back that
    // compiles the text here again replaces its record).
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(), [&](const Deferred& d) { return d.at == at; }),
                    deferred_.end());
    deferred_.push_back(Deferred{at, v, inc, pc});
    *type = vt;
    if (post) return true;
    emit(PUSHK, 1);
    int result = 0;
    if (!binary(inc ? ADD : SUB, vt, 'i', &result, true)) return false;
    if (!v.ptype && result != 'd' && v.letter != result && v.letter != 'l' && v.letter != 'k') emit(CVT, v.letter);
    return true;
  }
  if (post) emit(DUP);
  emit(PUSHK, 1);
  int result = 0;
  if (!binary(inc ? ADD : SUB, vt, 'i', &result, true)) return false;
  if (!post) {
    // The value of the expression is the one stored.
    if (!v.ptype && result != 'd' && v.letter != result && v.letter != 'l' && v.letter != 'k') emit(CVT, v.letter);
    emit(DUP);
  }
  if (!store(v, result)) return false;
  *type = vt;
  return true;
}

// ++ or -- inside an expression on an integer reached through a pointer (p->top++,
// --p->n, (*q).k++, t[i].n++ through a pointer), its address on the stack from pc on and
// its text from at: the value read, changed and stored through a copy of the address; then
// the text is compiled again for the value stored (stepped back for x++). The address is
// computed twice, so its text may only read: its checks passed a moment before, and are
// made plain additions the second time (nothing ran in between to free the block); the
// check of a pointer read alone ((*p)++) is made again, and passes again.
bool ExprCompiler::indirectIncrement(const Var& v, size_t at, size_t pc, bool inc, bool post, int* type) {
  if (v.ptype || v.rvalue || v.readonly || !v.dims.empty() || G__isfloatingletter(v.letter) ||
      v.letter == 'g' || v.letter == 'u')
    return false;
  const auto reads = [&](size_t from) {
    for (size_t k = from; k < code_->insns.size(); ++k) {
      const int op = code_->insns[k].op;
      if (!(op == PUSHK || op == LDF || op == LDFA || op == ADD || op == MUL || op == PADDR || op == PCHK || (op >= LD_C && op <= LDX_D) ||
            (op >= LDA_C && op <= LDA_D) || (op >= LDFX_C && op <= LDFX_D)))
        return false;
    }
    return true;
  };
  if (!reads(pc)) return false;
  const int vt = typeOf(v);
  emit(DUP);
  if (!load(v)) return false;
  emit(PUSHK, 1);
  int result = 0;
  if (!binary(inc ? ADD : SUB, vt, 'i', &result, true) || !store(v, result)) return false;
  const size_t end = p_;
  p_ = at;
  const size_t again = code_->insns.size();
  Var w;
  if (!lvalueAddress(&w, true) || p_ != end || !reads(again)) return false;
  for (size_t k = again; k < code_->insns.size(); ++k)
    if (code_->insns[k].op == PADDR) code_->insns[k] = Insn{ADD, 0, 0};
  if (!load(w)) return false;
  if (post) {
    emit(PUSHK, 1);
    if (!binary(inc ? SUB : ADD, vt, 'i', &result, true)) return false;
    if (v.letter != result && v.letter != 'l' && v.letter != 'k') emit(CVT, v.letter);
  }
  *type = vt;
  return true;
}

// lvalue op= rhs (rhs null: op with 1, for ++ and --). The address is computed once and
// duplicated for the read. The interpreter computes the value before the target: when the
// target calls or stores and the value does more than compute (a[f(x)] |= 1u << g(x)), or
// the value calls and the call could change what the target reads (g[k] += grow(k)), the
// value is computed first and kept in a temporary until the element is read.
bool ExprCompiler::lvalueUpdate(int op, const char* rhs, Var* v) {
  const size_t at = p_;
  const Emitted mark = emitted();
  if (!lvalueAddress(v, true) || v->rvalue || !readTarget(*v)) return false;
  int rt = 'i';
  if (!rhs) {
    emit(PUSHK, 1);
    return combine(op, *v, rt);
  }
  const bool acted = acts(mark.insns);
  const size_t value = code_->insns.size();
  ExprCompiler sub(code_, rhs);
  // The right operand is emitted after the current value, as the interpreter reads it.
  if (!sub.expr(&rt) || !sub.atEnd()) {
    absorb(sub, offsetOf(rhs));
    return false;
  }
  if ((acted && !computesOnly(value)) || (reaches(value) && callMayChange(mark.insns, value))) {
    rewind(mark);
    p_ = at;
    Var kept;
    if (!keptOperand(rhs, false, &kept, &rt) || !lvalueAddress(v, true) || v->rvalue || !readTarget(*v) || !load(kept))
      return false;
  }
  return combine(op, *v, rt);
}

// Pushes the value of an update's target, its address kept below it when it has one.
bool ExprCompiler::readTarget(const Var& v) {
  if (!v.dims.empty() || v.indirect) emit(DUP);
  return load(v);
}

// The value on top (of type rt) combined by op with the target's below it, and stored.
bool ExprCompiler::combine(int op, const Var& v, int rt) {
  int result = 0;
  return binary(op, typeOf(v), rt, &result, true) && store(v, result);
}

// Computes the text of a value and stores it in a temporary of the statement, which *kept
// then designates (with the value's type in *type). whole: see storedWhole_.
bool ExprCompiler::keptOperand(const char* text, bool whole, Var* kept, int* type) {
  ExprCompiler sub(code_, text);
  sub.storedWhole_ = whole;
  if (!sub.expr(type) || !sub.atEnd() || *type == 'y') {
    absorb(sub, offsetOf(text));
    return false;
  }
  *kept = Var{};
  kept->ptype = isPointer(*type) ? *type : 0;
  kept->letter = G__isfloatingletter(*type) ? 'd' : 'l';
  const int key = temporary(-1, kept->letter);
  if (key == INT_MIN) return false;
  if (key >= 0) {
    kept->slot = key;
  } else {
    kept->address = code_->hoisted[static_cast<size_t>(-2 - key)].address;
    kept->anchor = key;
  }
  return store(*kept, *type);
}

int ExprCompiler::loadType(int letter) {
  switch (letter) {
    case 'h': return 'h';
    case 'l': return 'l';
    case 'k': return 'k';
    case 'd': return 'd';
    case 'f': return 'f';
    default: return 'i';
  }
}

// Resolves a variable with its indexes; for an array element the byte offset is left on
// the stack. Through a pointer (*p, p[i], p->m, (*p).m) the checked address is left on the
// stack instead. An array named alone is its address (a pointer value). write: the access
// stores (its check is a write check). False when the text is not such an access.
bool ExprCompiler::lvalueAddress(Var* v, bool write) {
  if (!lvalueBody(v)) return false;
  if (write && v->checkpc >= 0) code_->insns[static_cast<size_t>(v->checkpc)].b = 1;
  return true;
}

bool ExprCompiler::lvalueBody(Var* v) {
  *v = Var{};
  blanks();
  if (t_[p_] == '*' && t_[p_ + 1] != '=') {
    ++p_;
    int pt = 0;
    if (!unary(&pt) || !isPointer(pt)) return false;
    if (isRowPointer(pt)) return row(pt, v);
    if (!pointee(pt, v)) return false;
    v->checkpc = here();
    emit(PCHK, v->elemsize, 0);
    return true;
  }
  if (t_[p_] == '(') {
    const size_t start = p_;
    const size_t mark = code_->insns.size();
    ++p_;
    // A structure named in parentheses, "(s).m" as a macro writes it: reached through the
    // member after them.
    const bool whole = wholeStruct_;
    wholeStruct_ = true;
    const bool inner = lvalueBody(v);
    wholeStruct_ = whole;
    if (inner && take(")")) return postfixes(v);
    // A pointer computed in parentheses and reached through -> or [] after them:
    // ((const struct s *)a)->name, (p + 1)->next.
    const size_t relocs = code_->relocs.size();
    code_->insns.resize(mark);
    p_ = start + 1;
    int type = 0;
    if (expr(&type) && isPointer(type) && take(")") && (blanks(), t_[p_] == '[' || (t_[p_] == '-' && t_[p_ + 1] == '>'))) {
      *v = Var{};
      v->ptype = type;
      v->letter = 'L';
      v->rvalue = true;
      return postfixes(v);
    }
    p_ = start;
    code_->insns.resize(mark);
    code_->relocs.resize(relocs);
    *v = Var{};
    return false;
  }
  if (!identStart(static_cast<unsigned char>(t_[p_]))) return false;
  const size_t at = p_;
  size_t e = p_;
  while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
  const std::string name(t_ + p_, e - p_);
  p_ = e;
  blanks();
  if (const int tag = structureCall(name, p_); tag >= 0) {
    // A call returning a structure: read where the call left it, as a value (nothing
    // stores into it or takes its address).
    if (addressTaken_) return false;
    ++p_;
    int type = 0;
    const bool whole = wholeStruct_;
    structResult_ = tag;
    const bool called = call(name, &type);
    structResult_ = -1;
    wholeStruct_ = whole;  // the arguments' accesses reset it
    if (!called) return false;
    v->letter = 'u';
    v->tagnum = tag;
    v->elemsize = G__classes.size[tag];
    v->indirect = true;
    v->readonly = true;
    v->returned = true;
    return postfixes(v);
  }
  if (t_[p_] == '(' && !libraryCallable(name)) {
    // A call returning a pointer, reached through -> or []: its value is the base.
    ++p_;
    int type = 0;
    if (!call(name, &type) || !isPointer(type)) return false;
    v->ptype = type;
    v->letter = 'L';
    v->rvalue = true;
    return postfixes(v) && !v->rvalue;
  }
  if (t_[p_] == '(' || (t_[p_] == ':' && t_[p_ + 1] == ':')) return false;
  if (!resolve(name, v, true)) return because(at, "variable d'un type non compilé");
  if (v->boxed) {
    // A local kept in a box: reached through the address its slot holds, which needs no
    // check (the box lives while the call runs).
    emit(LDF, v->slot);
    v->boxslot = v->slot;
    v->slot = -1;
    v->indirect = true;
  }
  const size_t ndims = v->dims.size();
  for (size_t d = 0; d < ndims; ++d) {
    if (!take("[")) {
      // An array named alone or with fewer indexes than it has dimensions, outside a
      // frame: the address of its first element left (of its rows when more than one
      // dimension is left, as the interpreter types it). In a frame it needs a box.
      if (v->slot >= 0 && code_->scope) return code_->scope->want(v->slot);
      // An array of pointers (char *w[4], const char *w[4]) named alone: a pointer to its
      // first pointer, one star more than its elements, to the same target. Elements that
      // are const themselves (char *const w[4]) are left to the interpreter.
      // A variable-length array's rows whose bounds are known only when it runs have no type.
      if (v->vla >= 0 && std::find(v->dims.begin() + static_cast<long>(d) + 1, v->dims.end(), 0) != v->dims.end())
        return false;
      const bool pointers = v->ptype && d == ndims - 1 && pointerLevel(v->ptype) < 3 &&
                            pointerTarget(v->ptype) != kRowTarget && !v->readonly;
      if (v->boxed) {
        if ((v->ptype && !pointers) || (d != 0 && !scalarLetter(v->letter))) return false;
      } else if (v->slot >= 0 || !v->address || (v->ptype && !pointers) || (d != 0 && !scalarLetter(v->letter))) {
        return false;
      }
      if (pointers)
        v->ptype = pointerType(pointerTarget(v->ptype), pointerTag(v->ptype), pointerLevel(v->ptype) + 1) |
                   (v->ptype & kConstTarget);
      else if (d == ndims - 1)
        v->ptype = pointerTypeOf(std::toupper(v->letter), v->tagnum, 0, -1);
      else if (scalarLetter(v->letter) || v->letter == 'u')
        v->ptype = rowPointerTypeOf(std::toupper(v->letter), 0,
                                    G__rowtypedef(v->letter, 0, v->letter == 'u' ? v->tagnum : -1,
                                                  std::vector<int>(v->dims.begin() + static_cast<long>(d) + 1, v->dims.end())));
      if (!v->ptype) return false;
      if (v->readonly) v->ptype |= kConstTarget;  // a const array's elements stay read only
      if (!v->boxed) {
        emit(PUSHK, v->address);
        relocate(*v);
        if (v->anchor < -1) code_->hoisted[static_cast<size_t>(-2 - v->anchor)].addressed = true;
      }
      if (d != 0) emit(ADD);
      v->indirect = false;
      v->rvalue = true;
      v->dims.clear();
      return true;
    }
    int type = 0;
    if (!index(&type) || G__isfloatingletter(type) || type == 'y' || isPointer(type)) return false;
    if (!take("]")) return false;
    if (v->vla >= 0) {
      // Checked against the bound the declaration found, scaled by its row's stride.
      emit(d == 0 ? IDXV : IDXADDV, v->vla + static_cast<long>(d), v->vla + static_cast<long>(ndims + d));
      continue;
    }
    long stride = v->elemsize;
    for (size_t k = d + 1; k < ndims; ++k) stride *= v->dims[k];
    long bound = v->dims[d];
    if (v->slot < 0 && v->anchor >= 0) {
      // A variable the interpreter finds by name: its check can make the interpreter's
      // report, which names the whole access (an address taken allows one more element).
      if (addressTaken_ && d + 1 == ndims && accessEnds()) ++bound;
      code_->indexreports.push_back(IndexReport{std::string(t_ + at, G__accesschainlength(t_ + at)), v->anchor});
      bound |= static_cast<long>(code_->indexreports.size()) << 32;
    }
    emit(d == 0 ? IDX : IDXADD, bound, stride);
  }
  if (v->boxed && ndims) {
    // The element's offset is added to the box's address.
    emit(ADD);
    v->dims.clear();
  }
  accessAt_ = static_cast<long>(at);  // the chain of the access starts at its name
  return postfixes(v);
}

// An index between brackets: a value of its own, even inside the operand of '&'.
bool ExprCompiler::index(int* type) {
  const bool taken = addressTaken_;
  addressTaken_ = false;
  const bool compiled = expr(type);
  addressTaken_ = taken;
  return compiled;
}

// Whether the access goes on no further after the index just read (no index, member or
// arrow follows).
bool ExprCompiler::accessEnds() {
  blanks();
  return t_[p_] != '[' && t_[p_] != '.' && !(t_[p_] == '-' && t_[p_ + 1] == '>');
}

// The row a pointer to rows of static type pt points at (*(m + i), *m), its address on the
// stack: as an array named alone, the address of its first element, of its first row when
// it has more than one dimension. Nothing is read, so nothing is checked, as interpreted:
// the element reached from it is checked against the whole object the pointer points into.
bool ExprCompiler::row(int pt, Var* v) {
  *v = Var{};
  const std::vector<int> bounds = rowBounds(pt);
  const int letter = G__typedefs.type[pointerTag(pt)], tag = G__typedefs.tagnum[pointerTag(pt)];
  if (bounds.size() == 1)
    v->ptype = pointerTypeOf(std::toupper(letter), tag, 0, -1);
  else
    v->ptype = rowPointerTypeOf(std::toupper(letter), 0,
                                G__rowtypedef(letter, 0, tag, std::vector<int>(bounds.begin() + 1, bounds.end())));
  if (!v->ptype) return false;
  v->ptype |= pt & kConstTarget;
  v->letter = 'L';
  v->rvalue = true;
  return true;
}

// What a pointer of static type pt points at, as an access whose address is on the stack.
bool ExprCompiler::pointee(int pt, Var* v) {
  *v = Var{};
  if (isRowPointer(pt)) return false;
  const long size = pointeeSize(pt);
  if (size <= 0) return false;
  v->indirect = true;
  v->elemsize = static_cast<int>(size);
  v->readonly = pointerLevel(pt) == 1 && (pt & kConstTarget);
  if (pointerLevel(pt) > 1) {
    v->letter = 'L';
    v->ptype = pointerType(pointerTarget(pt), pointerTag(pt), pointerLevel(pt) - 1) | (pt & kConstTarget);
  } else if (pointerTarget(pt) == 'u') {
    v->letter = 'u';
    v->tagnum = pointerTag(pt);
  } else {
    v->letter = pointerTarget(pt);
  }
  return true;
}

// A member of a plain structure: its offset, and it as a variable (letter, class,
// pointer type, size); false for what compiled code does not reach (bit fields, arrays of
// more than one dimension, references, const and non-public members). A pointer to const
// (const char *name) is not const itself: what it points at is read only.
bool ExprCompiler::memberOf(int tagnum, const std::string& name, long* offset, Var* m) {
  int index = 0;
  G__vartable* table = G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), G__classes.memvar[tagnum], &index);
  if (!table || index < 0 || index >= G__MEMDEPTH || table->dimcount[index] > 1 || table->access[index] != 1 ||
      table->storage[index] != G__AUTO_STORAGE)
    return false;
  if (table->bitwidth[index]) return bitFieldOf(table, index, offset, m);
  const bool constTarget = table->constflags[index] == 1 && table->dimcount[index] <= 1 && std::isupper(table->type[index]);
  if (table->constflags[index] && !constTarget) return false;
  const int letter = table->type[index];
  const int tag = table->tagnum[index];
  *m = Var{};
  if (table->dimcount[index] == 1) {
    // An array of scalars, of plain structures or of pointers to them (struct node
    // *heads[8]): its value is the address of its first element, which is what a check of
    // the member covers.
    const std::vector<int> bounds = G__getbounds(table, index);
    const bool structures = letter == 'u' && plainStructure(tag);
    const int element = std::isupper(letter) ? pointerTypeOf(letter, tag, 0, table->typenum[index]) : 0;
    const bool pointers = element && pointerLevel(element) == 1 && pointerTarget(element) != 'e';
    if ((!scalarLetter(letter) && !structures && !pointers) || table->reftype[index] || bounds.size() != 1 ||
        bounds[0] <= 0)
      return false;
    m->letter = std::toupper(letter);
    m->ptype = pointers ? pointerType(pointerTarget(element), pointerTag(element), 2)
                        : pointerTypeOf(m->letter, structures ? tag : -1, 0, -1);
    if (pointers && constTarget) m->ptype |= kConstTarget;
    if (!m->ptype) return false;
    m->rvalue = true;
    m->elemsize = structures ? G__classes.size[tag] : G__sizeofletter(letter);
    m->membertable = table;
    m->memberslot = index;
    m->bound = bounds[0];
  } else if (scalarLetter(letter) && !table->reftype[index]) {
    m->letter = letter;
    m->elemsize = G__sizeofletter(letter);
  } else if (letter == 'u' && !table->reftype[index] && plainStructure(tag)) {
    m->letter = 'u';
    m->tagnum = tag;
    m->elemsize = G__classes.size[tag];
  } else if (functionPointer_ && letter == 'Q' && !table->reftype[index] && table->typenum[index] >= 0) {
    // A pointer to a function being called: read as a long, its signature noted.
    m->letter = 'l';
    m->elemsize = static_cast<int>(sizeof(long));
    signature_ = table->typenum[index];
  } else {
    m->ptype = pointerTypeOf(letter, tag, table->reftype[index], table->typenum[index]);
    if (!m->ptype) return false;
    if (constTarget) m->ptype |= kConstTarget;
    m->letter = letter;
    m->elemsize = static_cast<int>(sizeof(long));
  }
  *offset = table->address[index];
  return true;
}

// A bit field of an integer type no wider than the type, not const: its storage unit is
// read and written whole, as the interpreter does. A field of an enumeration reads with a
// sign when one of its constants is negative; one whose constants are not globals (its sign
// would depend on the block running) is left to the interpreter.
bool ExprCompiler::bitFieldOf(G__vartable* table, int index, long* offset, Var* m) {
  const int letter = table->type[index], width = table->bitwidth[index];
  const int size = G__sizeofletter(letter);
  if (!scalarLetter(letter) || G__isfloatingletter(letter) || table->reftype[index] || table->dimcount[index] ||
      table->constflags[index] || width <= 0 || width > 8 * size || (letter == 'g' && width != 1))
    return false;
  bool sign = !G__isunsignedletter(letter) && letter != 'g';
  const int tag = table->tagnum[index];
  if (tag >= 0) {
    if (letter != 'i' || !enumeration(tag)) return false;
    bool found = false, negative = false;
    for (G__vartable* v = &G__globalvars; v; v = v->next)
      for (int k = 0; k < v->count; ++k)
        if (v->tagnum[k] == tag && v->type[k] == 'i' && (v->constflags[k] & 1) && v->address[k]) {
          found = true;
          negative = negative || *reinterpret_cast<const int*>(v->address[k]) < 0;
        }
    if (!found) return false;
    sign = negative;
  }
  *m = Var{};
  m->letter = letter;
  m->elemsize = size;
  m->bitwidth = width;
  m->bitoffset = table->bounds[index][9];
  m->bitsigned = sign;
  *offset = table->address[index];
  return true;
}

bool ExprCompiler::memberName(const char* t, size_t* p, std::string* name) {
  while (t[*p] == ' ' || t[*p] == '\t') ++*p;
  size_t e = *p;
  while (identChar(static_cast<unsigned char>(t[e]))) ++e;
  if (e == *p || !identStart(static_cast<unsigned char>(t[*p]))) return false;
  *name = std::string(t + *p, e - *p);
  *p = e;
  return true;
}

// A bit field's storage unit is reached by its address on the stack, wherever the field
// lies: in the frame, in a variable or element by address, or through a pointer already.
void ExprCompiler::unitAddress(Var* m) {
  if (m->indirect) return;
  if (m->slot >= 0) {
    emit(LDFA, m->slot);  // the member's offset in the frame is below it
    emit(ADD);
  } else {
    emit(PUSHK, m->address);
    relocate(*m);
    if (!m->dims.empty()) emit(ADD);  // the offset of an element
  }
  m->slot = -1;
  m->anchor = -1;
  m->dims.clear();
  m->indirect = true;
}

// The member, index and arrow accesses after a variable.
bool ExprCompiler::postfixes(Var* v) {
  // Where the whole access starts, when it is a name's chain (the text of an index report).
  const long chain = accessAt_;
  accessAt_ = -1;
  for (;;) {
    blanks();
    if (t_[p_] == '.' && !std::isdigit(static_cast<unsigned char>(t_[p_ + 1]))) {
      // ".name" after a structure: the member's offset is added to its address.
      if (v->ptype || v->letter != 'u' || v->rvalue) return false;
      ++p_;
      std::string name;
      long offset = 0;
      Var m;
      blanks();
      const size_t at = p_;
      if (!memberName(t_, &p_, &name)) return false;
      if (!memberOf(v->tagnum, name, &offset, &m))
        return because(at, "membre non compilé (tableau à plusieurs dimensions, champ de bits, référence, const ou non public)");
      // An array member of a returned structure: its address would outlive the structure.
      if (m.rvalue && v->returned) return false;
      m.returned = v->returned;
      if (v->slot >= 0) {
        // A member of a local structure: its offset in the frame is on the stack. An array
        // member of scalars indexed (p.c[i]) is an element there too, its index checked
        // against the member's bound; any other use of an array member is an address: the
        // structure needs a box.
        blanks();
        if (m.rvalue && (addressTaken_ || t_[p_] != '[' || !scalarLetter(std::tolower(m.letter)) || pointerLevel(m.ptype) > 1))
          return code_->scope && code_->scope->want(v->slot);
        emit(PUSHK, offset);
        if (!v->dims.empty()) emit(ADD);
        if (m.rvalue) {
          if (code_->scope) code_->scope->framed.insert(v->slot);
          ++p_;
          int type = 0;
          if (!index(&type) || (type != 'i' && type != 'h' && type != 'l' && type != 'k') || !take("]")) return false;
          long bound = m.bound;
          if (chain >= 0) {
            IndexReport r{std::string(t_ + chain, G__accesschainlength(t_ + chain)), -1};
            r.table = m.membertable;
            r.slot = m.memberslot;
            code_->indexreports.push_back(r);
            bound |= static_cast<long>(code_->indexreports.size()) << 32;
          }
          emit(IDXADD, bound, m.elemsize);
          Var e;
          e.letter = std::tolower(m.letter);
          e.elemsize = m.elemsize;
          m = e;
        }
        m.slot = v->slot;
        m.anchor = -1;
        m.dims.assign(1, 1);
      } else if (m.rvalue) {
        // An array member is its address.
        if (!v->indirect) {
          emit(PUSHK, v->address + offset);
          m.address = v->address + offset;
          m.anchor = v->anchor;
          relocate(m);
          if (!v->dims.empty()) emit(ADD);
        } else if (offset) {
          emit(PUSHK, offset), emit(ADD);
        }
        m.checkpc = v->checkpc;
        *v = m;
        continue;
      } else if (v->indirect) {
        if (offset) emit(PUSHK, offset), emit(ADD);
      } else {
        m.address = v->address + offset;
        m.anchor = v->anchor;
        m.dims = v->dims;  // an element of an array of structures: its offset is on the stack
      }
      m.indirect = v->indirect;
      m.checkpc = v->checkpc;
      m.readonly = v->readonly;
      if (m.bitwidth) unitAddress(&m);
      *v = m;
      continue;
    }
    if (t_[p_] == '-' && t_[p_ + 1] == '>') {
      if (!v->ptype || pointerLevel(v->ptype) != 1 || pointerTarget(v->ptype) != 'u') return false;
      p_ += 2;
      std::string name;
      long offset = 0;
      Var m;
      blanks();
      const size_t at = p_;
      if (!memberName(t_, &p_, &name)) return false;
      if (!memberOf(pointerTag(v->ptype), name, &offset, &m))
        return because(at, "membre non compilé (tableau à plusieurs dimensions, champ de bits, référence, const ou non public)");
      if (!load(*v)) return false;
      emit(PUSHK, offset);
      m.checkpc = here();
      emit(PADDR, m.elemsize, 0);
      m.indirect = !m.rvalue;  // an array member is its address
      m.readonly = (v->ptype & kConstTarget) != 0;
      *v = m;
      continue;
    }
    if (t_[p_] == '[' && isRowPointer(v->ptype)) {
      if (!rowElement(v, chain)) return false;
      continue;
    }
    if (t_[p_] == '[') {
      // An index after a pointer, also an element of an array of pointers (whose offset
      // is on the stack): the pointer read, then the element it points at. An array
      // member's index is checked against its bound first, as interpreted.
      if (!v->ptype) return false;
      const int pt = v->ptype;
      const long size = pointeeSize(pt);
      if (size <= 0) return false;
      ++p_;
      if (!load(*v)) return false;
      int type = 0;
      if (!index(&type) || (type != 'i' && type != 'h' && type != 'l' && type != 'k')) return false;
      if (!take("]")) return false;
      if (v->membertable && v->bound > 0) {
        long bound = v->bound;
        if (chain >= 0) {
          // The address of the access's last element may be one past the array's end.
          if (addressTaken_ && accessEnds()) ++bound;
          IndexReport r{std::string(t_ + chain, G__accesschainlength(t_ + chain)), -1};
          r.table = v->membertable;
          r.slot = v->memberslot;
          code_->indexreports.push_back(r);
          bound |= static_cast<long>(code_->indexreports.size()) << 32;
        }
        emit(IDX, bound, size);
      } else if (size != 1) {
        // The index scaled to bytes: an offset that does not fit in a word reaches no block.
        emit(PUSHK, size), emit(MUL, 0, 1);
      }
      Var e;
      if (!pointee(pt, &e)) return false;
      e.checkpc = here();
      emit(PADDR, size, 0);
      *v = e;
      continue;
    }
    // A structure is reached through its members only, or has its address taken, or is
    // copied whole.
    return v->letter != 'u' || v->ptype || addressTaken_ || wholeStruct_;
  }
}

// m[i][j] through a pointer to rows, the input at its first '[': every bound is indexed, down
// to a scalar. As interpreted, the row is reached unchecked, each later index is checked
// against its bound, and the element against the object m points into (not when its
// address is taken: &m[i][j] reads nothing). chain: where the
// whole access starts (-1: not a name's chain), whose text an index check's report names.
bool ExprCompiler::rowElement(Var* v, long chain) {
  const int pt = v->ptype;
  const std::vector<int> bounds = rowBounds(pt);
  const int letter = G__typedefs.type[pointerTag(pt)], tag = G__typedefs.tagnum[pointerTag(pt)];
  const long elemsize = letter == 'u' ? G__classes.size[tag] : G__sizeofletter(letter);
  long stride = elemsize;
  for (int d : bounds) stride *= d;
  if (!load(*v)) return false;
  for (size_t d = 0; d <= bounds.size(); ++d) {
    int type = 0;
    if (!take("[") || !index(&type) || (type != 'i' && type != 'h' && type != 'l' && type != 'k') || !take("]"))
      return false;
    if (d == 0 && bounds.size() == 1 && (blanks(), t_[p_] != '[')) {
      if (addressTaken_) return false;  // &a[i]: the address of a row
      // A row alone (strcmp(a[i], a[j])): the address of its first element, moved to it as
      // the pointer is moved by p + i.
      emit(PMOVE, stride, 0);
      Var row;
      row.rvalue = true;
      row.letter = 'L';
      row.ptype = pointerTypeOf(std::toupper(letter), tag, 0, -1) | (pt & kConstTarget);
      *v = row;
      return row.ptype != 0;
    }
    if (d == 0) {
      emit(PUSHK, stride), emit(MUL);
    } else {
      stride /= bounds[d - 1];
      long bound = bounds[d - 1];
      // The address of the access's last element may be one past its row (&m[i][n]).
      if (addressTaken_ && d == bounds.size() && accessEnds()) ++bound;
      if (chain >= 0) {
        // The interpreter's report names the access, not the row it lies in.
        code_->indexreports.push_back(IndexReport{std::string(t_ + chain, G__accesschainlength(t_ + chain)), -1});
        bound |= static_cast<long>(code_->indexreports.size()) << 32;
      }
      emit(IDXADD, bound, stride);
    }
  }
  Var e;
  e.indirect = true;
  e.letter = letter;
  e.tagnum = letter == 'u' ? tag : -1;
  e.elemsize = static_cast<int>(elemsize);
  e.readonly = (pt & kConstTarget) != 0;
  e.checkpc = here();
  emit(PADDR, elemsize, 0);
  *v = e;
  return true;
}

// structs: a global structure (or array of them) may be named; its member follows.
bool ExprCompiler::resolve(const std::string& name, Var* v, bool structs) {
  if (G__istypeword(name.c_str())) return false;
  for (auto b = code_->hoistscopes.rbegin(); b != code_->hoistscopes.rend(); ++b) {
    auto it = b->find(name);
    if (it == b->end()) continue;
    const Hoisted& h = code_->hoisted[static_cast<size_t>(it->second)];
    v->slot = -1;
    v->letter = h.letter;
    v->ptype = h.ptype;
    v->address = h.address;
    v->anchor = -2 - it->second;
    v->elemsize = h.elemSize();
    v->tagnum = h.tagnum;
    v->readonly = h.readonly;
    v->dims = h.dims;
    return true;
  }
  if (code_->scope) {
    const int slot = code_->scope->find(name);
    if (slot < -1) return resolve(code_->statics[static_cast<size_t>(-2 - slot)], v, structs);
    if (code_->scope->valists.count(slot)) return false;  // named by the forms of va_list alone
    if (slot >= 0) {
      v->slot = slot;
      v->anchor = -1;
      v->boxed = code_->scope->boxed.count(slot) > 0;
      v->readonly = code_->scope->readonly.count(slot) > 0;
      v->letter = code_->scope->letters[static_cast<size_t>(slot)];
      v->ptype = code_->scope->ptypes[static_cast<size_t>(slot)];
      v->address = 0;
      v->elemsize = v->ptype ? static_cast<int>(sizeof(long)) : G__sizeofletter(v->letter);
      v->dims.clear();
      auto a = code_->scope->arrays.find(slot);
      if (a != code_->scope->arrays.end()) v->dims = a->second;
      auto vla = code_->scope->vlas.find(slot);
      v->vla = -1;
      if (vla != code_->scope->vlas.end()) {
        v->dims = vla->second;
        v->vla = slot + 1;
      }
      auto st = code_->scope->structs.find(slot);
      if (st != code_->scope->structs.end()) {
        v->tagnum = st->second;
        v->elemsize = G__classes.size[st->second];
      }
      return true;
    }
  }
  int index = 0;
  G__vartable* table = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index);
  if (!table || index < 0 || index >= G__MEMDEPTH) return false;
  const int letter = table->type[index];
  const int tag = table->tagnum[index];
  const bool structure = structs && letter == 'u' && tag >= 0 && tag < G__MAXSTRUCT &&
                         (G__classes.type[tag] == 's' || G__classes.type[tag] == 'u' || G__classes.type[tag] == 'c') &&
                         G__classes.size[tag] > 0 && G__classes.memvar[tag];
  // A pointer to const is known as such (what it points at is read only); a const
  // variable, array or pointer is read only itself: compiled code reads it and leaves
  // every write to the interpreter, which reports it.
  int ptype = pointerTypeOf(letter, tag, table->reftype[index], table->typenum[index]);
  if (!ptype && table->dimcount[index] == 0) ptype = rowPointerTypeOf(letter, table->reftype[index], table->typenum[index]);
  const int constflags = table->constflags[index];
  // A pointer to a function being called is read as a long; its signature is noted. It
  // may be const itself (long (*const f)(long)), which leaves its writes to the interpreter.
  const bool function = functionPointer_ && letter == 'Q' && !table->reftype[index] && table->typenum[index] >= 0;
  if (constflags & ~(ptype || function ? 5 : 3)) return false;
  if (ptype && (constflags & 1)) ptype |= kConstTarget;
  if (function) signature_ = table->typenum[index];
  // A stream handed to a library call is read as a long and passed as the stream it is.
  const bool stream = stream_ && letter == 'E' && !table->reftype[index] && table->dimcount[index] == 0;
  if (!structure && !scalarLetter(letter) && !ptype && !function && !stream) return false;
  if ((table->reftype[index] != 0 && !ptype) || table->bitwidth[index]) return false;
  if (table->address[index] == 0) return false;
  v->readonly = ptype || function ? (constflags & 4) != 0 : constflags != 0;
  v->address = table->address[index];
  v->letter = function || stream ? 'l' : letter;
  v->ptype = ptype;
  v->elemsize = ptype ? static_cast<int>(sizeof(long)) : structure ? G__classes.size[tag] : G__sizeofletter(v->letter);
  v->tagnum = structure ? tag : -1;
  v->dims.clear();
  if (table->dimcount[index] > 0) {
    v->dims = G__getbounds(table, index);
    for (int d : v->dims)
      if (d <= 0) return false;
  }
  for (size_t k = 0; k < code_->bindings.size(); ++k) {
    const Binding& o = code_->bindings[k];
    if (!o.valueread && o.table == table && o.slot == index && o.address == v->address && o.name == name) {
      v->anchor = static_cast<int>(k);  // named before: one anchor
      return true;
    }
  }
  Binding b{name, table, index, v->address, letter};
  b.tagnum = tag;
  b.reftype = table->reftype[index];
  b.typenum = table->typenum[index];
  b.constflags = table->constflags[index];
  b.dims = v->dims;
  b.size = v->elemsize;
  for (int d : v->dims) b.size *= d;
  code_->bindings.push_back(b);
  v->anchor = static_cast<int>(code_->bindings.size()) - 1;
  return true;
}

// The operand of the instruction just made is the variable's address (or a place in it).
void ExprCompiler::relocate(const Var& v) {
  if (v.anchor == -1) return;
  const long at = v.anchor >= 0 ? code_->bindings[static_cast<size_t>(v.anchor)].address
                                : code_->hoisted[static_cast<size_t>(-2 - v.anchor)].address;
  code_->relocs.push_back(Reloc{here() - 1, -1, false, v.anchor, code_->insns.back().a - at});
}

// Leaves the address of an access of a whole structure on the stack.
bool ExprCompiler::structAddress(const Var& v) {
  if (v.letter != 'u' || v.ptype || v.rvalue || v.tagnum < 0) return false;
  if (v.indirect) return true;
  if (v.slot >= 0) {
    emit(LDFA, v.slot);
  } else {
    emit(PUSHK, v.address);
    relocate(v);
  }
  if (!v.dims.empty()) emit(ADD);  // the offset of an element or member is below it
  return true;
}

// After a condition of `type` and its "?": the jumps that choose between two operands, each
// read by `operand` (given what ends it: ":" for the first, `ends` for the second).
bool ExprCompiler::choice(int type, const std::function<bool(const char*)>& operand, const char* ends) {
  truth(type);
  const int jz = here();
  emit(JZ, 0);
  if (!operand(":") || !take(":")) return false;
  const int jmp = here();
  emit(JMP, 0);
  code_->insns[static_cast<size_t>(jz)].a = here();
  if (!operand(ends)) return false;
  code_->insns[static_cast<size_t>(jmp)].a = here();
  return true;
}

// Reads an access of a whole structure of class tag and leaves its address on the stack:
// a call returning one leaves it where structures are returned.
bool ExprCompiler::wholeStructure(int tag) {
  const size_t start = p_;
  const Emitted mark = emitted();
  Var from;
  wholeStruct_ = true;
  const bool found = lvalueAddress(&from);
  wholeStruct_ = false;
  if (found && from.letter == 'u' && !from.ptype && from.tagnum == tag && structAddress(from)) return true;
  // A choice between two of them (c ? a[j++] : a[i++]): the address of the one chosen.
  rewind(mark);
  p_ = start;
  int type = 0;
  if (logicalOr(&type) && type != 'y' && takeOp("?", "") &&
      choice(type, [&](const char*) { return wholeStructure(tag); }, ""))
    return true;
  rewind(mark);
  p_ = start;
  return false;
}

// Pushes the variable's value (its address parts on the stack are taken); false for a
// structure as a whole.
bool ExprCompiler::load(const Var& v) {
  static const std::map<int, std::pair<int, int>> ops = {
      {'c', {LD_C, LDX_C}}, {'b', {LD_B, LDX_B}}, {'g', {LD_G, LDX_G}}, {'s', {LD_S, LDX_S}},
      {'r', {LD_R, LDX_R}}, {'i', {LD_I, LDX_I}}, {'h', {LD_H, LDX_H}}, {'l', {LD_L, LDX_L}},
      {'k', {LD_L, LDX_L}}, {'d', {LD_D, LDX_D}}};
  if (v.rvalue) return true;
  if (v.bitwidth) {
    // The unit read without sign, then the field taken from it.
    static const int units[] = {0, LDA_B, LDA_R, 0, LDA_H, 0, 0, 0, LDA_L};
    if (!v.indirect || v.elemsize <= 0 || v.elemsize > 8 || !units[v.elemsize]) return false;
    emit(units[v.elemsize]);
    fieldBits(v.bitoffset, v.bitwidth, v.bitsigned);
    return true;
  }
  const int letter = v.ptype ? 'l' : v.letter;
  if (letter == 'f') {
    if (v.indirect) emit(LDA_F);
    else if (v.slot >= 0 && v.dims.empty()) emit(LDF, v.slot);
    else if (v.slot >= 0) emit(LDFX_F, v.slot);
    else emit(v.dims.empty() ? LD_F : LDX_F, v.address), relocate(v);
    return true;
  }
  auto o = ops.find(letter);
  if (o == ops.end()) return false;
  if (v.indirect) {
    emit(o->second.first - LD_C + LDA_C);
    return true;
  }
  if (v.slot >= 0 && v.dims.empty()) {
    emit(LDF, v.slot);
    return true;
  }
  if (v.slot >= 0) {
    emit(o->second.second - LDX_C + LDFX_C, v.slot);
    return true;
  }
  emit(v.dims.empty() ? o->second.first : o->second.second, v.address);
  relocate(v);
  return true;
}

// The field of `width` bits from bit `offset` of the value on top (a unit read without
// sign), as a long: its sign extended when it has one.
void ExprCompiler::fieldBits(int offset, int width, bool sign) {
  if (sign) {
    if (64 - offset - width) emit(PUSHK, 64 - offset - width), emit(SHL, 'k');
    if (64 - width) emit(PUSHK, 64 - width), emit(SHR, 'l');
    return;
  }
  if (offset) emit(PUSHK, offset), emit(SHR, 'k');
  if (width < 64) emit(PUSHK, (1L << width) - 1), emit(AND);
}

// Stores the top (of static type 'type') into the bit field whose unit's address is below
// it, and leaves the field read back: its integer value (a double's truncated), or for a
// bool the truth of the value.
bool ExprCompiler::storeField(const Var& v, int type) {
  if (type == 'y' || isPointer(type) || v.rvalue || v.readonly || !v.indirect ||
      (v.elemsize != 1 && v.elemsize != 2 && v.elemsize != 4 && v.elemsize != 8))
    return false;
  if (G__isfloatingletter(type)) emit(v.letter == 'g' ? DNZ : D2L);
  const long kind = v.letter == 'g' ? kBitsBool : v.bitsigned ? kBitsSigned : kBitsUnsigned;
  emit(STBF, v.elemsize, bitField(v.bitoffset, v.bitwidth, kind));
  return true;
}

// Stores the top (of static type 'type') into the variable, converting as the
// interpreter's store does.
bool ExprCompiler::store(const Var& v, int type) {
  if (v.bitwidth) {
    if (!storeField(v, type)) return false;
    emit(POP);
    return true;
  }
  if (type == 'y' || v.rvalue || v.readonly) return false;
  if (v.ptype) {
    if (!pointerAssignable(type, v.ptype) && !nullConstant(type)) return false;
  } else if (isPointer(type) || v.letter == 'u') {
    return false;
  }
  const int letter = v.ptype ? 'l' : v.letter;
  if (v.indirect) {
    int op;
    switch (letter) {
      case 'c': case 'b': op = STA_C; break;
      case 'g': op = STA_G; break;
      case 's': case 'r': op = STA_S; break;
      case 'i': case 'h': op = STA_I; break;
      case 'l': case 'k': op = STA_L; break;
      case 'd': op = STA_D; break;
      case 'f': op = STA_F; break;
      default: return false;
    }
    if (op == STA_D || op == STA_F) convert(type, letter);
    else if (op == STA_G) truth(type);
    else if (G__isfloatingletter(type)) emit(D2L);
    emit(op);
    return true;
  }
  if (v.ptype) {
    if (v.slot >= 0 && v.dims.empty()) emit(STF_L, v.slot);
    else if (v.slot >= 0) emit(STFX_L, v.slot);
    else emit(v.dims.empty() ? ST_L : STX_L, v.address), relocate(v);
    return true;
  }
  if (v.slot >= 0 && v.dims.empty()) {
    if (G__isfloatingletter(v.letter)) convert(type, v.letter);
    else if (v.letter == 'g') truth(type);
    else if (G__isfloatingletter(type)) emit(D2L);
    emit(frameStore(v.letter), v.slot);
    return true;
  }
  int op;
  switch (v.letter) {
    case 'c': case 'b': op = ST_C; break;
    case 'g': op = ST_G; break;
    case 's': case 'r': op = ST_S; break;
    case 'i': case 'h': op = ST_I; break;
    case 'l': case 'k': op = ST_L; break;
    case 'd': op = ST_D; break;
    case 'f': op = ST_F; break;
    default: return false;
  }
  if (op == ST_D || op == ST_F) convert(type, v.letter);
  else if (op == ST_G) truth(type);
  else if (G__isfloatingletter(type)) emit(D2L);
  const bool array = !v.dims.empty();
  if (op == ST_F) {
    if (v.slot >= 0) emit(STFX_F, v.slot);
    else emit(array ? STX_F : ST_F, v.address), relocate(v);
    return true;
  }
  if (v.slot >= 0) emit(op - ST_C + STFX_C, v.slot);
  else emit(array ? op + (STX_C - ST_C) : op, v.address), relocate(v);
  return true;
}

// lvalue = value inside an expression: its value is the one stored, of the target's type.
// A target reached through '*' is computed before the value, as the interpreter does;
// any other target that acts keeps the text from reporting in place (see lvalueActs).
bool ExprCompiler::assignment(int* type) {
  const bool stored = storedWhole_;
  storedWhole_ = false;
  blanks();
  const size_t start = p_;
  if (assignmentAhead()) {
    const size_t mark = code_->insns.size();
    Var v;
    if (lvalueAddress(&v, true) && takeOp("=", "=")) {
      if (t_[start] != '*') noteLvalueActs(static_cast<int>(mark));
      int rt = 0;
      storedWhole_ = !v.ptype;
      return assignment(&rt) && storeKept(v, rt, type);
    }
    p_ = start;
    code_->insns.resize(mark);
  }
  if (compoundAhead()) {
    // lvalue op= value inside an expression (while (g >>= 1), (x /= 2) != 0): the target
    // read, combined with the value and stored; its value is the one stored. A target that
    // calls or stores, or a value whose call could change the target, is left to the
    // interpreter, which computes the value first.
    const Emitted mark = emitted();
    Var v;
    if (lvalueAddress(&v, true) && !v.rvalue && !v.readonly && !v.bitwidth && (v.ptype || v.letter != 'u') &&
        !acts(mark.insns)) {
      for (const auto& a : kCompoundAssigns) {
        if (!take(a.text)) continue;
        int rt = 0, result = 0;
        if (!readTarget(v)) break;
        const size_t value = code_->insns.size();
        if (assignment(&rt) && rt != 'y' && !(reaches(value) && callMayChange(mark.insns, value)) &&
            binary(a.op, typeOf(v), rt, &result, true) && storeKept(v, result, type))
          return true;
        break;
      }
    }
    rewind(mark);
    p_ = start;
    return false;
  }
  storedWhole_ = stored;
  return conditional(type);
}

// Whether a compound assignment (+=, <<= ...) follows in the expression at the input,
// outside parentheses and brackets and before its end, a ',' or a '?'.
bool ExprCompiler::compoundAhead() const {
  int depth = 0;
  for (size_t k = p_; t_[k]; ++k) {
    const char c = t_[k];
    if (c == '"' || c == '\'') {
      for (++k; t_[k] && t_[k] != c; ++k)
        if (t_[k] == '\\' && t_[k + 1]) ++k;
      if (!t_[k]) return false;
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      if (--depth < 0) return false;
    } else if (depth == 0 && (c == ',' || c == '?' || c == ':')) {
      return false;
    } else if (c == '=') {
      if (t_[k + 1] == '=') {
        ++k;
      } else if (depth == 0 && k > 1) {
        const char before = t_[k - 1];
        if (std::strchr("+-*/%&|^", before)) return true;
        if ((before == '<' || before == '>') && t_[k - 2] == before) return true;
      }
    }
  }
  return false;
}

// Whether a plain '=' follows in the expression at the input, outside parentheses and
// brackets and before its end, a ',' or a '?'.
bool ExprCompiler::assignmentAhead() const {
  int depth = 0;
  for (size_t k = p_; t_[k]; ++k) {
    const char c = t_[k];
    if (c == '"' || c == '\'') {
      for (++k; t_[k] && t_[k] != c; ++k)
        if (t_[k] == '\\' && t_[k + 1]) ++k;
      if (!t_[k]) return false;
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      if (--depth < 0) return false;
    } else if (depth == 0 && (c == ',' || c == '?' || c == ':')) {
      return false;
    } else if (c == '=') {
      if (t_[k + 1] == '=') ++k;
      else if (depth == 0 && k > 0 && !std::strchr("=!<>+-*/%&|^", t_[k - 1])) return true;
    }
  }
  return false;
}

// Stores the value on top (of static type rt) into v and leaves the value stored, of
// type *type. A target whose address or offset is on the stack keeps the value in a
// frame slot of its own meanwhile (only a whole function has one).
bool ExprCompiler::storeKept(const Var& v, int rt, int* type) {
  if (v.bitwidth) {
    // The value of the assignment is the field read back (x = (p.lo = 20) gives 4).
    if (!storeField(v, rt)) return false;
    *type = typeOf(v);
    return true;
  }
  if (rt == 'y' || v.rvalue || v.readonly) return false;
  const int letter = v.ptype ? 'l' : v.letter;
  if (v.ptype ? !pointerAssignable(rt, v.ptype) && !nullConstant(rt) : !convertTo(rt, letter)) return false;
  const int stored = v.ptype ? v.ptype : loadType(letter);
  emit(DUP);
  if (v.dims.empty() && !v.indirect) {
    if (!store(v, stored)) return false;
  } else {
    if (!code_->scope) return false;
    const int keep = code_->scope->add("", letter);
    code_->scope->blocks.back().erase("");
    emit(frameStore(letter), keep);
    if (!store(v, stored)) return false;
    emit(LDF, keep);
  }
  *type = typeOf(v);
  return true;
}

// a ? b : c, both sides of one type (or a pointer and the constant 0).
bool ExprCompiler::conditional(int* type) {
  const bool stored = storedWhole_;
  storedWhole_ = false;
  if (!logicalOr(type)) return false;
  if (!takeOp("?", "")) return true;
  if (*type == 'y') return false;
  truth(*type);
  const int jz = here();
  emit(JZ, 0);
  int b = 0;
  if (!conditional(&b) || b == 'y' || !take(":")) return false;
  const bool bnull = nullConstant(b);
  const bool bconstant = smallConstant(b);
  const int jmp = here();
  emit(JMP, 0);
  code_->insns[static_cast<size_t>(jz)].a = here();
  int c = 0;
  if (!conditional(&c)) return false;
  // An int constant from 0 to INT_MAX has the same value as a long or an unsigned: stored
  // whole, the value is the interpreter's whichever arm gives it.
  const auto wider = [](int t) { return t == 'h' || t == 'l' || t == 'k'; };
  const bool merged = stored && ((bconstant && wider(c)) || (smallConstant(c) && wider(b)));
  // Arms of two arithmetic types: the arm taken is converted to their common type, by the
  // usual conversions of a binary operator (an int arm with an unsigned one is unsigned,
  // an integer with a float is a float).
  const auto number = [](int t) { return t != 'y' && t != 'g' && !isPointer(t); };
  if (c != b && !merged && number(b) && number(c)) {
    const int common = G__isfloatingletter(b) || G__isfloatingletter(c) ? (b == 'd' || c == 'd' ? 'd' : 'f')
                       : rankOf(b) >= rankOf(c)                         ? (rankOf(b) > 1 ? b : 'i')
                                                                        : c;
    convert(c, common);
    if (b != common) {
      const int end = here();
      emit(JMP, 0);
      code_->insns[static_cast<size_t>(jmp)].a = here();
      convert(b, common);
      code_->insns[static_cast<size_t>(end)].a = here();
    } else {
      code_->insns[static_cast<size_t>(jmp)].a = here();
    }
    *type = common;
    return true;
  }
  if (c != b && !(isPointer(b) && nullConstant(c)) && !(isPointer(c) && bnull) && !merged) return false;
  code_->insns[static_cast<size_t>(jmp)].a = here();
  *type = isPointer(b) ? b : isPointer(c) ? c : merged && bconstant ? c : b;  // the pointer, or the wider arm
  return true;
}

// a || b and a && b: the right side is evaluated only when the left one does not decide;
// the result is 1 or 0. `||` jumps on a true side, `&&` on a false one.
bool ExprCompiler::shortCircuit(int* type, const char* op, bool (ExprCompiler::*side)(int*)) {
  if (!(this->*side)(type)) return false;
  const bool isOr = op[0] == '|';
  const int jump = isOr ? JNZ : JZ;
  while (takeOp(op, "=")) {
    if (*type == 'y') return false;
    truth(*type);
    const int j1 = here();
    emit(jump, 0);
    int r = 0;
    if (!(this->*side)(&r) || r == 'y') return false;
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

bool ExprCompiler::bitOr(int* type) {
  if (!bitXor(type)) return false;
  while (takeOp("|", "|=")) {
    int r = 0;
    if (!bitXor(&r) || !binary(OR, *type, r, type, false)) return false;
  }
  return true;
}

bool ExprCompiler::bitXor(int* type) {
  if (!bitAnd(type)) return false;
  while (takeOp("^", "=")) {
    int r = 0;
    if (!bitAnd(&r) || !binary(XOR, *type, r, type, false)) return false;
  }
  return true;
}

bool ExprCompiler::bitAnd(int* type) {
  if (!equality(type)) return false;
  while (takeOp("&", "&=")) {
    int r = 0;
    if (!equality(&r) || !binary(AND, *type, r, type, false)) return false;
  }
  return true;
}

bool ExprCompiler::equality(int* type) {
  if (!relational(type)) return false;
  for (;;) {
    int op;
    if (takeOp("==", "")) op = EQ;
    else if (takeOp("!=", "")) op = NE;
    else return true;
    const size_t at = p_ - 2;
    int r = 0;
    if (!relational(&r)) return false;
    if (!compare(op, *type, r)) return because(at, "comparaison non compilée pour ces types d'opérandes");
    *type = 'i';
  }
}

bool ExprCompiler::relational(int* type) {
  if (!shift(type)) return false;
  for (;;) {
    int op;
    if (takeOp("<=", "")) op = LE;
    else if (takeOp(">=", "")) op = GE;
    else if (takeOp("<", "<=")) op = LT;
    else if (takeOp(">", ">=")) op = GT;
    else return true;
    const size_t at = p_ - (op == LT || op == GT ? 1 : 2);
    int r = 0;
    if (!shift(&r)) return false;
    if (!compare(op, *type, r)) return because(at, "comparaison non compilée pour ces types d'opérandes");
    *type = 'i';
  }
}

bool ExprCompiler::shift(int* type) {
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

bool ExprCompiler::additive(int* type) {
  if (!multiplicative(type)) return false;
  for (;;) {
    int op;
    if (takeOp("+", "+=")) op = ADD;
    else if (takeOp("-", "-=>")) op = SUB;
    else return true;
    const size_t at = p_ - 1;
    int r = 0;
    if (!multiplicative(&r)) return false;
    if (!binary(op, *type, r, type, false)) return because(at, "opérateur non compilé pour ces types d'opérandes");
  }
}

bool ExprCompiler::multiplicative(int* type) {
  if (!unary(type)) return false;
  for (;;) {
    int op;
    if (takeOp("*", "=")) op = MUL;
    else if (takeOp("/", "=")) op = DIVS;
    else if (takeOp("%", "=")) op = MODS;
    else return true;
    const size_t at = p_ - 1;
    int r = 0;
    if (!unary(&r)) return false;
    if (!binary(op, *type, r, type, false)) return because(at, "opérateur non compilé pour ces types d'opérandes");
  }
}

bool ExprCompiler::unary(int* type) {
  blanks();
  if (take("++") || take("--")) return increment(t_[p_ - 1] == '+', false, type);
  if (takeOp("-", "=")) {
    if (!unary(type)) return false;
    if (G__isfloatingletter(*type)) emit(DNEG);
    else if (*type == 'i') emit(NEG), emit(WRAPI);
    else if (*type == 'h') emit(NEG), emit(WRAPH);
    else if (*type == 'l' || *type == 'k') emit(NEG);
    else return false;
    return true;
  }
  if (takeOp("+", "=")) return unary(type);
  if (takeOp("!", "=")) {
    if (!unary(type) || *type == 'y') return false;
    emit(G__isfloatingletter(*type) ? DLNOT : LNOT);
    *type = 'i';
    return true;
  }
  if (takeOp("~", "")) {
    // An unsigned int's complement is wrapped back to its 32 bits.
    if (!unary(type) || (*type != 'i' && *type != 'h' && *type != 'l' && *type != 'k')) return false;
    emit(BNOT);
    if (*type == 'h') emit(WRAPH);
    return true;
  }
  if (t_[p_] == '*') {
    // *p: the value pointed at.
    Var v;
    if (!lvalueAddress(&v) || !load(v)) return false;
    *type = typeOf(v);
    return true;
  }
  if (t_[p_] == '&' && t_[p_ + 1] != '&') {
    // &x of a variable outside a frame, of an element or member: its address, unchecked.
    ++p_;
    Var v;
    addressTaken_ = true;
    const bool found = lvalueAddress(&v);
    addressTaken_ = false;
    if (found && !v.rvalue && v.slot >= 0 && code_->scope) return code_->scope->want(v.slot);
    if (!found || v.rvalue || v.slot >= 0 || v.bitwidth) return false;  // a bit field has none
    if (v.checkpc >= 0) {
      // Taking the address reads nothing: the check becomes the move of the pointer, as
      // p + k moves it (&p[k], &p->m, &sp[k].x out of the pointer's block keep naming it).
      // An index scaled just before is moved by elements, so that its offset cannot wrap.
      const size_t at = static_cast<size_t>(v.checkpc);
      Insn& check = code_->insns[at];
      if (check.op != PADDR) return false;
      std::vector<Insn>& in = code_->insns;
      const long size = check.a;
      if (at >= 2 && in[at - 1].op == MUL && in[at - 1].b == 1 && in[at - 2].op == PUSHK && in[at - 2].a == size) {
        in[at - 2].a = 1;
        in[at - 1].b = 0;
        check = Insn{PMOVE, size, 0};
      } else {
        check = Insn{PMOVE, 1, 0};
      }
    }
    // What is read only stays so through its address (a const pointer's address is left
    // to the interpreter).
    if (v.readonly && v.ptype) return false;
    const int pt = v.ptype ? pointerType(pointerTarget(v.ptype), pointerTag(v.ptype), pointerLevel(v.ptype) + 1)
                           : pointerTypeOf(std::toupper(v.letter), v.tagnum, 0, -1) | (v.readonly ? kConstTarget : 0);
    if ((pt & ~kConstTarget) == 0 || (v.ptype && pointerLevel(v.ptype) >= 3)) return false;
    if (!v.indirect) {
      emit(PUSHK, v.address);
      relocate(v);
      if (!v.dims.empty()) emit(ADD);
      if (v.anchor < -1) code_->hoisted[static_cast<size_t>(-2 - v.anchor)].addressed = true;
    }
    *type = pt;
    return true;
  }
  return postfix(type);
}

bool ExprCompiler::postfix(int* type) {
  // A scalar variable followed by ++ or --.
  {
    // A member or element through a pointer followed by ++ or -- (p->top++).
    const size_t e = accessEnd(p_);
    size_t q = e;
    while (t_[q] == ' ' || t_[q] == '\t') ++q;
    if (e > p_ && (std::strncmp(t_ + q, "++", 2) == 0 || std::strncmp(t_ + q, "--", 2) == 0) &&
        std::string(t_ + p_, e - p_).find_first_of(".[-") != std::string::npos) {
      const bool inc = t_[q] == '+';
      if (!increment(inc, true, type)) return false;
      blanks();
      if (p_ != q) return false;
      p_ = q + 2;
      return true;
    }
  }
  {
    blanks();
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    size_t q = e;
    while (t_[q] == ' ' || t_[q] == '\t') ++q;
    if (e > p_ && identStart(static_cast<unsigned char>(t_[p_])) &&
        (std::strncmp(t_ + q, "++", 2) == 0 || std::strncmp(t_ + q, "--", 2) == 0)) {
      const bool inc = t_[q] == '+';
      if (!increment(inc, true, type)) return false;
      p_ = q + 2;
      return true;
    }
  }
  {
    // A dereference in parentheses followed by ++ or -- ((*count)++; a cast is followed by
    // an operand: (int)++d).
    blanks();
    size_t star = p_ + 1;
    while (t_[p_] == '(' && (t_[star] == ' ' || t_[star] == '\t')) ++star;
    if (t_[p_] == '(' && t_[star] == '*') {
      size_t close = p_;
      for (int depth = 0; t_[close]; ++close) {
        if (t_[close] == '(') ++depth;
        else if (t_[close] == ')' && --depth == 0) break;
      }
      size_t q = close + 1;
      while (t_[close] && (t_[q] == ' ' || t_[q] == '\t')) ++q;
      if (t_[close] && (std::strncmp(t_ + q, "++", 2) == 0 || std::strncmp(t_ + q, "--", 2) == 0)) {
        const bool inc = t_[q] == '+';
        ++p_;
        if (!increment(inc, true, type)) return false;
        blanks();
        if (p_ != close) return false;
        p_ = q + 2;
        return true;
      }
    }
  }
  if (!primary(type)) return false;
  blanks();
  if (std::strncmp(t_ + p_, "++", 2) == 0 || std::strncmp(t_ + p_, "--", 2) == 0) return false;
  return true;
}

// The end of an access written from at: a name, then members (.m, ->m) and indexes in
// brackets; at itself when no name starts there.
size_t ExprCompiler::accessEnd(size_t at) const {
  size_t k = at;
  while (t_[k] == ' ' || t_[k] == '\t') ++k;
  if (!identStart(static_cast<unsigned char>(t_[k]))) return at;
  while (identChar(static_cast<unsigned char>(t_[k]))) ++k;
  for (;;) {
    size_t q = k;
    while (t_[q] == ' ' || t_[q] == '\t') ++q;
    if (t_[q] == '.' || (t_[q] == '-' && t_[q + 1] == '>')) {
      q += t_[q] == '.' ? 1 : 2;
      while (t_[q] == ' ' || t_[q] == '\t') ++q;
      if (!identStart(static_cast<unsigned char>(t_[q]))) return k;
      while (identChar(static_cast<unsigned char>(t_[q]))) ++q;
      k = q;
    } else if (t_[q] == '[') {
      int depth = 0;
      for (; t_[q]; ++q) {
        if (t_[q] == '"' || t_[q] == '\'') {
          const char c = t_[q];
          for (++q; t_[q] && t_[q] != c; ++q)
            if (t_[q] == '\\' && t_[q + 1]) ++q;
          if (!t_[q]) return k;
          continue;
        }
        if (t_[q] == '[') ++depth;
        else if (t_[q] == ']' && --depth == 0) break;
      }
      if (!t_[q]) return k;
      k = q + 1;
    } else {
      return k;
    }
  }
}

bool ExprCompiler::primary(int* type) {
  blanks();
  const int c = static_cast<unsigned char>(t_[p_]);
  if (c == '(') {
    // An access in parentheses with its members or indexes after it: (*p).m, (*p)[i].
    const size_t start = p_;
    const size_t mark = code_->insns.size();
    Var v;
    if (lvalueAddress(&v)) {
      if (load(v)) {
        *type = typeOf(v);
        return true;
      }
      return false;
    }
    p_ = start;
    code_->insns.resize(mark);
    ++p_;
    blanks();
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    const std::string first(t_ + p_, e - p_);
    if (e > p_ && (G__istypeword(first.c_str()) || first == "struct" || first == "union" || first == "enum" ||
                   first == "bool" || first == "const" || compiledTypedef(first) >= 0))
      return cast(type);
    if (!expr(type)) return false;
    if (take(")")) return true;
    return t_[p_] == ',' ? because(start, "opérateur virgule non compilé") : false;
  }
  if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(t_[p_ + 1])))) return number(type);
  if (c == '\'') return character(type);
  if (c == '"') return literal(type);
  if (identStart(c)) {
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    size_t q = e;
    while (t_[q] == ' ' || t_[q] == '\t') ++q;
    if (e - p_ == 6 && std::strncmp(t_ + p_, "sizeof", 6) == 0) {
      const size_t start = p_;
      if (t_[q] == '(' && sizeOfType(q, type)) return true;
      p_ = start;
      return sizeOfVariable(e, type) || because(start, "sizeof de cette expression non compilé");
    }
    if (t_[q] == '(' && code_->scope && code_->scope->vaslot >= 0) {
      const std::string name(t_ + p_, e - p_);
      if (name == "va_start" || name == "va_arg" || name == "va_end" || name == "va_copy") {
        p_ = q + 1;
        return variableArgument(name, type) && pointedAt(type);
      }
      if (G__isvaformat(name.c_str())) {
        p_ = q + 1;
        return formatWithList(name, type);
      }
    }
    if ((t_[q] == '(' || t_[q] == '[' || t_[q] == '.' || (t_[q] == '-' && t_[q + 1] == '>')) && pointerCall(type))
      return true;
    if (t_[q] == '(') {
      const std::string name(t_ + p_, e - p_);
      if (structureCall(name, q) >= 0) {
        // A member of the structure a call returns.
        Var v;
        if (!lvalueAddress(&v) || !load(v)) return false;
        *type = typeOf(v);
        return true;
      }
      const size_t start = p_;
      p_ = q + 1;
      if (libraryCallable(name))
        return (libcall(name, start == dropped_, type) && pointedAt(type)) ||
               because(start, "appel de la fonction de bibliothèque " + name + " non compilé ici");
      return (call(name, type) && pointedAt(type)) || because(start, "appel de " + name + " non compilé");
    }
    if (namedConstant(std::string(t_ + p_, e - p_), type)) {
      p_ = e;
      return true;
    }
    Var v;
    if (!lvalueAddress(&v) || !load(v)) return false;
    *type = typeOf(v);
    return true;
  }
  return false;
}

}  // namespace loopvm
