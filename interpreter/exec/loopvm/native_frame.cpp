// The frame of native code, its entry and exits, and the ranges kept across calls.
#include "exec/loopvm/native_frame.h"

#include <iterator>

namespace vmcode {

#if defined(__x86_64__)

void forgetRanges(Asm& as) {
  as.movImm(R15, 1);
  as.movImm(RBP, 0);
  as.movImm(R12, 1);
  as.movImm(R14, 0);
}

size_t emitEntry(Asm& as) {
  // The registers the host's conventions keep, which native code uses.
  constexpr int kSaved[] = {RBX, R12, R13, R14, R15, RBP};
  for (int r : kSaved) as.push(r);
  as.addImm(RSP, -kFrameBytes);  // keeps calls aligned
  as.rr(0, true, {0x89}, RDI, RBX);  // mov rbx, rdi
  as.store(RSP, kUnitAt, RSI);
  as.rr(0, true, {0x89}, RCX, R13);  // mov r13, rcx
  as.store(RSP, kOwnerAt, R8);
  as.mem(0, false, {0xc6}, 0, RSP, kGateAt), as.byte(0);  // mov byte [rsp + kGateAt], 0
  forgetRanges(as);
  as.byte(0xff), as.byte(0xe2);  // jmp rdx
  const size_t epilogue = as.size();
  as.mem(0, false, {0x80}, 7, RSP, kGateAt), as.byte(0);  // cmp byte [rsp + kGateAt], 0
  const size_t throughGate = as.jcc(CNE);
  as.addImm(RSP, kFrameBytes);
  for (size_t k = std::size(kSaved); k-- > 0;) as.pop(kSaved[k]);
  as.byte(0xc3);  // ret
  // Entered through a gate, the code saved only rbx and r13 (see gatePops).
  as.patch(throughGate, as.size());
  as.addImm(RSP, kFrameBytes);
  gatePops(as);
  as.byte(0xc3);  // ret
  return epilogue;
}

void gatePushes(Asm& as) {
  as.push(RBX);
  as.push(R13);
}

void gatePops(Asm& as) {
  as.pop(R13);
  as.pop(RBX);
}

void keepRanges(Asm& as, int r, long at, bool ranges) {
  as.load(RAX, r, at);
  as.store(RSP, kDeathsAt, RAX);
  if (ranges)
    for (int k = 0; k < 4; ++k) as.store(RSP, kRangesAt + 8 * k, kRanges[k]);
}

void rangesBackUnlessDied(Asm& as, int r, long at) {
  as.load(RAX, r, at);
  as.alu(0x3b, RAX, RSP, kDeathsAt);  // cmp rax, [rsp + kDeathsAt]
  const size_t died = as.jcc(CNE);
  for (int k = 0; k < 4; ++k) as.load(kRanges[k], RSP, kRangesAt + 8 * k);
  as.patch(died, as.size());
}

void forgetIfDied(Asm& as, int r, long at) {
  as.load(r, r, at);
  as.alu(0x3b, r, RSP, kDeathsAt);  // cmp r, [rsp + kDeathsAt]
  const size_t kept = as.jcc(CE);
  forgetRanges(as);
  as.patch(kept, as.size());
}

#endif

}  // namespace vmcode
