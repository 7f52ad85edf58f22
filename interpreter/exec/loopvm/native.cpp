// Translation of the machine's instructions into x86-64 code.
//
// The native code keeps no value only in registers between instructions: every value lives
// in the same frame and stack slots the machine uses, and since the depth of the stack
// before each instruction is known once, a stack slot is a fixed place from the frame's
// base. The machine can therefore stop at any instruction and the native code can start at
// any one. (Registers keep copies of slots, and the ranges of the blocks pointer checks met
// last, which entering native code forgets.)
#include "exec/loopvm/native.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>

#include "exec/loopvm/native_calls.h"
#include "exec/loopvm/native_checks.h"
#include "exec/loopvm/native_frame.h"
#include "exec/loopvm/native_support.h"
#include "exec/loopvm/x86asm.h"
#include "frontend/signals.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "storage/blocks.h"

namespace vmcode {

namespace {

#if defined(__x86_64__)

// The storage letter an instruction of a family of nine (C, B, G, S, R, I, H, L, D) or of
// six (C, G, S, I, L, D) works at.
int kindOf9(int op, int first) { return "cbgsrihld"[op - first]; }
int kindOf6(int op, int first) { return "cgsild"[op - first]; }

#endif

}  // namespace

NativeCode::~NativeCode() {
#if defined(__x86_64__)
  giveExecutable(memory_, size_);
#endif
}

void NativeCode::empty() {
  if (sitesfrom_ != G__blockcacheemptied) {
    std::fill(sites_.begin(), sites_.end(), CheckSite{});
    sitesfrom_ = G__blockcacheemptied;
  }
  if (marksfrom_ != G__lineflagsemptied || stopsfrom_ != G__breakpointsplaced + G__pausesmade) {
    std::fill(marked_.begin(), marked_.end(), 0);
    marksfrom_ = G__lineflagsemptied;
    stopsfrom_ = G__breakpointsplaced + G__pausesmade;
  }
  epoch_ = G__cachesepoch;
}

std::unique_ptr<NativeCode> buildNative(const std::vector<Insn>& insns, const std::vector<int>& effects,
                                        const std::vector<std::vector<std::pair<long, int>>>& switches,
                                        const std::vector<std::pair<int, long>>& anchored,
                                        const std::vector<char>& calls, CallRoutine call, int stackoff,
                                        int fileindex, const CompiledCalls* compiled) {
#if !defined(__x86_64__)
  (void)insns, (void)effects, (void)switches, (void)anchored, (void)calls, (void)call, (void)stackoff, (void)fileindex;
  (void)compiled;
  return nullptr;
#else
  const int n = static_cast<int>(insns.size());
  // The depth of the stack before each instruction: none when some instruction has no one depth.
  const std::vector<int> depth = stackDepths(insns, effects, switches);
  if (depth.empty()) return nullptr;

  auto native = std::make_unique<NativeCode>();
  native->marked_.assign(static_cast<size_t>(std::count_if(insns.begin(), insns.end(), [](const Insn& x) { return x.op == MARK; })),
                         0);
  native->marksfrom_ = G__lineflagsemptied;
  native->stopsfrom_ = G__breakpointsplaced + G__pausesmade;
  native->sitesfrom_ = G__blockcacheemptied;
  native->epoch_ = G__cachesepoch;
  size_t marks = 0;
  native->sites_.resize(static_cast<size_t>(std::count_if(insns.begin(), insns.end(), [](const Insn& x) {
    return x.op == PADDR || x.op == PCHK || x.op == PIDX || x.op == PIDXLD_I || x.op == PMOVE;
  })));
  size_t sites = 0;
  Asm as;
  auto forgetBlocks = [&as]() { forgetRanges(as); };
  const size_t epilogue = emitEntry(as);
  // What a function's return entered through a gate says to its caller instead of its pc,
  // and what its entry says when the call must be made by the routine (nothing done).
  constexpr int kReturned = INT_MAX, kDeclined = INT_MAX - 1;

  std::vector<size_t> label(static_cast<size_t>(n) + 1, 0);
  std::vector<int> entry(static_cast<size_t>(n) + 1, -1);
  constexpr long kInRsi = kAddressInRsi;
  std::vector<std::pair<size_t, int>> jumps;  // offset to fill, target pc
  std::vector<std::pair<size_t, int>> exits;  // offset to fill, pc the machine runs
  // Code seldom run, placed after all the instructions' code: the paths of pointer checks
  // that miss the two blocks in registers.
  std::vector<std::function<void()>> cold;
  const G__smallregion small = G__smallblockregion();
  // Jumps past the code that follows unless the pointer (rdi) and the access of `size`
  // bytes at the address lie in the range [base, end] in registers rb and re: the jumps to
  // patch. The address is the pointer plus k when k >= 0, in rsi when k is kInRsi. With k
  // known the test is base <= pointer <= end - size - k (which no range of addresses wraps).
  auto outside = [&as](long size, long k, int rb, int re) {
    std::vector<size_t> miss;
    auto endLess = [&](long v) {  // rcx = re - v
      if (fits32(-v)) {
        as.mem(0, true, {0x8d}, RCX, re, -v);  // lea rcx, [re - v]
      } else {
        as.movImm(RCX, -v);
        as.aluRR(0x01, RCX, re);
      }
    };
    as.aluRR(0x39, RDI, rb);  // cmp rdi, rb
    miss.push_back(as.jcc(CL));
    if (k >= 0) {
      endLess(size + k);
      as.aluRR(0x39, RDI, RCX);  // cmp rdi, rcx
      miss.push_back(as.jcc(CG));
      return miss;
    }
    as.aluRR(0x39, RDI, re);
    miss.push_back(as.jcc(CG));
    as.aluRR(0x39, RSI, rb);
    miss.push_back(as.jcc(CL));
    endLess(size);  // address <= end - size: an address near the top of the range cannot wrap past it
    as.aluRR(0x39, RSI, RCX);
    miss.push_back(as.jcc(CG));
    return miss;
  };
  // The range [rb, re] of the block of the small region whose slot holds the granule of the
  // pointer in rdi, from that granule's word in edx (rax scratch).
  auto granuleRange = [&as](int rb, int re) {
    as.rr(0, true, {0x89}, RDI, rb);                // mov rb, rdi
    as.rr(0, true, {0x83}, 4, rb), as.byte(0xf0);   // and rb, -16
    as.rr(0, false, {0x89}, RDX, RAX);              // mov eax, edx
    as.rr(0, false, {0x83}, 4, RAX), as.byte(static_cast<int>(G__granule::kBack));  // and eax, back
    as.rr(0, false, {0xc1}, 4, RAX), as.byte(4);    // shl eax, 4
    as.aluRR(0x29, rb, RAX);                        // sub rb, rax: the block's base
    as.rr(0, false, {0x89}, RDX, re);               // mov re32, edx
    as.rr(0, false, {0xc1}, 5, re), as.byte(G__granule::kSizeShift);  // shr re32, shift
    as.rr(0, false, {0x81}, 4, re), as.imm32(G__granule::kSizeMask);  // and re32, mask
    as.aluRR(0x01, re, rb);                         // add re, rb: its end
  };
  // r11 = r14 with its top bit cleared: the end of the block in r12 and r14 for a read or a
  // move, which may also meet a block the script only reads.
  auto keptEnd = [&as]() {
    as.rr(0, true, {0x89}, R14, R11);                   // mov r11, r14
    as.rr(0, true, {0x0f, 0xba}, 6, R11), as.byte(63);  // btr r11, 63
  };
  auto exitHere = [&](int pc) {
    as.byte(0xb8);  // mov eax, pc
    as.imm32(pc);
    as.patch(as.jmp(), epilogue);
  };

  // A call of a compiled function through its open gate, its value to go at valueAt (the
  // first slot of its arguments, its frame), as the routine makes it: the jumps to the
  // routine's call when the gate is closed or the call must take the routine (slow), and
  // those past it once made (made). The counts it reads lie near each other: r9 holds the
  // stretch's address, the others are read from there. The caller looks at the stretch
  // alone: the callee's entry through the gate looks at what changes per call, counts the
  // call and makes its frame (see ownGate), or declines the call, having done nothing.
  // The callee is entered with the caller's ranges of blocks in the registers, and the
  // caller takes those it leaves there (forgotten by a frame with boxes closed), or back its
  // own after a call of itself during which no block died.
  const long countsAt = compiled ? reinterpret_cast<long>(compiled->stretch) : 0;
  auto count = [countsAt](const volatile void* c) { return reinterpret_cast<long>(c) - countsAt; };
  const bool countsNear =
      compiled && fits32(count(&G__interruptcount)) && fits32(count(&G__scriptsignalpending)) &&
      fits32(count(&G__cachesepoch)) && fits32(count(compiled->compileddepth)) &&
      fits32(count(compiled->stackfloor)) && fits32(count(compiled->calldepth)) && fits32(count(&G__blockdeaths));
  // Compares r with this native code's epoch, read from beside the counts (r9) when it
  // lies near them, else through scratch.
  auto epochIs = [&](int r, int scratch) {
    const long at = count(&native->epoch_);
    if (fits32(at)) {
      as.alu(0x3b, r, R9, at);
    } else {
      as.movImm(scratch, reinterpret_cast<long>(&native->epoch_));
      as.alu(0x3b, r, scratch, 0);
    }
  };
  // Adds k (1 or -1) to a count of activations, through rax unless it lies near the counts.
  auto countActivation = [&](short* busy, int k) {
    const long at = count(busy);
    if (fits32(at)) {
      as.mem(0x66, false, {0x83}, k > 0 ? 0 : 5, R9, at), as.byte(1);  // add or sub word [r9 + at], 1
    } else {
      as.movImm(RAX, reinterpret_cast<long>(busy));
      as.mem(0x66, false, {0x83}, k > 0 ? 0 : 5, RAX, 0), as.byte(1);  // add or sub word [rax], 1
    }
  };
  // Both depths counted up or down by a call through a gate (r9: the counts' address): side
  // by side, by one addition to the two of them.
  auto countDepths = [&](int k) {
    const long at = count(compiled->calldepth);
    if (count(compiled->compileddepth) - at == 4 && sizeof *compiled->calldepth == 4) {
      as.movImm(RAX, 0x100000001L);
      as.mem(0, true, {k > 0 ? 0x01 : 0x29}, RAX, R9, at);  // add or sub qword [both], rax
      return;
    }
    for (int* c : {compiled->calldepth, compiled->compileddepth})
      as.mem(0, false, {0x83}, k > 0 ? 0 : 5, R9, count(c)), as.byte(1);  // add or sub dword [...], 1
  };
  // Sets the flags not equal when a signal or an interrupt waits to be attended (r: the
  // counts' address; one load when the two flags lie side by side).
  auto signalsPending = [&](int r) {
    const long signalAt = count(&G__scriptsignalpending), interruptAt = count(&G__interruptcount);
    if (interruptAt - signalAt == 4 && sizeof G__interruptcount == 4 && sizeof G__scriptsignalpending == 4) {
      as.mem(0, true, {0x83}, 7, r, signalAt), as.byte(0);  // cmp qword [both], 0
    } else {
      as.mem(0, false, {0x8b}, RCX, r, interruptAt);  // mov ecx, [...]
      as.mem(0, false, {0x0b}, RCX, r, signalAt);     // or ecx, [...]
    }
  };
  // A call through a pointer (at valueAt, below the arguments) goes through the gate when
  // the pointer designates the function the gate was opened for.
  auto gateCall = [&](CallGate* gate, const std::vector<CallGate*>& targets, long valueAt, bool pointer, int pc,
                      long callee, std::vector<size_t>* slow, std::vector<size_t>* made) {
    const long frameAt = pointer ? valueAt + 8 : valueAt;
    auto at = [gate](const void* field) {
      return static_cast<long>(static_cast<const char*>(field) - reinterpret_cast<const char*>(gate));
    };
    auto gateTo = [&](int reg) {
      if (compiled->gatesanchor < 0) {
        as.movImm(reg, reinterpret_cast<long>(gate));
      } else {
        as.load(reg, R13, 8L * compiled->gatesanchor);
        as.addImm(reg, reinterpret_cast<const char*>(gate) - static_cast<const char*>(compiled->gatesfrom));
      }
    };
    gateTo(RSI);
    if (pointer) {
      // The callee's gate, or that of a target it keeps (rsi then moved to it).
      as.load(RAX, RBX, valueAt);
      as.alu(0x3b, RAX, RSI, at(&gate->pointer));  // cmp rax, [gate.pointer]
      std::vector<size_t> open{as.jcc(CE)};
      std::vector<size_t> kept;
      for (const CallGate* t : targets) {
        as.alu(0x3b, RAX, RSI, at(&t->pointer));
        kept.push_back(as.jcc(CE));
      }
      slow->push_back(as.jmp());
      for (size_t k = 0; k < targets.size(); ++k) {
        as.patch(kept[k], as.size());
        as.mem(0, true, {0x8d}, RSI, RSI, at(targets[k]));  // lea rsi, the target's gate
        open.push_back(as.jmp());
      }
      for (size_t j : open) as.patch(j, as.size());
    }
    if (pointer) as.store(RSP, kCalledAt, RSI);
    as.movImm(R9, countsAt);
    as.load(RAX, R9, 0);
    as.alu(0x3b, RAX, RSI, at(&gate->stretch));  // cmp rax, [gate.stretch]
    slow->push_back(as.jcc(CNE));
    // A call of itself meets other blocks than its caller's (the next node of a tree), whose
    // ranges it leaves in registers: the caller's are kept, with the count of blocks dead so
    // far, and come back after the call when no block died meanwhile. Other callees tend to
    // leave the caller's blocks where they were (a stack both push on) and need nothing kept.
    const bool ownRanges = !native->sites_.empty() && compiled->selfsites.count(pc);
    if (ownRanges) keepRanges(as, R9, count(&G__blockdeaths), true);
    as.mem(0, true, {0x8d}, RDI, RBX, frameAt);  // lea rdi, the callee's frame
    as.mem(0, false, {0xff}, 2, RSI, at(&gate->entry));  // call [gate.entry]
    // eax: kReturned when it returned, its value (if any) in rdx and the counts' address in
    // r9; kDeclined when it made nothing; else the pc it stopped at.
    as.rr(0, false, {0x81}, 7, RAX), as.imm32(kReturned);  // cmp eax, kReturned
    const size_t other = as.jcc(CNE);
    as.store(RBX, valueAt, RDX);
    // This code's own ranges come back: the blocks a caller goes on with (the node whose
    // member takes the call's value, the text it walks).
    if (ownRanges) rangesBackUnlessDied(as, R9, count(&G__blockdeaths));
    // This native code's caches, as the routine refreshes them (a call of itself returns
    // them fresh).
    if (!compiled->selfsites.count(pc)) {
      as.load(RCX, R9, count(&G__cachesepoch));
      epochIs(RCX, RDX);
      made->push_back(as.jcc(CE));
      as.movImm(RDI, reinterpret_cast<long>(native.get()));
      as.call(reinterpret_cast<const void*>(&refreshNative));
    }
    made->push_back(as.jmp());
    as.patch(other, as.size());
    as.rr(0, false, {0x81}, 7, RAX), as.imm32(kDeclined);  // cmp eax, kDeclined
    slow->push_back(as.jcc(CE));
    // Stopped before its return: the machine finishes the call (kCallDone or kCallStopped).
    // A whole function keeps no unit.
    as.load(RDI, RSP, kOwnerAt);
    as.movImm(RSI, callee);
    as.mem(0, true, {0x8d}, RDX, RBX, frameAt);
    as.rr(0, true, {0x63}, RCX, RAX);  // movsxd rcx, eax
    as.movImm(R8, -1);
    if (pointer) as.load(R9, RSP, kCalledAt);
    else gateTo(R9);
    as.call(reinterpret_cast<const void*>(compiled->finish));
    forgetBlocks();
    as.rr(0, false, {0x83}, 7, RAX), as.byte(kCallStopped);  // cmp eax, kCallStopped
    if (pointer) {
      const size_t stopped = as.jcc(CE);
      as.load(RAX, RBX, frameAt);
      as.store(RBX, valueAt, RAX);
      made->push_back(as.jmp());
      as.patch(stopped, as.size());
    } else {
      made->push_back(as.jcc(CNE));
    }
    exitHere(-1 - pc);
  };

  // Values stay in their slots, but an instruction whose value is still in rax when the
  // next one starts saves that one reading it again. Doubles likewise stay in xmm0 to xmm3,
  // each noted with the slot it holds a copy of, through the instructions that leave them
  // alone. An instruction counting on such a register is entered from the machine through a
  // stub that reads them first; a jump's target assumes nothing.
  std::vector<char> jumped(static_cast<size_t>(n) + 1, 0);
  for (const Insn& x : insns) {
    if (x.op == JMP || x.op == JZ || x.op == JNZ || (x.op >= JNLT && x.op <= JNNE)) jumped[static_cast<size_t>(x.a)] = 1;
    if (x.op == SWITCH)
      for (const auto& c : switches[static_cast<size_t>(x.a)]) jumped[static_cast<size_t>(c.second)] = 1;
  }
  constexpr long kNothing = LONG_MIN;
  constexpr int kHeld = 4;  // xmm0 to xmm3 hold slots; xmm4 is scratch
  using Held = std::array<long, kHeld>;  // per register, the slot (from rbx) it holds or kNothing
  const Held none{kNothing, kNothing, kNothing, kNothing};
  long cached = kNothing;  // the slot (from rbx) whose value rax holds
  Held xcached = none;
  struct Warmed {
    int pc;
    long rax;  // the slot its code takes from rax, or kNothing
    Held x;
  };
  std::vector<Warmed> warmed;
  // Whether the instruction at pc is a pointer's addition of the constant the instruction
  // before it pushes, which it is only entered from.
  auto offsetAdded = [&](int pc) {
    return pc > 0 && pc < n && insns[static_cast<size_t>(pc)].op == PADDR && !jumped[static_cast<size_t>(pc)] &&
           insns[static_cast<size_t>(pc) - 1].op == PUSHK && anchored[static_cast<size_t>(pc) - 1].first < 0 &&
           fits32(insns[static_cast<size_t>(pc) - 1].a);
  };
  // Whether the instruction at pc is a shift by the constant the instruction before it
  // pushes, within the operand's width, which it is only entered from.
  auto constantShift = [&](int pc) {
    if (pc <= 0 || pc >= n || jumped[static_cast<size_t>(pc)]) return false;
    const Insn& x = insns[static_cast<size_t>(pc)];
    const Insn& k = insns[static_cast<size_t>(pc) - 1];
    const long width = x.a == 'i' || x.a == 'h' ? 32 : 64;
    return (x.op == SHL || x.op == SHR) && k.op == PUSHK && anchored[static_cast<size_t>(pc) - 1].first < 0 &&
           k.a >= 0 && k.a < width;
  };
  // Whether the instruction at pc is a pointer's move by the constant the instruction
  // before it pushes, which it is only entered from, of a number of bytes below 2^31 either
  // way.
  auto constantMove = [&](int pc) {
    if (pc <= 0 || pc >= n || jumped[static_cast<size_t>(pc)]) return false;
    const Insn& x = insns[static_cast<size_t>(pc)];
    const Insn& k = insns[static_cast<size_t>(pc) - 1];
    long bytes = 0;
    return x.op == PMOVE && k.op == PUSHK && anchored[static_cast<size_t>(pc) - 1].first < 0 && fits32(x.a) &&
           !__builtin_mul_overflow(k.a, x.a, &bytes) && fits32(bytes) && fits32(-bytes);
  };
  // Whether the instruction after pc, entered from it, computes with doubles on top.
  auto doubleNext = [&](int pc) {
    if (pc + 1 >= n || jumped[static_cast<size_t>(pc) + 1]) return false;
    const int next = insns[static_cast<size_t>(pc) + 1].op;
    return (next >= DADD && next <= DNE) || (next == LIBCALL && calls[static_cast<size_t>(pc) + 1] == kCallSqrt);
  };

  // A pointer indexed by frame slots (LDF2 p i, or LDF p then LDFK i k, then PIDX or
  // PIDXLD_I) reads its operands from the frame: the loads push nothing, and the machine
  // runs them again when the indexing hands it the access. Per pc: the first load of such
  // a group (at the indexing), -2 at that first load, -3 at a load after it (both emit
  // nothing; only the first is entered from the machine, which runs the others itself
  // after it was handed the first), -1 elsewhere.
  std::vector<int> group(static_cast<size_t>(n) + 1, -1);
  for (int pc = 1; pc < n; ++pc) {
    const Insn& x = insns[static_cast<size_t>(pc)];
    if ((x.op != PIDX && x.op != PIDXLD_I) || !fits32(x.a) || jumped[static_cast<size_t>(pc)]) continue;
    auto plain = [&](int at) { return anchored[static_cast<size_t>(at)].first < 0 && depth[static_cast<size_t>(at)] >= 0; };
    const Insn& one = insns[static_cast<size_t>(pc) - 1];
    int head = -1;
    if (one.op == LDF2 && plain(pc - 1)) {
      head = pc - 1;
    } else if (pc >= 2 && one.op == LDFK && fits32(one.b) && !jumped[static_cast<size_t>(pc) - 1] && plain(pc - 1) &&
               insns[static_cast<size_t>(pc) - 2].op == LDF && plain(pc - 2)) {
      head = pc - 2;
    }
    if (head < 0) continue;
    for (int k = head; k < pc; ++k) group[static_cast<size_t>(k)] = k == head ? -2 : -3;
    group[static_cast<size_t>(pc)] = head;
  }

  // A comparison and jump (JNLT to JNNE) whose two values a run of integer computations
  // just before it makes from frame slots and constants alone (no check, no call, no jump
  // into the run) computes them in registers: the run's instructions store nothing, since
  // no slot they would write is read after the jump. Per pc: at the jump, the run's first
  // instruction; -2 at that first one, -3 at the others (which only the machine runs when
  // it does not enter at the first); -1 elsewhere.
  std::vector<int> chain(static_cast<size_t>(n) + 1, -1);
  auto pure = [&](int at) {
    const Insn& x = insns[static_cast<size_t>(at)];
    if (anchored[static_cast<size_t>(at)].first >= 0 || depth[static_cast<size_t>(at)] < 0 || group[static_cast<size_t>(at)] != -1)
      return false;
    switch (x.op) {
      case LDF: case LDF2: case ADD: case SUB: case MUL: case AND: case OR: case XOR: case NEG: case BNOT: return true;
      case LDFK: return fits32(x.b);
      case PUSHK: case ADDK_I: return fits32(x.a);
      case WRAPI: case WRAPH: return x.a == 0;
      default: return false;
    }
  };
  // The values a run from `from` to the jump at pc leaves (-1: it takes one it did not push).
  auto leftBy = [&](int from, int pc) {
    int v = 0;
    for (int at = from; at < pc; ++at) {
      const int op = insns[static_cast<size_t>(at)].op;
      if (op == LDF || op == LDFK || op == PUSHK) ++v;
      else if (op == LDF2) v += 2;
      else if (op >= ADD && op <= XOR) v = v < 2 ? -100 : v - 1;
      else if (v < 1) v = -100;
      if (v < 0 || v > 8) return -1;
    }
    return v;
  };
  for (int pc = 1; pc < n; ++pc) {
    const int op = insns[static_cast<size_t>(pc)].op;
    if (op < JNLT || op > JNNE || jumped[static_cast<size_t>(pc)] || depth[static_cast<size_t>(pc)] < 0) continue;
    int head = -1;
    for (int h = pc - 1; h >= 0 && pc - h <= 16 && pure(h); --h) {
      if (leftBy(h, pc) == 2) head = h;
      if (jumped[static_cast<size_t>(h)]) break;
    }
    if (head < 0) continue;
    for (int k = head; k < pc; ++k) chain[static_cast<size_t>(k)] = k == head ? -2 : -3;
    chain[static_cast<size_t>(pc)] = head;
  }

  // Accesses at constant offsets from the pointer one frame slot holds (LDF s or LDF2 _ s,
  // PUSHK k, PADDR) reach the same block while no jump enters the run between them and
  // nothing in it calls, frees or stores into that slot: the first one's check asks for the
  // range they all touch (from the pointer to the furthest end, with a write when any
  // writes) and the others check nothing. When that range is refused the machine runs the first
  // access, and since no instruction of the run is entered from it, it runs the others
  // too, each with its own check: an access out of its block is refused where it is made.
  // Per pc: covered, the first access whose check covers this one (-1: none); at a first
  // access, the end of the range from its pointer and the write flags of its check (-1:
  // not one); unentered, 1 inside a run after its first access.
  std::vector<int> covered(static_cast<size_t>(n) + 1, -1);
  std::vector<long> spanEnd(static_cast<size_t>(n) + 1, -1), spanWrite(static_cast<size_t>(n) + 1, 0);
  std::vector<char> unentered(static_cast<size_t>(n) + 1, 0);
  {
    // A store through a pointer may reach the frame's slots once the code takes their address.
    const bool frameAddressed = std::any_of(insns.begin(), insns.end(), [](const Insn& x) { return x.op == LDFA; });
    std::map<long, int> open;  // per frame slot: the first access of its run
    for (int pc = 0; pc < n; ++pc) {
      const size_t at = static_cast<size_t>(pc);
      if (jumped[at]) open.clear();
      const Insn& x = insns[at];
      const Insn& load = insns[pc >= 2 ? at - 2 : at];
      if (pc >= 2 && offsetAdded(pc) && !jumped[at - 1] && (load.op == LDF || load.op == LDF2) &&
          anchored[at - 2].first < 0 && x.a >= 0 && insns[at - 1].a >= 0 && fits32(insns[at - 1].a + x.a)) {
        const long slot = load.op == LDF ? load.a : load.b, end = insns[at - 1].a + x.a;
        const auto it = open.find(slot);
        if (it == open.end()) {
          open[slot] = pc;
          spanEnd[at] = end;
          spanWrite[at] = x.b;
          continue;
        }
        const size_t head = static_cast<size_t>(it->second);
        if (insns[head].op == PCHK) continue;  // a check's range is not widened, as below
        covered[at] = it->second;
        spanEnd[head] = std::max(spanEnd[head], end);
        spanWrite[head] |= x.b & 1;
        std::fill(unentered.begin() + static_cast<long>(head) + 1, unentered.begin() + pc + 1, 1);
        continue;
      }
      // A check of the pointer a frame slot holds (LDF s or LDF2 _ s, then PCHK): an access
      // at offset 0, covered by the first access of its run when that one's range holds it
      // and it reads or that one writes. The first one's range is not widened for those
      // after it, which may be made only now and then (a write after a test of a literal's
      // bytes, an access beyond the byte tested), so that its own access stays in native
      // code where the others would hand it to the machine.
      const Insn& loaded = insns[pc >= 1 ? at - 1 : at];
      if (pc >= 1 && x.op == PCHK && !jumped[at] && (loaded.op == LDF || loaded.op == LDF2) &&
          anchored[at - 1].first < 0 && x.a >= 0) {
        const long slot = loaded.op == LDF ? loaded.a : loaded.b;
        const auto it = open.find(slot);
        if (it == open.end()) {
          open[slot] = pc;
          spanEnd[at] = x.a;
          spanWrite[at] = x.b;
        } else if (x.a <= spanEnd[static_cast<size_t>(it->second)] &&
                   (!(x.b & 1) || (spanWrite[static_cast<size_t>(it->second)] & 1))) {
          const size_t head = static_cast<size_t>(it->second);
          covered[at] = it->second;
          std::fill(unentered.begin() + static_cast<long>(head) + 1, unentered.begin() + pc + 1, 1);
        }
        continue;
      }
      const int op = x.op;
      if ((op >= STF_C && op <= STF_D) || op == INCF_I) {
        open.erase(x.a);
      } else if (op == FZERO) {
        open.erase(open.lower_bound(x.a), open.lower_bound(x.a + x.b));
      } else if (op >= STA_C && op <= STA_D) {
        if (frameAddressed) open.clear();
      } else if (!(op == PUSHK || op == PUSHD || (op >= LD_C && op <= IDXADD) || op == DUP || op == POP ||
                   (op >= ADD && op <= D2L) || op == JZ || op == JNZ || op == UNIT || op == MARK || op == LDF ||
                   (op >= LDFX_C && op <= LDFX_D) || op == PADDR || op == PCHK || (op >= LDA_C && op <= LDA_D) ||
                   (op >= PDIFF && op <= ADDK_I) || op == INC_I || op == CVT || op == UNTAG || op == LDFA ||
                   op == IDXV || op == IDXADDV)) {
        open.clear();  // a call, a jump, a store into the frame's arrays...: the run ends
      }
    }
  }

  // An instruction that takes the top from rax when rax holds it, cannot hand the machine
  // anything, and pops the top or leaves its own value there: the value the instruction
  // before it leaves on top need not be stored, as no one reads it from its slot. The
  // machine never enters such an instruction then (it would find the slot unwritten); it
  // runs it itself only after running the one before it.
  std::vector<char> takesTop(static_cast<size_t>(n) + 1, 0);
  for (int pc = 1; pc < n; ++pc) {
    const size_t at = static_cast<size_t>(pc);
    const Insn& x = insns[at];
    const int op = x.op;
    const bool takes = (op >= LDA_C && op <= LDA_D) || op == CVT || op == NEG || op == BNOT || op == LNOT ||
                       (op == ADDK_I && fits32(x.a)) || ((op == WRAPI || op == WRAPH) && x.a == 0) ||
                       (op >= ADD && op <= XOR) || (op >= LT && op <= UGE) || (op >= JNLT && op <= JNNE) ||
                       op == JZ || op == JNZ || (op >= ST_C && op <= ST_L) || (op >= STA_C && op <= STA_L) ||
                       (op >= STF_C && op <= STF_L);
    // (An operand taken through an anchor the code cannot add leaves the instruction to the
    // machine.)
    const bool own = anchored[at].first < 0 || (op >= ST_C && op <= ST_L && fits32(anchored[at].second));
    takesTop[at] = takes && own && !jumped[at] && depth[at] > 0 && chain[at] == -1 && group[at] == -1 &&
                   chain[at - 1] == -1 && group[at - 1] == -1;
  }
  // Whether the instruction at pc is an integer operation or comparison taking its top from
  // a register.
  auto binaryTakes = [&](int pc) {
    const int op = insns[static_cast<size_t>(pc)].op;
    return takesTop[static_cast<size_t>(pc)] && ((op >= ADD && op <= XOR) || (op >= LT && op <= UGE) || (op >= JNLT && op <= JNNE));
  };
  // Whether the instruction at pc pushes, for such an operation after it, a constant below
  // 2^31 it takes as an immediate operand (the push stores nothing) or a frame slot it
  // takes from rcx (the push loads it there): the value below, left in rax, need not be
  // stored either, as the operation takes it from rax and replaces or pops it.
  auto pushedBeside = [&](int pc) {
    const size_t at = static_cast<size_t>(pc);
    if (pc + 1 >= n || jumped[at] || anchored[at].first >= 0 || chain[at] != -1 || group[at] != -1) return 0;
    if (!binaryTakes(pc + 1)) return 0;
    if (insns[at].op == PUSHK && fits32(insns[at].a)) return 1;
    return insns[at].op == LDF ? 2 : 0;
  };
  // Whether the instruction at pc pushes the constant a pointer's addition after it adds
  // without a check (an earlier check covered it): the pointer below, left in rax, need not
  // be stored, as the addition takes it from rax and replaces it.
  auto offsetBeside = [&](int pc) {
    const size_t at = static_cast<size_t>(pc);
    return pc + 1 < n && insns[at].op == PUSHK && !jumped[at] && offsetAdded(pc + 1) && covered[at + 1] >= 0;
  };
  // Whether the instruction at pc pushes the constant a pointer's move after it moves by: the
  // pointer below, left in rax, need not be stored, as the move takes it from rax and
  // replaces it, and hands the machine nothing.
  auto moveBeside = [&](int pc) {
    const size_t at = static_cast<size_t>(pc);
    return pc + 1 < n && insns[at].op == PUSHK && !jumped[at] && constantMove(pc + 1);
  };
  // Whether the instruction at pc is a check of the pointer the instruction before it loads
  // from a frame slot (LDF s, PCHK), which it is only entered from: the load leaves the
  // pointer in rax only, and the check hands the machine the load when it fails, reading
  // the pointer again from the frame slot.
  auto checkFed = [&](int pc) {
    if (pc <= 0 || pc >= n) return false;
    const size_t at = static_cast<size_t>(pc);
    return insns[at].op == PCHK && !jumped[at] && insns[at - 1].op == LDF && anchored[at - 1].first < 0 &&
           chain[at - 1] == -1 && group[at - 1] == -1;
  };
  // The instruction before left its value in rax only; or it pushed a constant in none, or
  // a frame slot's value in rcx, with the value below it in rax.
  bool unstored = false, unstoredConstant = false, unstoredPair = false;
  long constant = 0;

  // A whole function's entry through a gate: rdi its frame, rsi the gate, r9 the counts'
  // address. It looks at what the routine looks at per call, the stretch aside (signals and
  // interrupts, the frame's room and the host stack's, its own caches, the depths): any of
  // them declines the call (kDeclined), nothing done. Else it counts the call (the depths,
  // its activations),
  // makes its frame (its locals zeroed, then the boxes its call makes, by openframe) and
  // runs from its start with the caller's ranges of blocks in the registers. Only the frame
  // and the anchors are the caller's to keep. Its return through the gate (gateReturn)
  // undoes what the entry counted and made. Code with units (a loop's) has none: a
  // function's keeps no unit in the place the machine gives. The entry runs on into the
  // code of pc 0.
  const bool ownGate = countsNear && compiled->own.function &&
                       std::none_of(insns.begin(), insns.end(), [](const Insn& x) { return x.op == UNIT; });
  size_t gateReturn = 0;
  if (ownGate) {
    const CompiledCalls::Own& own = compiled->own;
    // The return through the gate, its value in rdx: the activation and the frame's boxes
    // closed (the ranges of blocks in the registers forgotten then), the depths counted
    // back; the counts' address left in r9.
    gateReturn = as.size();
    as.movImm(R9, countsAt);
    countActivation(own.busy, -1);
    auto closeFrame = [&]() {
      as.store(RSP, kSpillAt, RDX);
      as.load(RDI, RSP, kOwnerAt);
      as.rr(0, true, {0x89}, RBX, RSI);  // mov rsi, rbx: the frame
      as.call(reinterpret_cast<const void*>(compiled->closeframe));
      forgetBlocks();
      if (!compiled->selfsites.empty()) {  // its caches, fresh for its calls of itself
        as.movImm(RDI, reinterpret_cast<long>(native.get()));
        as.call(reinterpret_cast<const void*>(&refreshNative));
      }
      as.load(RDX, RSP, kSpillAt);
    };
    if (own.boxed) {
      closeFrame();
    } else if (!own.declared.empty()) {
      std::vector<size_t> close;
      for (int slot : own.declared) {
        as.mem(0, true, {0x83}, 7, RBX, 8L * slot), as.byte(0);  // cmp qword [rbx + slot], 0
        close.push_back(as.jcc(CNE));
      }
      const size_t none = as.jmp();
      for (size_t j : close) as.patch(j, as.size());
      closeFrame();
      as.patch(none, as.size());
    }
    if (own.boxed || !own.declared.empty()) as.movImm(R9, countsAt);
    countDepths(-1);
    as.byte(0xb8), as.imm32(kReturned);  // mov eax, kReturned
    as.addImm(RSP, kFrameBytes);
    gatePops(as);
    as.byte(0xc3);  // ret
    const size_t declined = as.size();
    as.byte(0xb8), as.imm32(kDeclined);  // mov eax, kDeclined
    as.byte(0xc3);                       // ret
    // A call from this same native code enters past the look at its caches, which are the
    // caller's, fresh while it runs.
    native->gateentry_ = static_cast<int>(as.size());
    std::vector<size_t> decline;
    as.load(RAX, R9, count(&G__cachesepoch));
    epochIs(RAX, RCX);
    decline.push_back(as.jcc(CNE));
    native->selfentry_ = static_cast<int>(as.size());
    signalsPending(R9);
    decline.push_back(as.jcc(CNE));
    as.alu(0x3b, RDI, RSI, static_cast<long>(offsetof(CallGate, framelimit)));  // cmp rdi, [gate.framelimit]
    decline.push_back(as.jcc(CA));
    as.mem(0, false, {0x81}, 7, R9, count(compiled->compileddepth));  // cmp dword [...], max
    as.imm32(compiled->maxcompileddepth);
    decline.push_back(as.jcc(CGE));
    as.alu(0x3b, RSP, R9, count(compiled->stackfloor));  // cmp rsp, [floor]
    decline.push_back(as.jcc(CB));
    for (size_t j : decline) as.patch(j, declined);
    countDepths(1);
    countActivation(own.busy, 1);
    // Its locals zeroed, up to a few at once, more in a loop.
    for (const auto& [from, to] : own.zero) {
      if (to - from <= 8) {
        for (int k = from; k < to; ++k) as.storeImm(RDI, 8L * k, 0);
        continue;
      }
      as.mem(0, true, {0x8d}, RAX, RDI, 8L * from);  // lea rax, [rdi + 8 * from]
      as.movImm(RCX, to - from);
      const size_t loop = as.size();
      as.storeImm(RAX, 0, 0);
      as.addImm(RAX, 8);
      as.rr(0, true, {0xff}, 1, RCX);  // dec rcx
      as.patch(as.jcc(CNE), loop);
    }
    gatePushes(as);
    as.addImm(RSP, -kFrameBytes);  // keeps calls aligned
    as.rr(0, true, {0x89}, RDI, RBX);  // mov rbx, rdi
    as.load(R13, RSI, static_cast<long>(offsetof(CallGate, anchors)));
    as.load(RAX, RSI, static_cast<long>(offsetof(CallGate, owner)));
    as.store(RSP, kOwnerAt, RAX);
    as.mem(0, false, {0xc6}, 0, RSP, kGateAt), as.byte(1);  // mov byte [rsp + kGateAt], 1
    if (own.boxed) {
      as.rr(0, true, {0x89}, RAX, RDI);  // mov rdi, rax: the code
      as.rr(0, true, {0x89}, RBX, RSI);  // mov rsi, rbx: the frame
      as.call(reinterpret_cast<const void*>(compiled->openframe));
    }
  }

  for (int pc = 0; pc <= n; ++pc) {
    label[static_cast<size_t>(pc)] = as.size();
    const bool afterUnstored = unstored, afterConstant = unstoredConstant, afterPair = unstoredPair;
    const long pushed = constant;
    unstored = unstoredConstant = unstoredPair = false;
    const int d = depth[static_cast<size_t>(pc)];
    const long warm = pc < n && !jumped[static_cast<size_t>(pc)] ? cached : kNothing;
    const Held xwarm = pc < n && !jumped[static_cast<size_t>(pc)] ? xcached : none;
    cached = kNothing;
    xcached = none;
    if (pc == n || d < 0) {
      exitHere(pc);
      continue;
    }
    const Insn& in = insns[static_cast<size_t>(pc)];
    const int op = in.op;
    auto S = [&](int k) { return 8L * (stackoff + k); };
    if (op == RET) {
      // A function's return leaves its value (the top) in rdx. Entered from the machine, it
      // stops there (the machine reads the value from the stack); entered through a gate,
      // it returns through it, saying kReturned to the caller's native code, which takes
      // the value from rdx.
      if (in.a) as.load(RDX, RBX, S(d - 1));
      else as.rr(0, false, {0x31}, RDX, RDX);  // xor edx, edx
      if (ownGate) {
        as.mem(0, false, {0x80}, 7, RSP, kGateAt), as.byte(0);  // cmp byte [rsp + kGateAt], 0
        as.patch(as.jcc(CNE), gateReturn);
      }
      as.byte(0xb8);  // mov eax, pc
      as.imm32(pc);
      as.patch(as.jmp(), epilogue);
      continue;
    }
    auto F = [&](long slot) { return 8L * slot; };
    const long top = S(d - 1), sec = S(d - 2);
    // The instruction's first reading of a slot, into r: from rax when it holds it.
    bool used = false;
    auto first = [&](int r, long disp) {
      if (warm != disp) {
        as.load(r, RBX, disp);
        return;
      }
      used = true;
      if (r != RAX) as.rr(0, true, {0x89}, RAX, r);  // mov r, rax
    };
    // The instruction's last act: its value, in rax, stored in its slot.
    long leaves = kNothing;
    // The double registers as the instruction's code goes; an instruction that leaves them
    // alone (or notes what it changes) keeps them for the next one.
    Held xs = xwarm;
    bool xkeeps = false;
    bool enterable = true;  // false: its code counts on what the instruction before it did
    auto xreg = [&](long disp) {
      for (int r = 0; r < kHeld; ++r)
        if (xs[static_cast<size_t>(r)] == disp) return r;
      return -1;
    };
    auto xdrop = [&](long disp) {  // the slot is written
      for (long& h : xs)
        if (h == disp) h = kNothing;
    };
    // A register to load into other than avoid: a free one, else the lowest holding a slot
    // above the stack's top, else the highest.
    auto xpick = [&](int avoid) {
      int pick = -1;
      for (int r = kHeld - 1; r >= 0; --r) {
        const long h = xs[static_cast<size_t>(r)];
        if (r == avoid) continue;
        if (h == kNothing) return r;
        if (pick < 0 || h >= S(d)) pick = r;
      }
      return pick;
    };
    // The register holding the slot, read into one when none does.
    auto xget = [&](long disp, int avoid) {
      int r = xreg(disp);
      if (r >= 0) return r;
      r = xpick(avoid);
      as.loadsd(r, RBX, disp);
      xs[static_cast<size_t>(r)] = disp;
      return r;
    };
    auto xput = [&](int r, long disp) {  // register r stored in the slot
      as.storesd(RBX, disp, r);
      xdrop(disp);
      xs[static_cast<size_t>(r)] = disp;
    };
    bool leftUnstored = false, leftConstant = false, leftPair = false;
    auto result = [&](long disp) {
      const size_t next = static_cast<size_t>(pc) + 1;
      leftUnstored = ((takesTop[next] || (op == LDF && checkFed(pc + 1))) && disp == S(depth[next] - 1)) ||
                     ((pushedBeside(pc + 1) || offsetBeside(pc + 1) || moveBeside(pc + 1)) && disp == S(depth[next + 1] - 2));
      if (!leftUnstored) as.store(RBX, disp, RAX);
      leaves = disp;
    };
    // rax = the second value alu the top (alu: the opcode of "op r64, r/m64"; kImul
    // multiplies; a compare leaves the second in rax).
    constexpr int kImul = 0xaf;
    auto secWithTop = [&](int alu) {
      if (afterPair) {
        used = true;
        if (alu == kImul) as.rr(0, true, {0x0f, kImul}, RAX, RCX);
        else as.rr(0, true, {alu}, RAX, RCX);
        return;
      }
      if (afterConstant) {
        first(RAX, sec);
        if (alu == kImul) {
          as.imulImm(RAX, pushed);
        } else {
          const int ext = alu == 0x03 ? 0 : alu == 0x2b ? 5 : alu == 0x23 ? 4 : alu == 0x0b ? 1 : alu == 0x33 ? 6 : 7;
          as.rr(0, true, {0x81}, ext, RAX);  // op rax, imm32
          as.imm32(pushed);
        }
        return;
      }
      const bool warmtop = warm == top;
      if (warmtop) {
        used = true;
        as.rr(0, true, {0x89}, RAX, RCX);  // mov rcx, rax
        as.load(RAX, RBX, sec);
      } else {
        first(RAX, sec);
      }
      if (alu == kImul && warmtop) as.rr(0, true, {0x0f, kImul}, RAX, RCX);
      else if (alu == kImul) as.mem(0, true, {0x0f, kImul}, RAX, RBX, top);
      else if (warmtop) as.rr(0, true, {alu}, RAX, RCX);
      else as.mem(0, true, {alu}, RAX, RBX, top);
    };
    auto fail = [&](int cc) { exits.emplace_back(as.jcc(cc), pc); };
    // A pointer check: the access of `size` bytes at an address computed from the pointer
    // in rax and rdi (the value of slot from) must lie in one live block the pointer points
    // into (or ends at), as the machine's check asks; rax holds the pointer again after it.
    // The address is the pointer plus k when k >= 0 (and is then computed only when the
    // registry is asked), else it is in rsi (k: kInRsi). A refused access hands the machine
    // instruction exitpc.
    auto check = [&](long size, long write, long k, long from, int exitpc) {
      CheckSite* site = &native->sites_[sites++];
      const bool reads = !(write & 1);
      // Most checks meet the block the checks before met last, in r15 and rbp; the one
      // before it, in r12 and r14, is tested next: by a read, which takes it as it is (a
      // block only read among them); by a write, which then makes it the last. Then the block
      // this site met last, which serves a loop that meets more blocks than the registers
      // hold (the site keeps any live block's range).
      std::vector<size_t> hits;  // the last test's jump of each range, taken on a hit once inverted
      auto tested = [&](std::vector<size_t> miss) {
        hits.push_back(miss.back());
        miss.pop_back();
        as.code[hits.back() - 1] = static_cast<uint8_t>(0x80 | CLE);
        for (size_t j : miss) as.patch(j, as.size());
      };
      tested(outside(size, k, R15, RBP));
      if (reads) {
        keptEnd();
        tested(outside(size, k, R12, R11));
      } else {
        const std::vector<size_t> out = outside(size, k, R12, R14);
        as.rr(0, true, {0x87}, R12, R15);  // xchg r15, r12
        as.rr(0, true, {0x87}, R14, RBP);  // xchg rbp, r14
        hits.push_back(as.jmp());
        for (size_t j : out) as.patch(j, as.size());
      }
      const std::vector<size_t> second = siteOutside(as, site, size, k, reads);
      for (size_t j : hits) as.patch(j, as.size());
      const size_t back = as.size();
      cold.push_back([&, site, size, write, reads, k, second, back, from, at = exitpc]() {
        for (size_t j : second) as.patch(j, as.size());
        std::vector<size_t> done;
        // A read: the range in r9 and r10 of a block the script may only read, which a
        // site or the registry found (handed out by the registry, so that the block's death
        // empties the sites), goes to r12 and r14, its end's top bit set.
        auto readOnly = [&]() {
          as.rr(0, true, {0x89}, R9, R12);   // mov r12, r9
          as.rr(0, true, {0x89}, R10, R14);  // mov r14, r10
          as.rr(0, true, {0x0f, 0xba}, 5, R14), as.byte(63);  // bts r14, 63
          done.push_back(as.jmp());
        };
        // The range in r9 and r10, which the script may read and write, becomes the newest
        // of the two in registers, so that the checks after this one meet it there.
        auto install = [&]() {
          as.rr(0, true, {0x89}, R15, R12);  // mov r12, r15
          as.rr(0, true, {0x89}, RBP, R14);  // mov r14, rbp
          as.rr(0, true, {0x89}, R9, R15);   // mov r15, r9
          as.rr(0, true, {0x89}, R10, RBP);  // mov rbp, r10
        };
        std::vector<size_t> missed;
        std::vector<size_t> ask;  // to the registry
        if (small.size && size >= 0 && size <= static_cast<long>(G__granule::kSizeMask)) {
          // A pointer into the small-block region: its granule's word names its block, which
          // r15 and rbp then hold when the script may read and write it (and r12 and r14 the
          // block they held), and the site keeps with the word.
          as.movImm(RAX, small.start);
          as.rr(0, true, {0x89}, RDI, RCX);  // mov rcx, rdi
          as.aluRR(0x29, RCX, RAX);          // sub rcx, rax: the offset in the region
          if (small.size < (1UL << 31)) {
            as.rr(0, true, {0x81}, 7, RCX), as.imm32(static_cast<int>(small.size));  // cmp rcx, size
          } else {
            as.movImm(RAX, static_cast<long>(small.size));
            as.aluRR(0x39, RCX, RAX);  // cmp rcx, rax
          }
          const size_t elsewhere = as.jcc(CAE);
          as.rr(0, true, {0xc1}, 5, RCX), as.byte(4);  // shr rcx, 4: the granule
          as.movImm(RAX, reinterpret_cast<long>(small.words));
          as.byte(0x4c), as.byte(0x8d), as.byte(0x1c), as.byte(0x88);  // lea r11, [rax + rcx * 4]: its word
          as.mem(0, false, {0x8b}, RDX, R11, 0);                      // mov edx, [r11]
          // Live and of a kind the script reads and writes: bit (live + 2 * kind) of the mask.
          constexpr uint32_t kWritable = 1u << (1 + 2 * G__BLOCK_VARIABLE) | 1u << (1 + 2 * G__BLOCK_HEAP) |
                                         1u << (1 + 2 * G__BLOCK_NEW);
          static_assert(G__granule::kKindShift == 18 && G__granule::kLive == 1u << 17);
          as.rr(0, false, {0x89}, RDX, RAX);           // mov eax, edx
          as.rr(0, false, {0xc1}, 5, RAX), as.byte(17);  // shr eax, 17
          as.rr(0, false, {0x83}, 4, RAX), as.byte(15);  // and eax, 15
          as.rr(0, false, {0xc7}, 0, R8), as.imm32(kWritable);  // mov r8d, mask
          as.rr(0, false, {0x0f, 0xa3}, RAX, R8);       // bt r8d, eax
          const size_t notWritable = as.jcc(CAE);
          as.rr(0, true, {0x89}, R15, R12);              // mov r12, r15
          as.rr(0, true, {0x89}, RBP, R14);              // mov r14, rbp
          // The block's base: the pointer's granule less the granules back to the slot's first.
          as.rr(0, true, {0x89}, RDI, R15);              // mov r15, rdi
          as.rr(0, true, {0x83}, 4, R15), as.byte(0xf0);  // and r15, -16
          as.rr(0, false, {0x89}, RDX, RAX);             // mov eax, edx
          as.rr(0, false, {0x83}, 4, RAX), as.byte(static_cast<int>(G__granule::kBack));  // and eax, back
          as.rr(0, false, {0xc1}, 4, RAX), as.byte(4);   // shl eax, 4
          as.aluRR(0x29, R15, RAX);                      // sub r15, rax
          as.rr(0, false, {0x89}, RDX, RBP);             // mov ebp, edx
          as.rr(0, false, {0xc1}, 5, RBP), as.byte(G__granule::kSizeShift);  // shr ebp, shift
          as.rr(0, false, {0x81}, 4, RBP), as.imm32(G__granule::kSizeMask);  // and ebp, mask
          as.aluRR(0x01, RBP, R15);                      // add rbp, r15: the block's end
          missed = outside(size, k, R15, RBP);
          ask.insert(ask.end(), missed.begin(), missed.end());
          keepSlotInSite(as, site, R15, RBP, true, size, k);
          done.push_back(as.jmp());
          if (reads) {
            // Live and of a kind the script only reads (a literal text, the library's): the
            // block goes to r12 and r14, and to the site.
            as.patch(notWritable, as.size());
            constexpr uint32_t kReadOnly = 1u << (1 + 2 * G__BLOCK_LITERAL) | 1u << (1 + 2 * G__BLOCK_HOST);
            as.rr(0, false, {0xc7}, 0, R8), as.imm32(kReadOnly);  // mov r8d, mask
            as.rr(0, false, {0x0f, 0xa3}, RAX, R8);              // bt r8d, eax
            ask.push_back(as.jcc(CAE));
            granuleRange(R9, R10);
            missed = outside(size, k, R9, R10);
            ask.insert(ask.end(), missed.begin(), missed.end());
            keepSlotInSite(as, site, R9, R10, false, size, k);
            readOnly();
          } else {
            ask.push_back(notWritable);
          }
          as.patch(elsewhere, as.size());
        }
        // The blocks other checks met last (first in the registry's cache) serve the site too.
        for (size_t e = 0; e < 2; ++e) {
          as.movImm(RAX, reinterpret_cast<long>(&G__blockcache[e]));
          as.load(R9, RAX, offsetof(G__blockcacheentry, base));
          as.load(R10, RAX, offsetof(G__blockcacheentry, end));
          missed = outside(size, k, R9, R10);
          keepInSite(as, site, R9, R10, true, size, k);
          install();
          done.push_back(as.jmp());
          for (size_t j : missed) as.patch(j, as.size());
        }
        for (size_t j : ask) as.patch(j, as.size());
        if (k >= 0) {
          as.rr(0, true, {0x89}, RDI, RSI);  // mov rsi, rdi
          if (k) {
            as.addImm(RSI, k);
            exits.emplace_back(as.jcc(CO), at);  // an address that wraps: the machine refuses it
          }
        }
        as.movImm(RDX, size);
        as.movImm(RCX, write);
        as.movImm(R8, reinterpret_cast<long>(site));
        if (k == kInRsi) as.store(RSP, kSpillAt, RSI);  // the address outlives the check
        as.call(reinterpret_cast<const void*>(&accessSite));
        if (k == kInRsi) as.load(RSI, RSP, kSpillAt);
        as.rr(0, false, {0x85}, RAX, RAX);  // test eax, eax
        exits.emplace_back(as.jcc(CE), at);
        keepLimit(as, site, size, k);
        as.load(R9, RAX, offsetof(CheckSite, base));
        as.load(R10, RAX, offsetof(CheckSite, end));
        as.mem(0, true, {0x83}, 7, RAX, offsetof(CheckSite, writable)), as.byte(0);  // cmp qword [rax + w], 0
        if (reads) {
          const size_t writable = as.jcc(CNE);
          readOnly();
          as.patch(writable, as.size());
        } else {
          done.push_back(as.jcc(CE));
        }
        install();
        for (size_t j : done) as.patch(j, as.size());
        as.load(RAX, RBX, from);
        as.patch(as.jmp(), back);
      });
    };
    // The operand a, an address, into rax: from its anchor when it has one.
    const std::pair<int, long> anchor = anchored[static_cast<size_t>(pc)];
    auto address = [&]() {
      if (anchor.first < 0) {
        as.movImm(RAX, in.a);
        return;
      }
      as.load(RAX, R13, 8L * anchor.first);
      if (anchor.second) as.addImm(RAX, anchor.second);
    };
    const bool addressop = op == PUSHK || (op >= LD_C && op <= LD_D) || (op >= LDX_C && op <= LDX_D) ||
                           (op >= ST_C && op <= ST_D) || (op >= STX_C && op <= STX_D) || op == INC_I ||
                           op == LD_F || op == LDX_F || op == ST_F || op == STX_F;
    bool done = true;
    if (chain[static_cast<size_t>(pc)] <= -2) {
      // Computed in registers by the jump that ends the run.
      enterable = chain[static_cast<size_t>(pc)] == -2;
    } else if (op >= JNLT && op <= JNNE && chain[static_cast<size_t>(pc)] >= 0) {
      static const int cc[] = {CGE, CG, CLE, CL, CNE, CE};  // the comparison fails
      static const int pool[] = {RAX, RCX, RDX, RSI, RDI, R8, R9, R10, R11};
      int held = 0;  // values in pool[0 .. held)
      for (int at = chain[static_cast<size_t>(pc)]; at < pc; ++at) {
        const Insn& x = insns[static_cast<size_t>(at)];
        const int r = pool[held], t = held ? pool[held - 1] : RAX, u = held > 1 ? pool[held - 2] : RAX;
        switch (x.op) {
          case LDF: as.load(r, RBX, F(x.a)), ++held; break;
          case LDF2: as.load(r, RBX, F(x.a)), as.load(pool[held + 1], RBX, F(x.b)), held += 2; break;
          case LDFK:
            as.load(r, RBX, F(x.a));
            as.addImm(r, x.b);
            as.rr(0, true, {0x63}, r, r);  // movsxd r, r32
            ++held;
            break;
          case PUSHK: as.movImm(r, x.a), ++held; break;
          case ADDK_I:
            as.addImm(t, x.a);
            as.rr(0, true, {0x63}, t, t);
            break;
          case ADD: as.aluRR(0x01, u, t), --held; break;
          case SUB: as.aluRR(0x29, u, t), --held; break;
          case AND: as.aluRR(0x21, u, t), --held; break;
          case OR: as.aluRR(0x09, u, t), --held; break;
          case XOR: as.aluRR(0x31, u, t), --held; break;
          case MUL: as.rr(0, true, {0x0f, 0xaf}, u, t), --held; break;  // imul u, t
          case NEG: as.rr(0, true, {0xf7}, 3, t); break;
          case BNOT: as.rr(0, true, {0xf7}, 2, t); break;
          case WRAPI: as.rr(0, true, {0x63}, t, t); break;    // movsxd t, t32
          case WRAPH: as.rr(0, false, {0x89}, t, t); break;  // mov t32, t32
          default: break;
        }
      }
      as.aluRR(0x39, pool[0], pool[1]);  // cmp second, top
      jumps.emplace_back(as.jcc(cc[op - JNLT]), static_cast<int>(in.a));
      enterable = false;
    } else if (group[static_cast<size_t>(pc)] <= -2) {
      // A load the indexing after it makes itself: the slots it pushes are not written.
      enterable = group[static_cast<size_t>(pc)] == -2;
      xkeeps = true;
      xdrop(S(d));
      xdrop(S(d + 1));
    } else if (anchor.first >= 0 && (!addressop || !fits32(anchor.second))) {
      done = false;  // the machine runs it from its own operand
    } else if (anchor.first >= 0 && op == PUSHK) {
      address();
      result(S(d));
    } else if (op == PUSHK && (offsetAdded(pc + 1) || constantShift(pc + 1) || constantMove(pc + 1))) {
      // The instruction after it adds the constant itself (and hands the machine this one
      // when its check fails), shifts or moves a pointer by it.
      xkeeps = true;
      xdrop(S(d));
      leaves = warm;
      used = warm != kNothing;
      leftUnstored = afterUnstored;  // the pointer below is still in rax only
    } else if (op == PUSHK || op == PUSHD) {
      xkeeps = true;
      xdrop(S(d));
      if (pushedBeside(pc) == 1) {
        leftUnstored = leftConstant = true;
        constant = in.a;
        leaves = warm, used = warm != kNothing;
      } else if (fits32(in.a)) {
        as.storeImm(RBX, S(d), in.a);
        if (warm != S(d)) leaves = warm, used = warm != kNothing;
      } else {
        as.movImm(RAX, in.a);
        as.store(RBX, S(d), RAX);
      }
    } else if (op == LD_D || op == LDX_D || op == LDFX_D || op == LDA_D) {
      // The double read into a register, which keeps it.
      xkeeps = true;
      const long at = op == LD_D ? S(d) : top;
      if (op == LD_D || op == LDX_D) address();
      if (op == LDFX_D) as.mem(0, true, {0x8d}, RAX, RBX, F(in.a));  // lea rax, frame slot
      if (op == LDA_D) first(RAX, top);
      else if (op != LD_D) as.alu(0x03, RAX, RBX, top);
      xdrop(at);
      const int r = xpick(-1);
      as.loadsd(r, RAX, 0);
      xput(r, at);
    } else if (op == LD_F || op == LDX_F || op == LDFX_F || op == LDA_F) {
      // The float read and widened to double in a register, which keeps it.
      xkeeps = true;
      const long at = op == LD_F ? S(d) : top;
      if (op == LD_F || op == LDX_F) address();
      if (op == LDFX_F) as.mem(0, true, {0x8d}, RAX, RBX, F(in.a));  // lea rax, frame slot
      if (op == LDA_F) first(RAX, top);
      else if (op != LD_F) as.alu(0x03, RAX, RBX, top);
      xdrop(at);
      const int r = xpick(-1);
      as.mem(0xf3, false, {0x0f, 0x10}, r, RAX, 0);  // movss r, [rax]
      as.cvtss2sd(r, r);
      xput(r, at);
    } else if (op == ST_F || op == STX_F || op == STFX_F || op == STA_F) {
      // The double narrowed to float in xmm4, stored at its address.
      as.cvtsd2ss(4, xget(top, -1));
      if (op == STA_F) first(RAX, sec);
      else if (op == STFX_F) as.mem(0, true, {0x8d}, RAX, RBX, F(in.a));  // lea rax, frame slot
      else address();
      if (op == STX_F || op == STFX_F) as.alu(0x03, RAX, RBX, sec);
      as.mem(0xf3, false, {0x0f, 0x11}, 4, RAX, 0);  // movss [rax], xmm4
    } else if (op == FRND) {
      xkeeps = true;
      const long at = S(d - 1 - static_cast<int>(in.a));
      const int r = xget(at, -1);
      as.cvtsd2ss(r, r);
      as.cvtss2sd(r, r);
      xput(r, at);
    } else if (op >= LD_C && op <= LD_D) {
      address();
      as.loadKind(kindOf9(op, LD_C), RCX, RAX, 0);
      as.store(RBX, S(d), RCX);
    } else if (op >= LDX_C && op <= LDX_D) {
      address();
      as.alu(0x03, RAX, RBX, top);
      as.loadKind(kindOf9(op, LDX_C), RCX, RAX, 0);
      as.store(RBX, top, RCX);
    } else if (op >= LDFX_C && op <= LDFX_D) {
      as.mem(0, true, {0x8d}, RAX, RBX, F(in.a));  // lea rax, frame slot
      as.alu(0x03, RAX, RBX, top);
      as.loadKind(kindOf9(op, LDFX_C), RCX, RAX, 0);
      as.store(RBX, top, RCX);
    } else if (op >= LDA_C && op <= LDA_D) {
      first(RAX, top);
      as.loadKind(kindOf9(op, LDA_C), RAX, RAX, 0);
      result(top);
    } else if ((op == ST_D || op == STX_D || op == STA_D) && xreg(top) >= 0) {
      if (op == STA_D) first(RAX, sec);
      else address();
      if (op == STX_D) as.alu(0x03, RAX, RBX, sec);
      as.storesd(RAX, 0, xreg(top));
    } else if (op >= ST_C && op <= ST_D) {
      first(RCX, top);
      address();
      as.storeKind(kindOf6(op, ST_C), RAX, 0, RCX);
    } else if (op >= STX_C && op <= STX_D) {
      address();
      as.alu(0x03, RAX, RBX, sec);
      as.load(RCX, RBX, top);
      as.storeKind(kindOf6(op, STX_C), RAX, 0, RCX);
    } else if (op >= STFX_C && op <= STFX_D) {
      as.mem(0, true, {0x8d}, RAX, RBX, F(in.a));
      as.alu(0x03, RAX, RBX, sec);
      as.load(RCX, RBX, top);
      as.storeKind(kindOf6(op, STFX_C), RAX, 0, RCX);
    } else if (op >= STA_C && op <= STA_D) {
      if (warm == top) {
        used = true;
        as.rr(0, true, {0x89}, RAX, RCX);  // mov rcx, rax
        as.load(RAX, RBX, sec);
      } else {
        as.load(RAX, RBX, sec);
        as.load(RCX, RBX, top);
      }
      as.storeKind(kindOf6(op, STA_C), RAX, 0, RCX);
    } else if (op == STF_D && xreg(top) >= 0) {
      xkeeps = true;
      xput(xreg(top), F(in.a));
    } else if (op >= STF_C && op <= STF_D) {
      if (op == STF_D) xkeeps = true, xdrop(F(in.a));
      first(RAX, top);
      as.convert(kindOf9(op, STF_C), RAX);
      result(F(in.a));
    } else if (op == CVT) {
      first(RAX, top);
      as.convert(static_cast<int>(in.a), RAX);
      result(top);
    } else if ((op == IDX || op == IDXADD) && fits32(in.b)) {
      first(RAX, top);
      as.movImm(RCX, idxBound(in.a));
      as.aluRR(0x39, RAX, RCX);  // cmp rax, rcx
      fail(CAE);                 // unsigned: a negative index is refused too (the machine reports it)
      as.imulImm(RAX, in.b);
      if (op == IDX) {
        result(top);
      } else {
        as.alu(0x03, RAX, RBX, sec);
        result(sec);
      }
    } else if (op == IDXV || op == IDXADDV) {
      // A variable-length array's index: its bound and stride in frame slots.
      first(RAX, top);
      as.alu(0x3b, RAX, RBX, F(in.a));  // cmp rax, [bound]
      fail(CAE);                        // unsigned: a negative index is refused too
      as.mem(0, true, {0x0f, kImul}, RAX, RBX, F(in.b));
      if (op == IDXV) {
        result(top);
      } else {
        as.alu(0x03, RAX, RBX, sec);
        result(sec);
      }
    } else if (op == DUP) {
      xkeeps = true;
      xdrop(S(d));
      first(RAX, top);
      result(S(d));
    } else if (op == POP || op == UNIT) {
      if (op == UNIT) {
        as.load(RCX, RSP, kUnitAt);
        as.mem(0, false, {0xc7}, 0, RCX, 0);  // mov dword [rcx], unit
        as.imm32(in.a);
      }
      leaves = warm;  // rax and the slots are as they were
      used = warm != kNothing;
      xkeeps = true;
    } else if (op >= ADD && op <= XOR) {
      secWithTop(op == ADD ? 0x03 : op == SUB ? 0x2b : op == MUL ? kImul : op == AND ? 0x23 : op == OR ? 0x0b : 0x33);
      result(sec);
    } else if (op == NEG || op == BNOT) {
      first(RAX, top);
      as.rr(0, true, {0xf7}, op == NEG ? 3 : 2, RAX);
      result(top);
    } else if (op == LNOT) {
      first(RAX, top);
      as.rr(0, true, {0x85}, RAX, RAX);
      as.setcc(CE);
      result(top);
    } else if (op == WRAPI || op == WRAPH) {
      const long at = S(d - 1 - static_cast<int>(in.a));
      if (warm == at) {
        used = true;
        as.convert(op == WRAPI ? 'i' : 'h', RAX);
      } else {
        as.loadKind(op == WRAPI ? 'i' : 'h', RAX, RBX, at);
      }
      result(at);
    } else if (op >= DIVS && op <= MODU) {
      first(RCX, top);
      as.rr(0, true, {0x85}, RCX, RCX);
      fail(CE);
      if (op == DIVS || op == MODS) {
        as.cmpImm(RCX, -1);
        fail(CE);  // the machine computes it without the processor's overflow
        as.load(RAX, RBX, sec);
        as.byte(0x48), as.byte(0x99);  // cqo
        as.rr(0, true, {0xf7}, 7, RCX);  // idiv rcx
      } else {
        as.load(RAX, RBX, sec);
        as.byte(0x31), as.byte(0xd2);  // xor edx, edx
        as.rr(0, true, {0xf7}, 6, RCX);  // div rcx
      }
      if (op == DIVS || op == DIVU) result(sec);
      else as.store(RBX, sec, RDX);
    } else if ((op == SHL || op == SHR) && constantShift(pc)) {
      // The count the instruction before pushed is known: the machine runs that one when it
      // enters here.
      const bool narrow = in.a == 'i' || in.a == 'h';
      const bool uns = in.a == 'h' || in.a == 'k';
      const long count = insns[static_cast<size_t>(pc) - 1].a;
      enterable = false;
      first(RAX, sec);
      if (narrow) as.convert(static_cast<int>(in.a), RAX);
      if (count) as.rr(0, true, {0xc1}, op == SHL ? 4 : uns ? 5 : 7, RAX), as.byte(static_cast<int>(count));
      if (narrow) as.convert(static_cast<int>(in.a), RAX);
      result(sec);
    } else if (op == SHL || op == SHR) {
      // A count within the width shifts here, at the operand's width and sign as the machine
      // does; any other count goes to the machine's routine, which gives such a count, that
      // C leaves open, the value the interpreter gives it.
      const bool narrow = in.a == 'i' || in.a == 'h';
      const bool uns = in.a == 'h' || in.a == 'k';
      as.load(RCX, RBX, top);
      as.cmpImm(RCX, narrow ? 32 : 64);
      const size_t slow = as.jcc(CAE);  // unsigned: a negative count too
      as.load(RAX, RBX, sec);
      if (narrow) as.convert(static_cast<int>(in.a), RAX);
      as.rr(0, true, {0xd3}, op == SHL ? 4 : uns ? 5 : 7, RAX);  // shl / shr / sar rax, cl
      if (narrow) as.convert(static_cast<int>(in.a), RAX);
      const size_t done = as.jmp();
      as.patch(slow, as.size());
      as.load(RDI, RBX, sec);
      as.load(RSI, RBX, top);
      as.movImm(RDX, in.a);
      as.movImm(RCX, op == SHR);
      as.call(reinterpret_cast<const void*>(&shiftValue));
      as.patch(done, as.size());
      result(sec);
    } else if (op >= LT && op <= UGE) {
      static const int cc[] = {CL, CLE, CG, CGE, CE, CNE, CB, CBE, CA, CAE};
      secWithTop(0x3b);
      const int next = pc + 1 < n && !jumped[static_cast<size_t>(pc) + 1] ? insns[static_cast<size_t>(pc) + 1].op : -1;
      if (next == JZ || next == JNZ) {
        // Fused with the jump after it, which the code skips: it runs only entered from the
        // machine. (A condition code with its lowest bit flipped is its negation.)
        jumps.emplace_back(as.jcc(next == JNZ ? cc[op - LT] : cc[op - LT] ^ 1), static_cast<int>(insns[static_cast<size_t>(pc) + 1].a));
        jumps.emplace_back(as.jmp(), pc + 2);
      } else {
        as.setcc(cc[op - LT]);
        result(sec);
      }
    } else if (op >= DADD && op <= DDIV) {
      xkeeps = true;
      int t = xreg(top);
      if (op == DDIV) {
        if (t < 0) t = xget(top, -1);
        as.xorpd(4, 4);
        as.ucomisd(t, 4);
        const size_t nan = as.jcc(CP);
        fail(CE);  // a zero divisor: the machine hands the unit to the interpreter
        as.patch(nan, as.size());
      }
      const int r = xget(sec, t);
      const int alu = op == DADD ? 0x58 : op == DSUB ? 0x5c : op == DMUL ? 0x59 : 0x5e;
      if (t >= 0) as.opsdRR(alu, r, t);
      else as.opsd(alu, r, RBX, top);
      xput(r, sec);
    } else if (op == LIBCALL && calls[static_cast<size_t>(pc)] == kCallSqrt) {
      // The square root of a double the library would give without a report: the machine
      // makes the call for a negative or NaN argument (errno) or when library calls are refused.
      xkeeps = true;
      const int r = xget(top, -1);
      as.movImm(RAX, reinterpret_cast<long>(&G__securitymask));
      as.mem(0, false, {0xf7}, 0, RAX, 0);  // test dword [rax], imm32
      as.imm32(0x400000);
      fail(CNE);
      as.xorpd(4, 4);
      as.ucomisd(r, 4);
      fail(CB);  // below zero or unordered
      as.opsdRR(0x51, r, r);  // sqrtsd
      xput(r, top);
    } else if (op == LIBCALL && calls[static_cast<size_t>(pc)] >= kCallClass) {
      // A character class: the library's function for EOF and the values of unsigned char;
      // any other value is in no class and is not converted. The machine makes the call
      // when library calls are refused.
      static int (*const routines[])(int) = {&::isalnum, &::isalpha, &::isdigit, &::islower, &::isupper,
                                             &::isspace, &::ispunct, &::tolower, &::toupper};
      static_assert(std::size(routines) == std::size(kClassNames));
      const size_t which = static_cast<size_t>(calls[static_cast<size_t>(pc)] - kCallClass);
      const bool converts = which >= 7;
      first(RDI, top);
      as.movImm(RAX, reinterpret_cast<long>(&G__securitymask));
      as.mem(0, false, {0xf7}, 0, RAX, 0);  // test dword [rax], imm32
      as.imm32(0x400000);
      fail(CNE);
      as.mem(0, true, {0x8d}, RAX, RDI, 1);  // lea rax, [rdi + 1]
      as.cmpImm(RAX, 256);
      const size_t outside = as.jcc(CA);  // above EOF..255, unsigned
      as.call(reinterpret_cast<const void*>(routines[which]));
      as.rr(0, true, {0x63}, RAX, RAX);  // movsxd rax, eax
      const size_t done = as.jmp();
      as.patch(outside, as.size());
      if (converts) as.rr(0, true, {0x89}, RDI, RAX);  // mov rax, rdi
      else as.aluRR(0x31, RAX, RAX);                   // xor eax, eax
      as.patch(done, as.size());
      result(top);
    } else if (op == I2D) {
      xkeeps = true;
      const long at = S(d - 1 - static_cast<int>(in.a));
      xdrop(at);
      const int r = xpick(-1);
      as.xorpd(r, r);                                // no wait on the register's old value
      as.mem(0xf2, true, {0x0f, 0x2a}, r, RBX, at);  // cvtsi2sd r, qword [at]
      xput(r, at);
    } else if (op == DNEG) {
      xkeeps = true;
      const int r = xget(top, -1);
      as.movImm(RAX, LONG_MIN);
      as.rr(0x66, true, {0x0f, 0x6e}, 4, RAX);  // movq xmm4, rax: the sign bit
      as.xorpd(r, 4);
      xput(r, top);
    } else if ((op >= DLT && op <= DNE) || op == DLNOT || op == DNZ) {
      // ucomisd: unordered sets ZF, PF and CF, so a NaN compares false except with !=.
      // a < b and a <= b are taken as b > a and b >= a.
      xkeeps = true;
      const bool unary = op == DLNOT || op == DNZ;
      const long at = unary ? top : sec;
      int a = xget(at, -1), b = 4;
      if (unary) as.xorpd(4, 4);
      else b = xget(top, a);
      if (op == DLT || op == DLE) std::swap(a, b);
      as.ucomisd(a, b);
      const int rel = op == DLT || op == DGT ? CA : op == DLE || op == DGE ? CAE : op == DEQ || op == DLNOT ? CE : CNE;
      const int next = pc + 1 < n && !jumped[static_cast<size_t>(pc) + 1] ? insns[static_cast<size_t>(pc) + 1].op : -1;
      if (next == JZ || next == JNZ) {
        // Fused with the jump after it, which the code skips: it runs only entered from the machine.
        const int target = static_cast<int>(insns[static_cast<size_t>(pc) + 1].a);
        const bool when = next == JNZ;  // the jump is taken when the comparison is this
        if (rel == CA || rel == CAE) {
          jumps.emplace_back(as.jcc(when ? rel : rel == CA ? CBE : CB), target);
        } else if ((rel == CE) == when) {  // taken when equal and ordered
          const size_t unordered = as.jcc(CP);
          jumps.emplace_back(as.jcc(CE), target);
          as.patch(unordered, as.size());
        } else {  // taken when unequal or unordered
          jumps.emplace_back(as.jcc(CP), target);
          jumps.emplace_back(as.jcc(CNE), target);
        }
        jumps.emplace_back(as.jmp(), pc + 2);
        xkeeps = false;
      } else {
        as.setcc(rel);  // eax
        if (rel == CE || rel == CNE) {
          as.rr(0, false, {0x0f, rel == CE ? 0x9b : 0x9a}, 0, RCX);  // setnp cl / setp cl
          as.rr(0, false, {0x0f, 0xb6}, RCX, RCX);                   // movzx ecx, cl
          as.aluRR(rel == CE ? 0x21 : 0x09, RAX, RCX);                // and / or rax, rcx
        }
        xdrop(at);
        result(at);
      }
    } else if (op == U2D || op == D2L) {
      const int below = op == U2D ? static_cast<int>(in.a) : 0;
      as.mem(0, true, {0x8d}, RDI, RBX, S(d - below));  // lea rdi, the stack's top as the handler sees it
      as.movImm(RSI, op);
      as.call(reinterpret_cast<const void*>(&doubleOp));
    } else if (op == SWITCH) {
      // A search of the values in order: halves while more than a few are left.
      const auto& cases = switches[static_cast<size_t>(in.a)];
      const int deflt = cases.back().second;
      first(RAX, top);
      auto compare = [&](long v) {
        if (fits32(v)) {
          as.cmpImm(RAX, v);
        } else {
          as.movImm(RCX, v);
          as.aluRR(0x39, RAX, RCX);  // cmp rax, rcx
        }
      };
      std::function<void(size_t, size_t)> search = [&](size_t lo, size_t hi) {
        if (hi - lo <= 4) {
          for (size_t k = lo; k < hi; ++k) {
            compare(cases[k].first);
            jumps.emplace_back(as.jcc(CE), cases[k].second);
          }
          jumps.emplace_back(as.jmp(), deflt);
          return;
        }
        const size_t mid = lo + (hi - lo) / 2;
        compare(cases[mid].first);
        jumps.emplace_back(as.jcc(CE), cases[mid].second);
        const size_t less = as.jcc(CL);
        search(mid + 1, hi);
        as.patch(less, as.size());
        search(lo, mid);
      };
      search(0, cases.size() - 1);
    } else if (op == JMP) {
      jumps.emplace_back(as.jmp(), static_cast<int>(in.a));
    } else if (op == JZ || op == JNZ) {
      first(RAX, top);
      as.rr(0, true, {0x85}, RAX, RAX);
      jumps.emplace_back(as.jcc(op == JZ ? CE : CNE), static_cast<int>(in.a));
    } else if (op >= JNLT && op <= JNNE) {
      static const int cc[] = {CGE, CG, CLE, CL, CNE, CE};  // the comparison fails
      secWithTop(0x3b);
      jumps.emplace_back(as.jcc(cc[op - JNLT]), static_cast<int>(in.a));
    } else if (op == LDF && pushedBeside(pc) == 2) {
      // The value below in rax (where the instruction before may have left it only), this one
      // in rcx, for the operation after.
      xkeeps = true;
      xdrop(S(d));
      first(RAX, S(d - 1));
      as.load(RCX, RBX, F(in.a));
      leftUnstored = leftPair = true;
      leaves = S(d - 1);
    } else if (op == LDF2 && binaryTakes(pc + 1) && chain[static_cast<size_t>(pc)] == -1 && group[static_cast<size_t>(pc)] == -1) {
      // Both values for the operation after, in rax and rcx.
      xkeeps = true;
      xdrop(S(d));
      xdrop(S(d + 1));
      first(RAX, F(in.a));
      as.load(RCX, RBX, F(in.b));
      leftUnstored = leftPair = true;
    } else if ((op == LDF || op == LDF2) &&
               (doubleNext(pc) || xreg(F(in.a)) >= 0 || (op == LDF2 && xreg(F(in.b)) >= 0))) {
      // A double about to be computed with goes through a register, which keeps it.
      xkeeps = true;
      const int r = xget(F(in.a), -1);
      xput(r, S(d));
      if (op == LDF2 && in.b == in.a) {
        const int q = xpick(r);
        as.movapd(q, r);
        xput(q, S(d + 1));
      } else if (op == LDF2) {
        xput(xget(F(in.b), r), S(d + 1));
      }
    } else if (op == LDF) {
      xkeeps = true;
      xdrop(S(d));
      first(RAX, F(in.a));
      result(S(d));
    } else if (op == LDF2) {
      xkeeps = true;
      xdrop(S(d));
      xdrop(S(d + 1));
      first(RAX, F(in.a));
      as.store(RBX, S(d), RAX);
      as.load(RAX, RBX, F(in.b));
      result(S(d + 1));
    } else if ((op == LDFK || op == INCF_I) && fits32(in.b)) {
      first(RAX, F(in.a));
      as.addImm(RAX, in.b);
      as.convert('i', RAX);
      result(op == LDFK ? S(d) : F(in.a));
    } else if (op == ADDK_I && fits32(in.a)) {
      first(RAX, top);
      as.addImm(RAX, in.a);
      as.convert('i', RAX);
      result(top);
    } else if (op == INC_I && fits32(in.b)) {
      address();
      as.loadKind('h', RCX, RAX, 0);
      as.addImm(RCX, in.b);
      as.storeKind('i', RAX, 0, RCX);
    } else if (op == FZERO && in.b <= 64) {
      for (long k = 0; k < in.b; ++k) as.storeImm(RBX, F(in.a + k), 0);
    } else if (op == MARK) {
      // rax and the double registers are kept: read again after the call marking the lines.
      xkeeps = true;
      leaves = warm;
      used = warm != kNothing;
      unsigned char* site = &native->marked_[marks++];
      if (Asm::absolute(site)) {
        as.memAbs(0, false, {0x80}, 7, site);  // cmp byte [site], 0
      } else {
        as.movImm(RCX, reinterpret_cast<long>(site));
        as.mem(0, false, {0x80}, 7, RCX, 0);  // cmp byte [rcx], 0
      }
      as.byte(0);
      const size_t skip = as.jcc(CNE);
      as.movImm(RDI, fileindex);
      as.movImm(RSI, in.a);
      as.movImm(RDX, in.b);
      as.movImm(RCX, reinterpret_cast<long>(site));
      as.call(reinterpret_cast<const void*>(&markSite));
      as.rr(0, true, {0x85}, RAX, RAX);  // test rax, rax: the machine stops there
      fail(CNE);
      if (warm != kNothing) as.load(RAX, RBX, warm);
      for (int r = 0; r < kHeld; ++r)
        if (xs[static_cast<size_t>(r)] != kNothing) as.loadsd(r, RBX, xs[static_cast<size_t>(r)]);
      as.patch(skip, as.size());
    } else if (op == POLL) {
      // The machine takes an interrupt (b: the loop reaches a statement, and the first one
      // counts) or runs the script's signal handlers there.
      const long apart = reinterpret_cast<long>(&G__scriptsignalpending) - reinterpret_cast<long>(&G__interruptcount);
      if (in.b && apart == -4 && sizeof G__interruptcount == 4 && sizeof G__scriptsignalpending == 4) {
        // Side by side, the two flags are tested at once (the count is never negative).
        if (Asm::absolute(&G__scriptsignalpending)) {
          as.memAbs(0, true, {0x83}, 7, &G__scriptsignalpending);  // cmp qword [both], 0
        } else {
          as.movImm(RAX, reinterpret_cast<long>(&G__scriptsignalpending));
          as.mem(0, true, {0x83}, 7, RAX, 0);  // cmp qword [both], 0
        }
        as.byte(0);
        fail(CNE);
      } else {
        as.movImm(RAX, reinterpret_cast<long>(&G__interruptcount));
        as.mem(0, false, {0x83}, 7, RAX, 0);  // cmp dword [rax], imm8
        as.byte(in.b ? 0 : 1);
        fail(CG);
        // The second flag is read from the first one's address when it lies near.
        if (!fits32(apart)) as.movImm(RAX, reinterpret_cast<long>(&G__scriptsignalpending));
        as.mem(0, false, {0x83}, 7, RAX, fits32(apart) ? apart : 0);
        as.byte(0);
        fail(CNE);
      }
    } else if (op == PADDR && offsetAdded(pc)) {
      // The offset the instruction before pushed is known: the machine runs that one when
      // it enters here or a check fails.
      const long offset = insns[static_cast<size_t>(pc) - 1].a;
      const long end = spanEnd[static_cast<size_t>(pc)];
      enterable = false;
      first(RAX, sec);
      if (covered[static_cast<size_t>(pc)] < 0) {
        as.rr(0, true, {0x89}, RAX, RDI);  // mov rdi, rax
        if (offset < 0) {
          as.rr(0, true, {0x89}, RDI, RSI);  // mov rsi, rdi
          as.addImm(RSI, offset);
          exits.emplace_back(as.jcc(CO), pc - 1);
        }
        if (end >= 0) check(end - offset, spanWrite[static_cast<size_t>(pc)], offset, sec, pc - 1);
        else check(in.a, in.b, offset < 0 ? kInRsi : offset, sec, pc - 1);
      }
      if (offset || afterUnstored) {
        if (offset) as.addImm(RAX, offset);
        result(sec);
      } else {
        leaves = sec;
      }
    } else if (op == PADDR) {
      first(RSI, top);
      as.load(RAX, RBX, sec);
      as.rr(0, true, {0x89}, RAX, RDI);  // mov rdi, rax
      as.aluRR(0x01, RSI, RDI);  // add rsi, rdi
      fail(CO);                  // an address that wraps: the machine refuses it
      check(in.a, in.b, kInRsi, sec, pc);
      as.alu(0x03, RAX, RBX, top);
      result(sec);
    } else if (op == PCHK) {
      // Fed by a load left in rax: the load is what the machine runs, and the pointer is
      // stored only when the instruction after does not take it from rax.
      const bool fed = checkFed(pc);
      first(RAX, top);
      if (covered[static_cast<size_t>(pc)] < 0) {  // else the run's first check covered this one
        as.rr(0, true, {0x89}, RAX, RDI);  // mov rdi, rax
        const long from = fed ? F(insns[static_cast<size_t>(pc) - 1].a) : top;
        const long end = spanEnd[static_cast<size_t>(pc)];
        if (end >= 0) check(end, spanWrite[static_cast<size_t>(pc)], 0, from, fed ? pc - 1 : pc);
        else check(in.a, in.b, 0, from, fed ? pc - 1 : pc);
      }
      if (fed) result(top);
      else leaves = top;
    } else if ((op == PIDX || op == PIDXLD_I) && fits32(in.a)) {
      // rdi the pointer, rsi the index; from: where the pointer is read again after a check's
      // call; exitpc: the instruction the machine runs when the access is handed to it.
      const int head = group[static_cast<size_t>(pc)];
      long from = sec;
      int exitpc = pc;
      if (head >= 0) {
        const Insn& h = insns[static_cast<size_t>(head)];
        enterable = false;
        from = F(h.a);
        exitpc = head;
        as.load(RDI, RBX, F(h.a));
        if (h.op == LDF2) {
          as.load(RSI, RBX, F(h.b));
        } else {
          const Insn& k = insns[static_cast<size_t>(head) + 1];
          as.load(RSI, RBX, F(k.a));
          as.addImm(RSI, k.b);
          as.rr(0, true, {0x63}, RSI, RSI);  // movsxd rsi, esi
        }
      } else {
        first(RSI, top);
        as.load(RDI, RBX, sec);
      }
      as.imulImm(RSI, in.a);
      exits.emplace_back(as.jcc(CO), exitpc);  // an index whose offset or address wraps: the machine refuses it
      as.aluRR(0x01, RSI, RDI);
      exits.emplace_back(as.jcc(CO), exitpc);
      check(in.a, in.b, kInRsi, from, exitpc);
      // rsi holds the address checked.
      if (op == PIDXLD_I) as.loadKind('i', RAX, RSI, 0);
      else as.rr(0, true, {0x89}, RSI, RAX);  // mov rax, rsi
      result(sec);
    } else if (op == LDFA) {
      as.mem(0, true, {0x8d}, RAX, RBX, F(in.a));  // lea rax, frame slot
      as.store(RBX, S(d), RAX);
    } else if (op == STBF && (in.a == 1 || in.a == 2 || in.a == 4 || in.a == 8)) {
      // The value's low bits (a bool's truth) put in the unit at rdi; the field read back
      // from them, its sign extended when it has one.
      const long width = bitWidth(in.b), offset = bitOffset(in.b);
      const unsigned long ones = width >= 64 ? ~0UL : (1UL << width) - 1;
      const int size = static_cast<int>(in.a);
      first(RAX, top);
      as.load(RDI, RBX, sec);
      if (bitKind(in.b) == kBitsBool) as.truth(RAX);
      if (width < 64) {
        as.movImm(RCX, static_cast<long>(ones));
        as.aluRR(0x21, RAX, RCX);  // and rax, rcx
      }
      as.rr(0, true, {0x89}, RAX, RDX);  // mov rdx, rax: the field
      if (offset) as.rr(0, true, {0xc1}, 4, RAX), as.byte(static_cast<int>(offset));  // shl rax, offset
      as.loadKind(size == 1 ? 'b' : size == 2 ? 'r' : size == 4 ? 'h' : 'l', RCX, RDI, 0);
      as.movImm(RSI, static_cast<long>(~(ones << offset)));
      as.aluRR(0x21, RCX, RSI);  // and rcx, rsi
      as.aluRR(0x09, RCX, RAX);  // or rcx, rax
      as.storeKind(size == 1 ? 'c' : size == 2 ? 's' : size == 4 ? 'i' : 'l', RDI, 0, RCX);
      as.rr(0, true, {0x89}, RDX, RAX);  // mov rax, rdx
      if (bitKind(in.b) == kBitsSigned && width < 64) {
        as.rr(0, true, {0xc1}, 4, RAX), as.byte(static_cast<int>(64 - width));  // shl rax, 64 - width
        as.rr(0, true, {0xc1}, 7, RAX), as.byte(static_cast<int>(64 - width));  // sar rax, 64 - width
      }
      result(sec);
    } else if (op == VAARG) {
      // The argument read by the machine's routine into the slot of the new top; one it does
      // not find hands the machine the instruction, which reports it.
      as.rr(0, true, {0x89}, RBX, RDI);  // mov rdi, rbx: the frame
      as.movImm(RSI, in.a);
      as.movImm(RDX, in.b);
      as.mem(0, true, {0x8d}, RCX, RBX, S(d));  // lea rcx, the new top's slot
      as.call(reinterpret_cast<const void*>(&vaArg));
      as.rr(0, false, {0x84}, RAX, RAX);  // test al, al
      fail(CE);
    } else if (op == MOVE) {
      as.load(RDI, RBX, sec);
      as.load(RSI, RBX, top);
      as.movImm(RDX, in.a);
      as.call(reinterpret_cast<const void*>(&std::memmove));
    } else if (op == LIBCALL && calls[static_cast<size_t>(pc)] == kCallKeepsBlocks && compiled &&
               static_cast<size_t>(pc) < compiled->libraries.size() && compiled->libraries[static_cast<size_t>(pc)].first) {
      // The routine the machine makes the call by, called with the call's record and its
      // first argument; the machine makes the call when library calls are refused or the
      // routine declines (a text not readable). It frees no block. A copy of the code with
      // records of its own makes the call through the routine of calls.
      const auto& [record, routine] = compiled->libraries[static_cast<size_t>(pc)];
      size_t copy = 0;
      if (compiled->librariesof) {
        as.movImm(RAX, reinterpret_cast<long>(compiled->librariesof));
        as.alu(0x3b, RAX, RSP, kOwnerAt);  // cmp rax, the owner
        copy = as.jcc(CNE);
      }
      as.movImm(RAX, reinterpret_cast<long>(&G__securitymask));
      as.mem(0, false, {0xf7}, 0, RAX, 0);  // test dword [rax], imm32
      as.imm32(0x400000);
      fail(CNE);
      as.movImm(RDI, reinterpret_cast<long>(record));
      as.mem(0, true, {0x8d}, RSI, RBX, S(d + effects[static_cast<size_t>(pc)] - 1));  // lea rsi, the first argument
      as.call(routine);
      as.rr(0, false, {0x85}, RAX, RAX);  // test eax, eax
      fail(CE);
      if (compiled->librariesof) {
        const size_t made = as.jmp();
        as.patch(copy, as.size());
        as.load(RDI, RSP, kOwnerAt);
        as.movImm(RSI, pc);
        as.mem(0, true, {0x8d}, RDX, RBX, S(d));  // lea rdx, the stack's next free slot
        as.call(reinterpret_cast<const void*>(call));
        as.rr(0, false, {0x85}, RAX, RAX);  // test eax, eax
        fail(CE);
        as.patch(made, as.size());
      }
    } else if ((op == CALL || op == LIBCALL) && calls[static_cast<size_t>(pc)] &&
               (calls[static_cast<size_t>(pc)] != kCallCompiled || compiled)) {
      const bool direct = calls[static_cast<size_t>(pc)] == kCallCompiled;
      const size_t at = static_cast<size_t>(pc);
      CallGate* const gate =
          op == CALL && compiled && countsNear && at < compiled->gates.size() ? compiled->gates[at] : nullptr;
      std::vector<size_t> slow, made;
      static const std::vector<CallGate*> noTargets;
      if (gate)
        gateCall(gate, at < compiled->targets.size() ? compiled->targets[at] : noTargets,
                 S(d + effects[static_cast<size_t>(pc)] - 1), !direct, pc, in.a, &slow, &made);
      if (op == LIBCALL && compiled && at < compiled->heaps.size() && compiled->heaps[at].record)
        emitHeapCall(as, compiled->heaps[at], kOwnerAt, S(d + effects[at] - 1), native.get(), forgetBlocks, &slow, &made);
      for (size_t j : slow) as.patch(j, as.size());
      // The ranges in registers, which the routine keeps as the host's conventions ask, still
      // hold after the call unless a block died during it.
      const bool mayFree = calls[static_cast<size_t>(pc)] != kCallKeepsBlocks;
      if (mayFree && !native->sites_.empty()) {
        as.movImm(RAX, reinterpret_cast<long>(&G__blockdeaths));
        keepRanges(as, RAX, 0, false);
      }
      as.load(RDI, RSP, kOwnerAt);
      as.movImm(RSI, direct ? in.a : pc);
      as.mem(0, true, {0x8d}, RDX, RBX, S(d));  // lea rdx, the stack's next free slot
      as.call(direct ? reinterpret_cast<const void*>(compiled->routine) : reinterpret_cast<const void*>(call));
      if (mayFree && !native->sites_.empty()) {
        as.movImm(RCX, reinterpret_cast<long>(&G__blockdeaths));
        forgetIfDied(as, RCX, 0);
      } else if (mayFree) {
        forgetBlocks();
      }
      as.rr(0, false, {0x85}, RAX, RAX);  // test eax, eax
      fail(CE);                           // declined: the machine makes the call
      as.rr(0, false, {0x83}, 7, RAX);    // cmp eax, kCallStopped
      as.byte(kCallStopped);
      const size_t goes = as.jcc(CNE);
      exitHere(-1 - pc);
      as.patch(goes, as.size());
      for (size_t j : made) as.patch(j, as.size());
    } else if (op == LOOPHEAD && calls[static_cast<size_t>(pc)] && compiled) {
      // Each pass asks whether the run ends or the debugger wants the interpreter here; the
      // machine leaves at the head only then. Only a signal, an interrupt or the end of the
      // run come while native code runs: the rest (the debugger's state, break points) is
      // asked once per stretch, the routine noting the stretch it found nothing in.
      auto ask = [&as, &compiled, pc, at = S(d), &exits]() {
        as.load(RDI, RSP, kOwnerAt);
        as.movImm(RSI, pc);
        as.mem(0, true, {0x8d}, RDX, RBX, at);  // lea rdx, the stack's next free slot
        as.call(reinterpret_cast<const void*>(compiled->loophead));
        as.rr(0, false, {0x85}, RAX, RAX);  // test eax, eax
        exits.emplace_back(as.jcc(CE), pc);
      };
      if (countsNear && fits32(count(&G__returnstate))) {
        std::vector<size_t> asked;
        as.movImm(R9, countsAt);
        as.mem(0, false, {0x83}, 7, R9, count(&G__returnstate)), as.byte(0);  // cmp dword [...], 0
        asked.push_back(as.jcc(CNE));
        signalsPending(R9);
        asked.push_back(as.jcc(CNE));
        as.load(RAX, R9, 0);  // the stretch
        as.movImm(RCX, reinterpret_cast<long>(&native->quietstretch_));
        as.alu(0x3b, RAX, RCX, 0);
        asked.push_back(as.jcc(CNE));
        const size_t back = as.size();
        cold.push_back([&as, asked, back, ask]() {
          for (size_t j : asked) as.patch(j, as.size());
          ask();
          as.patch(as.jmp(), back);
        });
      } else {
        ask();
      }
    } else if (op == PMOVE && constantMove(pc)) {
      // A move by a known number of bytes: within a block in registers when the pointer and
      // the address on the far side of it lie in its range (the address cannot wrap past the
      // pointer). The other ranges (the block in r12 and r14, the move's own) and the
      // registry are asked out of line.
      enterable = false;
      const long k = insns[static_cast<size_t>(pc) - 1].a;
      const long bytes = (in.b ? -k : k) * in.a;
      first(RDI, sec);
      as.rr(0, true, {0x89}, RDI, RSI);  // mov rsi, rdi
      std::vector<size_t> slow;
      if (bytes) {
        as.addImm(RSI, bytes);
        slow.push_back(as.jcc(CO));
      }
      // Jumps taken when the move leaves [rb, re].
      auto outOf = [&as, bytes](int rb, int re) {
        const bool up = bytes >= 0;
        as.aluRR(0x39, RDI, up ? rb : re);  // cmp rdi, the near side
        std::vector<size_t> miss{as.jcc(up ? CL : CG)};
        as.aluRR(0x39, RSI, up ? re : rb);  // cmp rsi, the far side
        miss.push_back(as.jcc(up ? CG : CL));
        if (!bytes) {
          as.aluRR(0x39, RDI, rb);
          miss.push_back(as.jcc(CL));
        }
        return miss;
      };
      const std::vector<size_t> missed = outOf(R15, RBP);
      as.rr(0, true, {0x89}, RSI, RAX);  // mov rax, rsi
      const size_t back = as.size();
      CheckSite* site = &native->sites_[sites++];
      cold.push_back([&as, keptEnd, granuleRange, outOf, missed, slow, back, site, small, k, in]() mutable {
        for (size_t j : missed) as.patch(j, as.size());
        std::vector<size_t> moved;
        keptEnd();
        std::vector<size_t> miss = outOf(R12, R11);
        moved.push_back(as.jmp());
        for (size_t j : miss) as.patch(j, as.size());
        as.movImm(RAX, reinterpret_cast<long>(site));
        as.load(R9, RAX, offsetof(CheckSite, base));
        as.load(R10, RAX, offsetof(CheckSite, end));
        miss = outOf(R9, R10);
        moved.push_back(as.jmp());
        for (size_t j : miss) as.patch(j, as.size());
        if (small.size) {
          // A pointer in a slot of the small region moves within its block (live or not) to
          // the address itself, as the registry moves it.
          as.movImm(RAX, small.start);
          as.rr(0, true, {0x89}, RDI, RCX);  // mov rcx, rdi
          as.aluRR(0x29, RCX, RAX);          // sub rcx, rax: the offset in the region
          as.movImm(RAX, static_cast<long>(small.size));
          as.aluRR(0x39, RCX, RAX);  // cmp rcx, rax
          slow.push_back(as.jcc(CAE));
          as.rr(0, true, {0xc1}, 5, RCX), as.byte(4);  // shr rcx, 4: the granule
          as.movImm(RAX, reinterpret_cast<long>(small.words));
          as.byte(0x8b), as.byte(0x14), as.byte(0x88);  // mov edx, [rax + rcx * 4]
          as.rr(0, false, {0x85}, RDX, RDX);            // test edx, edx: no slot holds it
          slow.push_back(as.jcc(CE));
          granuleRange(R9, R10);
          miss = outOf(R9, R10);
          moved.push_back(as.jmp());
          slow.insert(slow.end(), miss.begin(), miss.end());
        }
        for (size_t j : slow) as.patch(j, as.size());
        as.movImm(RSI, k);
        as.movImm(RDX, in.a);
        as.movImm(RCX, reinterpret_cast<long>(site));
        as.call(reinterpret_cast<const void*>(in.b ? &movePointerBack : &movePointer));
        as.rr(0, true, {0x89}, RAX, RSI);  // mov rsi, rax
        for (size_t j : moved) as.patch(j, as.size());
        as.rr(0, true, {0x89}, RSI, RAX);  // mov rax, rsi
        as.patch(as.jmp(), back);
      });
      result(sec);
    } else if (op == PMOVE && fits32(in.a)) {
      // The pointer moved within a block the checks met last, or this move's site did (the
      // pointer and the address both in its range, its end included), is the address itself;
      // any other move, or one that overflows, is made by the registry.
      as.load(RDI, RBX, sec);
      as.load(RSI, RBX, top);
      std::vector<size_t> slow;
      if (in.b) {
        as.rr(0, true, {0xf7}, 3, RSI);  // neg rsi
        slow.push_back(as.jcc(CO));
      }
      as.imulImm(RSI, in.a);
      slow.push_back(as.jcc(CO));
      as.aluRR(0x01, RSI, RDI);  // add rsi, rdi
      slow.push_back(as.jcc(CO));
      std::vector<size_t> moved;
      for (const auto& [rb, re] : {std::pair<int, int>{R15, RBP}, std::pair<int, int>{R12, R11}}) {
        if (rb == R12) keptEnd();
        const std::vector<size_t> miss = outside(0, kInRsi, rb, re);
        as.rr(0, true, {0x89}, RSI, RAX);  // mov rax, rsi
        moved.push_back(as.jmp());
        for (size_t j : miss) as.patch(j, as.size());
      }
      CheckSite* site = &native->sites_[sites++];
      as.movImm(RAX, reinterpret_cast<long>(site));
      as.load(R9, RAX, offsetof(CheckSite, base));
      as.load(R10, RAX, offsetof(CheckSite, end));
      const std::vector<size_t> missed = outside(0, kInRsi, R9, R10);
      as.rr(0, true, {0x89}, RSI, RAX);  // mov rax, rsi
      moved.push_back(as.jmp());
      for (size_t j : missed) as.patch(j, as.size());
      for (size_t j : slow) as.patch(j, as.size());
      as.load(RSI, RBX, top);
      as.movImm(RDX, in.a);
      as.movImm(RCX, reinterpret_cast<long>(site));
      as.call(reinterpret_cast<const void*>(in.b ? &movePointerBack : &movePointer));
      for (size_t j : moved) as.patch(j, as.size());
      result(sec);
    } else if (op == BOX && compiled) {
      as.load(RDI, RSP, kOwnerAt);
      as.rr(0, true, {0x89}, RBX, RSI);  // mov rsi, rbx: the frame
      as.movImm(RDX, in.a);
      as.call(reinterpret_cast<const void*>(compiled->declarebox));
    } else if (op == VBOX && compiled) {
      as.load(RDI, RSP, kOwnerAt);
      as.rr(0, true, {0x89}, RBX, RSI);  // mov rsi, rbx: the frame
      as.movImm(RDX, in.a);
      as.call(reinterpret_cast<const void*>(compiled->declarevla));
      forgetBlocks();  // the box it freed may be in the registers
      as.rr(0, true, {0x85}, RAX, RAX);  // test rax, rax
      fail(CE);                          // the machine runs it again and reports
    } else if (op == LIFE) {
      as.load(RSI, RBX, top);
      std::vector<size_t> slow;
      blockLife(as, small, in.a != 0, &slow);
      const size_t lived = as.jmp();
      for (size_t j : slow) as.patch(j, as.size());
      as.movImm(RDI, reinterpret_cast<long>(native.get()));
      as.movImm(RDX, in.a);
      as.call(reinterpret_cast<const void*>(&setBlockLife));
      as.patch(lived, as.size());
      // A block that comes to life was in no register; one that dies leaves those that
      // hold it (at its base).
      if (!in.a) {
        as.load(RAX, RBX, top);
        for (const auto& [rb, re] : {std::pair<int, int>{R15, RBP}, std::pair<int, int>{R12, R14}}) {
          as.aluRR(0x39, rb, RAX);  // cmp rb, rax
          const size_t other = as.jcc(CNE);
          as.movImm(rb, 1);
          as.movImm(re, 0);
          as.patch(other, as.size());
        }
      }
    } else if (op == UNTAG) {
      const long at = S(d - 1 - static_cast<int>(in.a));
      first(RAX, at);
      as.movImm(RCX, ~G__POINTERTAGMASK);
      as.aluRR(0x21, RAX, RCX);  // and rax, rcx
      result(at);
    } else if (op == PDIFF && in.a > 0 && fits32(in.a)) {
      first(RAX, sec);
      as.alu(0x2b, RAX, RBX, top);
      as.byte(0x48), as.byte(0x99);  // cqo
      as.movImm(RCX, in.a);
      as.rr(0, true, {0xf7}, 7, RCX);  // idiv rcx
      result(sec);
    } else {
      done = false;
    }
    if (done) {
      const bool xused = xkeeps && xwarm != none;
      if (unentered[static_cast<size_t>(pc)] || afterUnstored) enterable = false;
      if (enterable) entry[static_cast<size_t>(pc)] = static_cast<int>(label[static_cast<size_t>(pc)]);
      if (enterable && (used || xused)) warmed.push_back(Warmed{pc, used ? warm : kNothing, xused ? xwarm : none});
      cached = leaves;
      unstored = leftUnstored;
      unstoredConstant = leftConstant;
      unstoredPair = leftPair;
      if (xkeeps) xcached = xs;
    } else {
      as.code.resize(label[static_cast<size_t>(pc)]);
      exitHere(pc);
    }
  }
  for (const auto& c : cold) c();
  for (const auto& j : jumps) as.patch(j.first, label[static_cast<size_t>(j.second)]);
  for (const auto& e : exits) {
    as.patch(e.first, as.size());
    exitHere(e.second);
  }
  for (const Warmed& w : warmed) {
    entry[static_cast<size_t>(w.pc)] = static_cast<int>(as.size());
    if (w.rax != kNothing) as.load(RAX, RBX, w.rax);
    for (int r = 0; r < kHeld; ++r)
      if (w.x[static_cast<size_t>(r)] != kNothing) as.loadsd(r, RBX, w.x[static_cast<size_t>(r)]);
    as.patch(as.jmp(), label[static_cast<size_t>(w.pc)]);
  }

  const size_t size = as.size();
  void* memory = takeExecutable(size);
  if (!memory) return nullptr;
  if (!writeExecutable(memory, as.code.data(), size)) {
    giveExecutable(memory, size);
    return nullptr;
  }
  native->memory_ = memory;
  native->size_ = size;
  native->returns_.assign(static_cast<size_t>(n) + 1, -1);
  for (int pc = 0; pc < n; ++pc)
    if (insns[static_cast<size_t>(pc)].op == RET && depth[static_cast<size_t>(pc)] >= 0)
      native->returns_[static_cast<size_t>(pc)] = insns[static_cast<size_t>(pc)].a ? depth[static_cast<size_t>(pc)] : 0;
  native->entry_ = std::move(entry);
  native->depth_ = std::move(depth);
  return native;
#endif
}

}  // namespace vmcode
