// The frame native code keeps on the host's stack, its entry from the machine and its exits,
// and the registers holding the ranges of the blocks checks found last, kept across calls.
#pragma once

#include <cstddef>

#include "exec/loopvm/x86asm.h"

namespace vmcode {

// Entry: rdi the frame's base, rsi where the unit is kept, rdx where to start, rcx the
// anchors, r8 the calls' owner. The unit's place and the owner are kept on the stack.
// kSpillAt: a value kept across a call; kGateAt: a byte, 1 when the code was entered
// through a gate; kCalledAt: the gate of the call through a pointer made last; kDeathsAt
// and kRangesAt: G__blockdeaths and the ranges in registers (kRanges) as a call started.
constexpr long kUnitAt = 0, kOwnerAt = 8, kSpillAt = 16, kGateAt = 28, kCalledAt = 32, kDeathsAt = 40,
               kRangesAt = 48, kFrameBytes = 88;

// r15 and rbp, then r12 and r14, hold the ranges [base, end] of the two live blocks that
// checks found last (forgotten when a call may have let a block die), or (1, 0), which no
// pointer lies in. The script may read and write the block in r15 and rbp; the one in r12
// and r14 may be one it only reads (a literal text), whose end then has its top bit set, so
// that only tests that clear it (those of reads and moves) meet the block.
constexpr int kRanges[] = {R15, RBP, R12, R14};
void forgetRanges(Asm& as);

// The entry from the machine (nothing is known of the blocks, and the registers the host's
// conventions keep are saved), then the exits: the offset of the epilogue, where eax holds
// the pc to go on from (and which code entered through a gate leaves by its own way).
size_t emitEntry(Asm& as);
// The registers a function entered through a gate saves on entry, and takes back on return
// (the others it uses are the caller's to keep or hold the ranges it hands back).
void gatePushes(Asm& as);
void gatePops(Asm& as);

// Before a call: the count of dead blocks, read at [r + at], kept in the frame, with the
// ranges in registers when `ranges`. rax is scratch.
void keepRanges(Asm& as, int r, long at, bool ranges);
// After it: the ranges kept come back unless a block died since. rax is scratch.
void rangesBackUnlessDied(Asm& as, int r, long at);
// After it: the ranges in registers are forgotten when a block died since. r is scratch.
void forgetIfDied(Asm& as, int r, long at);

}  // namespace vmcode
