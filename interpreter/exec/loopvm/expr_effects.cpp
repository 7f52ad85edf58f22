// Expression compiler: what the parts of a statement read and change, by which the
// compiler decides whether a target and its value may be computed apart, in which order,
// and whether a loop's own variables stay unseen by the code it calls.
#include "exec/loopvm/exprcompiler.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "frontend/reader.h"
#include "storage/arrayrows.h"
#include "storage/declare.h"
#include "storage/varaccess.h"
#include "storage/variables.h"

namespace loopvm {

// Whether the name at `at` of the text is a variable alone (not a member, an element or a
// call) that the text names only there.
bool ExprCompiler::namedOnceAt(size_t at) const {
  size_t e = at;
  while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
  const std::string name(t_ + at, e - at);
  while (t_[e] == ' ' || t_[e] == '\t') ++e;
  if (t_[e] == '.' || t_[e] == '[' || t_[e] == '(' || (t_[e] == '-' && t_[e + 1] == '>')) return false;
  int count = 0;
  for (size_t k = 0; t_[k];) {
    if (t_[k] == '"' || t_[k] == '\'') {
      const char q = t_[k];
      for (++k; t_[k] && t_[k] != q; ++k)
        if (t_[k] == '\\' && t_[k + 1]) ++k;
      if (t_[k]) ++k;
      continue;
    }
    if (!identChar(static_cast<unsigned char>(t_[k]))) {
      ++k;
      continue;
    }
    size_t w = k;
    while (identChar(static_cast<unsigned char>(t_[w]))) ++w;
    if (std::string(t_ + k, w - k) == name) ++count;
    k = w;
  }
  return count == 1;
}

// Stores the deferred increments after the code from mark, which must then neither call
// (the callee could read them; a library call given values alone cannot) nor jump over
// where one is read (an increment in one branch would be made always). The jumps of an
// expression go forward.
bool ExprCompiler::storeDeferred(size_t mark) {
  if (deferred_.empty()) return true;
  // A call may see a variable of the file, but not a local of a function compiled whole
  // (its address is never taken), a scalar the loop declares whose address is taken nowhere
  // in it, nor a scalar local of the function running the loop whose text takes its address
  // nowhere: such a variable is stored after the calls as well.
  bool unseen = true;
  for (const Deferred& d : deferred_) {
    if (d.v.anchor < -1) {
      const Hoisted& h = code_->hoisted[static_cast<size_t>(-2 - d.v.anchor)];
      unseen = unseen && loopsOwn(d.v.anchor) && scalarLetter(h.letter) && !h.ptype && h.dims.empty();
    } else if (d.v.anchor >= 0) {
      unseen = unseen && unseenLocal(code_->bindings[static_cast<size_t>(d.v.anchor)]);
    } else {
      unseen = unseen && code_->scope && d.v.slot >= 0 && d.v.slot < static_cast<int>(code_->scope->letters.size()) &&
               scalarLetter(code_->scope->letters[static_cast<size_t>(d.v.slot)]) &&
               !code_->scope->ptypes[static_cast<size_t>(d.v.slot)];
    }
  }
  for (size_t k = mark; k < code_->insns.size(); ++k) {
    const Insn& in = code_->insns[k];
    if (!unseen && (in.op == CALL || (in.op == LIBCALL && !code_->libcalls[static_cast<size_t>(in.a)].valuesOnly())))
      return false;
    if (in.op == JMP || in.op == JZ || in.op == JNZ)
      for (const Deferred& d : deferred_)
        if (k < d.pc && static_cast<size_t>(in.a) > d.pc) return false;
  }
  for (const Deferred& d : deferred_) {
    int result = 0;
    if (!load(d.v)) return false;
    emit(PUSHK, 1);
    if (!binary(d.inc ? ADD : SUB, typeOf(d.v), 'i', &result, true) || !store(d.v, result)) return false;
  }
  deferred_.clear();
  return true;
}

void ExprCompiler::noteLvalueActs(int from) {
  if (acts(static_cast<size_t>(from))) lvalueActs_ = true;
}

// Whether the code from `from` (up to `to`) calls or stores.
bool ExprCompiler::acts(size_t from, size_t to) const {
  for (size_t i = from; i < std::min(to, code_->insns.size()); ++i) {
    const int op = code_->insns[i].op;
    if (op == CALL || op == LIBCALL || storeOp(op)) return true;
  }
  return false;
}

// Whether the code from `from` stores, or calls what may reach the script's variables or
// blocks (a library call given values alone cannot).
bool ExprCompiler::reaches(size_t from) const {
  for (size_t i = from; i < code_->insns.size(); ++i) {
    const Insn& in = code_->insns[i];
    if (in.op == CALL || (in.op == LIBCALL && !code_->libcalls[static_cast<size_t>(in.a)].valuesOnly()) || storeOp(in.op))
      return true;
  }
  return false;
}

// Whether the code from `from` to `to` holds a check that can fail.
bool ExprCompiler::checks(size_t from, size_t to) const {
  for (size_t i = from; i < to; ++i)
    if (checking(*code_, code_->insns[i]) && !constantDivisor(code_->insns, i)) return true;
  return false;
}

bool ExprCompiler::computesOnly(size_t from, const std::set<int>* apart) const {
  for (size_t k = from; k < code_->insns.size(); ++k) {
    const Insn& in = code_->insns[k];
    switch (in.op) {
      case PUSHK: case PUSHD: case ADD: case SUB: case MUL: case AND: case OR: case XOR: case NEG: case BNOT:
      case LNOT: case WRAPI: case WRAPH: case SHL: case SHR: case LT: case LE: case GT: case GE: case EQ: case NE:
      case ULT: case ULE: case UGT: case UGE: case DADD: case DSUB: case DMUL: case DNEG: case DLNOT: case DNZ:
      case DLT: case DLE: case DGT: case DGE: case DEQ: case DNE: case I2D: case U2D: case D2L: case CVT:
        break;
      case LDF:
        // A local kept in a box holds an address that something may point at.
        if (code_->scope && code_->scope->boxed.count(static_cast<int>(in.a))) return false;
        break;
      case LD_C: case LD_B: case LD_G: case LD_S: case LD_R: case LD_I: case LD_H: case LD_L: case LD_D: case LD_F:
        if (!loopsOwnRead(k) && !(apart && namedApart(k, *apart))) return false;
        break;
      case DIVS: case MODS: case DIVU: case MODU:
        if (!constantDivisor(code_->insns, k)) return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

// The variable the instruction at k reads or writes by name (its anchor), in *anchor; false
// when it reaches memory otherwise (a reference reaches another variable's).
bool ExprCompiler::namedAccess(size_t k, int* anchor) const {
  for (const Reloc& r : code_->relocs)
    if (r.at == static_cast<int>(k) && r.arg < 0 && !r.ref) {
      *anchor = r.anchor;
      return true;
    }
  return false;
}

// Whether the instruction at k reads a variable by name that is none of those of apart.
bool ExprCompiler::namedApart(size_t k, const std::set<int>& apart) const {
  int anchor = 0;
  return namedAccess(k, &anchor) && !apart.count(anchor);
}

// Whether the target's code, from `from` to `to`, stores only into variables it names and
// calls nothing, while the value's code after it computes only from constants, frame locals
// and other variables (v.d[v.len++] = i * r): neither side changes what the other reads,
// and the value cannot fail.
bool ExprCompiler::targetApart(size_t from, size_t to) const {
  std::set<int> stored;
  for (size_t k = from; k < to; ++k) {
    const int op = code_->insns[k].op;
    if (op == CALL || op == LIBCALL) return false;
    int anchor = 0;
    if (storeOp(op) && !namedAccess(k, &anchor)) return false;
    if (storeOp(op)) stored.insert(anchor);
  }
  return computesOnly(to, &stored);
}

// Whether the target's code, from `from` to `to`, stores only into variables the loop
// declares whose address is taken nowhere and calls nothing, while the value's code after it
// only reads, and none of those variables (s.items[s.top++] = k * r): neither side changes
// what the other reads, and what the target stored no other code sees once a check of the
// value reports and ends the run.
bool ExprCompiler::ownTarget(size_t from, size_t to) const {
  std::set<int> stored;
  for (size_t k = from; k < code_->insns.size(); ++k) {
    const int op = code_->insns[k].op;
    if (op == CALL || op == LIBCALL || (k >= to && storeOp(op))) return false;
    if (k >= to || !storeOp(op)) continue;
    const auto r = std::find_if(code_->relocs.begin(), code_->relocs.end(),
                                [&](const Reloc& x) { return x.at == static_cast<int>(k) && x.arg < 0; });
    if (r == code_->relocs.end() || !loopsOwn(r->anchor)) return false;
    stored.insert(r->anchor);
  }
  return std::none_of(code_->relocs.begin(), code_->relocs.end(),
                      [&](const Reloc& x) { return x.at >= static_cast<int>(to) && stored.count(x.anchor); });
}

// Whether a call could change what the code from `from` to `to` reads or checks: it
// reads only constants, frame locals not kept in boxes, the loop's own scalars and the
// running function's scalar locals whose address its text never takes, and checks indexes
// against bounds only (a pointer check could pass on a block the call then frees).
bool ExprCompiler::callMayChange(size_t from, size_t to) const {
  for (size_t k = from; k < to; ++k) {
    const Insn& in = code_->insns[k];
    switch (in.op) {
      case PUSHK: case PUSHD: case DUP: case ADD: case SUB: case MUL: case AND: case OR: case XOR: case NEG:
      case BNOT: case LNOT: case WRAPI: case WRAPH: case SHL: case SHR: case I2D: case U2D: case D2L: case CVT:
      case IDX: case IDXADD: case IDXV: case IDXADDV:
        break;
      case LDF:
        if (code_->scope && code_->scope->boxed.count(static_cast<int>(in.a))) return true;
        break;
      case LD_C: case LD_B: case LD_G: case LD_S: case LD_R: case LD_I: case LD_H: case LD_L: case LD_D: case LD_F:
        if (!loopsOwnRead(k) && !unseenLocalRead(k)) return true;
        break;
      default:
        return true;
    }
  }
  return false;
}

// Whether the load at k reads a scalar local of the function running the loop whose text
// never takes its address: no call can reach it.
bool ExprCompiler::unseenLocalRead(size_t k) const {
  for (const Reloc& r : code_->relocs)
    if (r.at == static_cast<int>(k) && r.arg < 0)
      return r.delta == 0 && r.anchor >= 0 && unseenLocal(code_->bindings[static_cast<size_t>(r.anchor)]);
  return false;
}

// Whether the binding is a scalar local of the function running the loop whose text never
// takes its address.
bool ExprCompiler::unseenLocal(const Binding& b) const {
  if (code_->function || !scalarLetter(b.letter) || b.reftype || !b.dims.empty()) return false;
  bool local = false;
  for (const G__vartable* t = G__plocal; t && !local; t = t->next) local = t == b.table;
  return local && addressUntaken(G__plocal->ifunc, G__plocal->ifn, b.name);
}

// Whether the load at k reads a variable the loop declares whose address is taken nowhere
// in it: nothing else can reach it.
bool ExprCompiler::loopsOwnRead(size_t k) const {
  for (const Reloc& r : code_->relocs)
    if (r.at == static_cast<int>(k) && r.arg < 0) return r.delta == 0 && loopsOwn(r.anchor);
  return false;
}

// Whether the anchor is a variable the loop declares whose address is taken nowhere in it.
bool ExprCompiler::loopsOwn(int anchor) const {
  if (anchor >= -1) return false;
  const Hoisted& h = code_->hoisted[static_cast<size_t>(-2 - anchor)];
  return !h.addressed && !code_->addressednames.count(h.name);
}

}  // namespace loopvm
