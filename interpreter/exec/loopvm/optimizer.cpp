// The optimiser: rewrites short sequences of instructions into single ones; marks the
// polls at loop heads; tells divisions by a constant.
#include "exec/loopvm/internal.h"

#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace loopvm {

void optimize(Code* code);

// Marks the poll at each loop's head whose loop reaches a statement (b = 1): there, as at
// a statement of an interpreted loop, the first interrupt is taken.
void markPolls(Code* code) {
  std::vector<Insn>& in = code->insns;
  for (size_t p = 0; p < in.size(); ++p) {
    if (in[p].op != POLL) continue;
    // The loop closes at the first jump after the poll back to it or before it.
    long head = static_cast<long>(p), close = static_cast<long>(in.size());
    for (size_t q = p + 1; q < in.size(); ++q)
      if ((in[q].op == JMP || in[q].op == JZ || in[q].op == JNZ) && in[q].a <= static_cast<long>(p)) {
        head = in[q].a;
        close = static_cast<long>(q);
        break;
      }
    in[p].b = 0;
    for (const Unit& u : code->units)
      if (!u.condition && u.endpc > head && u.endpc <= close) in[p].b = 1;
  }
}

// ---- Optimiser ----------------------------------------------------------------------------

// Rewrites short sequences into single instructions, above optimisation level 1:
//   WRAPI/WRAPH 0 before a 32-bit store        -> dropped (the store keeps the low 32 bits)
//   LD_I x; PUSHK k; ADD; WRAPI 0; ST_I x       -> INC_I x k
//   LDF s; PUSHK k; ADD; WRAPI 0; STF_I s       -> INCF_I s k
//   MARK a-b; MARK b+1-c                        -> MARK a-c
// No rewrite spans an instruction that a jump or a unit boundary designates.
void optimize(Code* code) {
  std::vector<Insn>& in = code->insns;
  const size_t n = in.size();
  std::vector<char> target(n + 1, 0);
  for (const Insn& x : in)
    if (x.op == JMP || x.op == JZ || x.op == JNZ) target[static_cast<size_t>(x.a)] = 1;
  for (const SwitchTable& t : code->switches) {
    for (const auto& c : t.cases) target[static_cast<size_t>(c.second)] = 1;
    target[static_cast<size_t>(t.defaultpc)] = 1;
  }
  // Where a unit ends, a failing check of the unit resumes (a condition's value pushed).
  // A unit that holds no check handing back never resumes there.
  for (size_t u = 0; u < code->units.size(); ++u) {
    const Unit& x = code->units[u];
    if (x.startpc >= 0 && static_cast<size_t>(x.startpc) <= n) target[static_cast<size_t>(x.startpc)] = 1;
    if (x.endpc < 0 || static_cast<size_t>(x.endpc) > n) continue;
    size_t from = static_cast<size_t>(x.startpc);
    if (!code->function) {
      from = static_cast<size_t>(x.endpc);
      while (from > 0 && !(in[from - 1].op == UNIT && in[from - 1].a == static_cast<long>(u))) --from;
    }
    bool bails = true;
    if (from > 0 || code->function) {
      bails = false;
      for (size_t k = from; k < static_cast<size_t>(x.endpc) && !bails; ++k)
        if (checking(in[k].op) && !constantDivisor(in, k) && !reportsItself(*code, in[k])) bails = true;
    }
    if (bails) target[static_cast<size_t>(x.endpc)] = 1;
  }
  auto free = [&](size_t from, size_t count) {
    if (from + count > n) return false;
    for (size_t k = from + 1; k < from + count; ++k)
      if (target[k]) return false;
    return true;
  };
  std::vector<Insn> out;
  std::vector<int> moved(n + 1, 0);
  // Arithmetic on two constants (a macro's expression, an index step) as the machine
  // computes it; a division only by a divisor that cannot fail or overflow. An address of
  // a variable stays as it is: it moves with its anchor.
  std::vector<char> anchored(n + 1, 0);
  for (const Reloc& r : code->relocs)
    if (r.arg < 0 && r.at >= 0 && static_cast<size_t>(r.at) < n) anchored[static_cast<size_t>(r.at)] = 1;
  auto folds = [&](size_t k, long* v) {
    const Insn &x = in[k], &y = in[k + 1], &op = in[k + 2];
    if (x.op != PUSHK || y.op != PUSHK || anchored[k] || anchored[k + 1]) return false;
    const unsigned long a = static_cast<unsigned long>(x.a), b = static_cast<unsigned long>(y.a);
    switch (op.op) {
      case ADD: *v = static_cast<long>(a + b); return true;
      case SUB: *v = static_cast<long>(a - b); return true;
      case MUL:
        // An index scaled to a byte offset is not folded when it overflows: the check made
        // of it refuses it.
        if (op.b && __builtin_mul_overflow(x.a, y.a, v)) return false;
        *v = static_cast<long>(a * b);
        return true;
      case DIVS: case MODS:
        if (y.a == 0 || y.a == -1) return false;
        *v = op.op == DIVS ? x.a / y.a : x.a % y.a;
        return true;
      default: return false;
    }
  };
  for (size_t k = 0; k < n;) {
    const int here = static_cast<int>(out.size());
    long folded = 0;
    if (free(k, 3) && folds(k, &folded)) {
      size_t count = 3;
      if (free(k, 4) && in[k + 3].op == WRAPI && in[k + 3].a == 0) {
        folded = static_cast<int>(static_cast<unsigned int>(folded));
        count = 4;
      }
      for (size_t j = k; j < k + count; ++j) moved[j] = here;
      out.push_back(Insn{PUSHK, folded});
      k += count;
      continue;
    }
    if (free(k, 5) && in[k + 1].op == PUSHK && in[k + 2].op == ADD && in[k + 3].op == WRAPI && in[k + 3].a == 0 &&
        ((in[k].op == LD_I && in[k + 4].op == ST_I) || (in[k].op == LDF && in[k + 4].op == STF_I)) &&
        in[k].a == in[k + 4].a) {
      for (size_t j = k; j < k + 5; ++j) moved[j] = here;
      out.push_back(Insn{in[k].op == LDF ? INCF_I : INC_I, in[k].a, in[k + 1].a});
      k += 5;
      continue;
    }
    if (free(k, 3) && in[k].op == PUSHK && in[k + 1].op == MUL && in[k + 2].op == PADDR && in[k].a == in[k + 2].a &&
        in[k].a > 0) {
      // An index scaled by the size read: one checked step.
      const bool load = free(k, 4) && in[k + 3].op == LDA_I && in[k].a == 4;
      const size_t count = load ? 4 : 3;
      for (size_t j = k; j < k + count; ++j) moved[j] = here;
      out.push_back(Insn{load ? PIDXLD_I : PIDX, in[k].a, in[k + 2].b});
      k += count;
      continue;
    }
    if (free(k, 4) && in[k].op == LDF && in[k + 1].op == PUSHK && in[k + 2].op == ADD && in[k + 3].op == WRAPI &&
        in[k + 3].a == 0 && code->function && static_cast<size_t>(in[k].a) < code->letters.size() &&
        code->letters[static_cast<size_t>(in[k].a)] == 'i') {
      for (size_t j = k; j < k + 4; ++j) moved[j] = here;
      out.push_back(Insn{LDFK, in[k].a, in[k + 1].a});
      k += 4;
      continue;
    }
    if (free(k, 2) && in[k].op == MARK && in[k + 1].op == MARK && in[k + 1].a == in[k].b + 1) {
      // Marks of consecutive lines run together: one instruction marks them all.
      moved[k] = moved[k + 1] = here;
      out.push_back(Insn{MARK, in[k].a, in[k + 1].b});
      k += 2;
      while (k < n && !target[k] && in[k].op == MARK && in[k].a == out.back().b + 1) {
        moved[k] = here;
        out.back().b = in[k].b;
        ++k;
      }
      continue;
    }
    if (free(k, 2) && in[k].op >= LT && in[k].op <= NE && in[k + 1].op == JZ) {
      // A comparison whose truth only decides a jump.
      moved[k] = moved[k + 1] = here;
      out.push_back(Insn{JNLT + (in[k].op - LT), in[k + 1].a});
      k += 2;
      continue;
    }
    if (free(k, 2) && in[k].op == LNOT && (in[k + 1].op == JZ || in[k + 1].op == JNZ)) {
      // `if (!p)`: the negation only turns the jump round.
      moved[k] = moved[k + 1] = here;
      out.push_back(Insn{in[k + 1].op == JZ ? JNZ : JZ, in[k + 1].a});
      k += 2;
      continue;
    }
    if (free(k, 2) && in[k].op == LDF && in[k + 1].op == LDF &&
        !(free(k, 5) && in[k + 2].op == PUSHK && in[k + 3].op == ADD && in[k + 4].op == WRAPI)) {
      moved[k] = moved[k + 1] = here;
      out.push_back(Insn{LDF2, in[k].a, in[k + 1].a});
      k += 2;
      continue;
    }
    if (free(k, 3) && in[k].op == PUSHK && (in[k + 1].op == ADD || in[k + 1].op == SUB) && in[k + 2].op == WRAPI &&
        in[k + 2].a == 0 && in[k].a > INT_MIN && in[k].a < INT_MAX) {
      for (size_t j = k; j < k + 3; ++j) moved[j] = here;
      out.push_back(Insn{ADDK_I, in[k + 1].op == ADD ? in[k].a : -in[k].a});
      k += 3;
      continue;
    }
    if (free(k, 2) && (in[k].op == WRAPI || in[k].op == WRAPH) && in[k].a == 0 &&
        (in[k + 1].op == ST_I || in[k + 1].op == STX_I || in[k + 1].op == STF_I || in[k + 1].op == STF_H)) {
      moved[k] = here;
      ++k;
      continue;
    }
    moved[k] = here;
    out.push_back(in[k]);
    ++k;
  }
  moved[n] = static_cast<int>(out.size());
  for (Insn& x : out)
    if (x.op == JMP || x.op == JZ || x.op == JNZ || (x.op >= JNLT && x.op <= JNNE)) x.a = moved[static_cast<size_t>(x.a)];
  for (SwitchTable& t : code->switches) {
    for (auto& c : t.cases) c.second = moved[static_cast<size_t>(c.second)];
    t.defaultpc = moved[static_cast<size_t>(t.defaultpc)];
  }
  for (Unit& u : code->units) {
    u.startpc = moved[static_cast<size_t>(u.startpc)];
    u.endpc = moved[static_cast<size_t>(u.endpc)];
  }
  for (Reloc& r : code->relocs)
    if (r.arg < 0) r.at = moved[static_cast<size_t>(r.at)];
  in = std::move(out);
}

// Whether a division's divisor is a constant other than zero (the conversions of the
// operands may stand between them).
bool constantDivisor(const std::vector<Insn>& insns, size_t at) {
  const int op = insns[at].op;
  if (op != DIVS && op != MODS && op != DIVU && op != MODU && op != DDIV) return false;
  size_t k = at;
  bool single = false;  // the divisor is rounded to float
  while (k > 0) {
    const Insn& in = insns[k - 1];
    if (in.op == WRAPI || in.op == WRAPH || in.op == I2D || in.op == U2D || in.op == FRND) {
      single = single || (in.op == FRND && in.a == 0);
      --k;
      continue;
    }
    if (in.op == PUSHK) return in.a != 0;
    if (in.op == PUSHD) {
      double d;
      std::memcpy(&d, &in.a, sizeof d);
      return (single ? static_cast<float>(d) : d) != 0.0;
    }
    return false;
  }
  return false;
}

}  // namespace loopvm
