// Parts of native code's pointer checks made beside the tests of the blocks in registers, and
// the life of a block-scope local's block.
#include "exec/loopvm/native_checks.h"

#include <cstddef>

namespace vmcode {

#if defined(__x86_64__)

std::vector<size_t> siteOutside(Asm& as, const CheckSite* site, long size, long k, bool reads) {
  (void)size;
  std::vector<size_t> miss;
  constexpr long baseAt = offsetof(CheckSite, base), endAt = offsetof(CheckSite, end);
  constexpr long limitAt = offsetof(CheckSite, limit);
  as.movImm(R10, reinterpret_cast<long>(site));
  as.alu(0x3b, RDI, R10, baseAt);  // cmp rdi, [r10 + base]
  miss.push_back(as.jcc(CL));
  if (k >= 0) {
    as.alu(0x3b, RDI, R10, limitAt);  // cmp rdi, [r10 + limit]
    miss.push_back(as.jcc(CG));
  } else {
    as.alu(0x3b, RDI, R10, endAt);  // cmp rdi, [r10 + end]
    miss.push_back(as.jcc(CG));
    as.alu(0x3b, RSI, R10, baseAt);  // cmp rsi, [r10 + base]
    miss.push_back(as.jcc(CL));
    as.alu(0x3b, RSI, R10, limitAt);  // cmp rsi, [r10 + limit]
    miss.push_back(as.jcc(CG));
  }
  // The word the range was kept with is still the block's.
  as.load(RCX, R10, offsetof(CheckSite, word));
  as.mem(0, false, {0x8b}, RCX, RCX, 0);                            // mov ecx, [rcx]
  as.mem(0, false, {0x3b}, RCX, R10, offsetof(CheckSite, expect));  // cmp ecx, [r10 + expect]
  miss.push_back(as.jcc(CNE));
  // The range goes to the registers, where the checks after this one meet it.
  as.mem(0, true, {0x83}, 7, R10, offsetof(CheckSite, writable)), as.byte(0);  // cmp qword [r10 + w], 0
  const size_t onlyRead = as.jcc(CE);
  as.rr(0, true, {0x89}, R15, R12);  // mov r12, r15
  as.rr(0, true, {0x89}, RBP, R14);  // mov r14, rbp
  as.load(R15, R10, baseAt);
  as.load(RBP, R10, endAt);
  if (!reads) {
    as.patch(onlyRead, as.size());
    return miss;
  }
  const size_t done = as.jmp();
  as.patch(onlyRead, as.size());
  as.load(R12, R10, baseAt);
  as.load(R14, R10, endAt);
  as.rr(0, true, {0x0f, 0xba}, 5, R14), as.byte(63);  // bts r14, 63
  as.patch(done, as.size());
  return miss;
}

void keepLimit(Asm& as, CheckSite* site, long size, long k) {
  as.movImm(RAX, reinterpret_cast<long>(site));
  as.load(RCX, RAX, offsetof(CheckSite, end));
  limitFrom(as, RCX, size, k);
}

void limitFrom(Asm& as, int re, long size, long k) {
  const long v = k >= 0 ? size + k : size;
  if (fits32(-v)) {
    as.mem(0, true, {0x8d}, RCX, re, -v);  // lea rcx, [re - v]
  } else {
    as.movImm(RCX, -v);
    as.aluRR(0x01, RCX, re);
  }
  as.store(RAX, offsetof(CheckSite, limit), RCX);
}

void keepInSite(Asm& as, CheckSite* site, int rb, int re, bool writable, long size, long k) {
  as.movImm(RAX, reinterpret_cast<long>(site));
  as.store(RAX, offsetof(CheckSite, base), rb);
  as.store(RAX, offsetof(CheckSite, end), re);
  as.storeImm(RAX, offsetof(CheckSite, writable), writable ? 1 : 0);
  as.movImm(R11, reinterpret_cast<long>(&kHandedRange));
  as.store(RAX, offsetof(CheckSite, word), R11);
  as.storeImm(RAX, offsetof(CheckSite, expect), 0);
  limitFrom(as, re, size, k);
}

void keepSlotInSite(Asm& as, CheckSite* site, int rb, int re, bool writable, long size, long k) {
  // r11 = the word of the slot's first granule: the pointer's granule's less those back to it.
  as.rr(0, false, {0x89}, RDX, RAX);  // mov eax, edx
  as.rr(0, false, {0x83}, 4, RAX), as.byte(static_cast<int>(G__granule::kBack));  // and eax, back
  as.rr(0, false, {0xc1}, 4, RAX), as.byte(2);  // shl eax, 2
  as.aluRR(0x29, R11, RAX);                     // sub r11, rax
  as.movImm(RAX, reinterpret_cast<long>(site));
  as.store(RAX, offsetof(CheckSite, base), rb);
  as.store(RAX, offsetof(CheckSite, end), re);
  as.storeImm(RAX, offsetof(CheckSite, writable), writable ? 1 : 0);
  as.store(RAX, offsetof(CheckSite, word), R11);
  as.mem(0, false, {0x8b}, RCX, R11, 0);            // mov ecx, [r11]
  as.store(RAX, offsetof(CheckSite, expect), RCX);  // its upper half zero
  limitFrom(as, re, size, k);
}

void blockLife(Asm& as, const G__smallregion& small, bool live, std::vector<size_t>* slow) {
  namespace granule = G__granule;
  if (!small.size || small.size >= (1UL << 31)) {
    slow->push_back(as.jmp());
    return;
  }
  // r11 = the word of the granule at the address, which must start a slot of the region.
  as.movImm(RAX, small.start);
  as.rr(0, true, {0x89}, RSI, RCX);  // mov rcx, rsi
  as.aluRR(0x29, RCX, RAX);          // sub rcx, rax
  as.rr(0, true, {0x81}, 7, RCX), as.imm32(static_cast<long>(small.size));  // cmp rcx, size
  slow->push_back(as.jcc(CAE));
  as.rr(0, false, {0xf7}, 0, RCX), as.imm32(15);  // test ecx, 15
  slow->push_back(as.jcc(CNE));
  as.rr(0, true, {0xc1}, 5, RCX), as.byte(4);  // shr rcx, 4
  as.movImm(RAX, reinterpret_cast<long>(small.words));
  as.byte(0x4c), as.byte(0x8d), as.byte(0x1c), as.byte(0x88);  // lea r11, [rax + rcx * 4]
  as.mem(0, false, {0x8b}, RDX, R11, 0);                      // mov edx, [r11]
  as.rr(0, false, {0x89}, RDX, RAX);                          // mov eax, edx
  as.rr(0, false, {0x81}, 4, RAX), as.imm32(static_cast<long>(granule::kPresent | granule::kBack));  // and eax
  as.rr(0, false, {0x81}, 7, RAX), as.imm32(static_cast<long>(granule::kPresent));  // cmp eax, present
  slow->push_back(as.jcc(CNE));
  // Already in the state to leave: nothing to do (as the registry).
  as.rr(0, false, {0xf7}, 0, RDX), as.imm32(static_cast<long>(granule::kLive));  // test edx, live
  const size_t done = as.jcc(live ? CNE : CE);
  if (!live) {
    // Its range handed out since the caches were emptied: the registry empties them.
    as.rr(0, false, {0x89}, RDX, RAX);                                  // mov eax, edx
    as.rr(0, false, {0xc1}, 5, RAX), as.byte(granule::kHandedShift);    // shr eax, shift
    as.rr(0, false, {0x81}, 4, RAX), as.imm32(static_cast<long>(granule::kHandedMask));  // and eax, mask
    as.movImm(RCX, reinterpret_cast<long>(&G__blockcacheemptied));
    as.mem(0, false, {0x8b}, RCX, RCX, 0);                              // mov ecx, [rcx]
    as.rr(0, false, {0x81}, 4, RCX), as.imm32(static_cast<long>(granule::kHandedMask));  // and ecx, mask
    as.aluRR(0x39, RAX, RCX);  // cmp eax, ecx (64-bit: both zero-extended)
    slow->push_back(as.jcc(CE));
    as.movImm(RCX, reinterpret_cast<long>(&G__blockdeaths));
    as.mem(0, true, {0x83}, 0, RCX, 0), as.byte(1);  // add qword [rcx], 1
  }
  // The live bit of each of its slot's granules: its size, a granule for the gap, one more
  // per 128 bytes.
  as.rr(0, false, {0x89}, RDX, RCX);                               // mov ecx, edx
  as.rr(0, false, {0xc1}, 5, RCX), as.byte(granule::kSizeShift);   // shr ecx, shift
  as.rr(0, false, {0x81}, 4, RCX), as.imm32(static_cast<long>(granule::kSizeMask));  // and ecx, mask
  as.rr(0, false, {0x89}, RCX, RAX);                               // mov eax, ecx
  as.rr(0, false, {0xc1}, 5, RAX), as.byte(7);                     // shr eax, 7
  as.rr(0, false, {0xc1}, 4, RAX), as.byte(4);                     // shl eax, 4
  as.aluRR(0x01, RCX, RAX);                                        // add rcx, rax
  as.addImm(RCX, 31);
  as.rr(0, false, {0xc1}, 5, RCX), as.byte(4);                     // shr ecx, 4
  const size_t loop = as.size();
  as.mem(0, false, {0x81}, 6, R11, 0), as.imm32(static_cast<long>(granule::kLive));  // xor dword [r11], live
  as.addImm(R11, 4);
  as.rr(0, false, {0xff}, 1, RCX);  // dec ecx
  as.patch(as.jcc(CNE), loop);
  as.patch(done, as.size());
}

#endif

}  // namespace vmcode
