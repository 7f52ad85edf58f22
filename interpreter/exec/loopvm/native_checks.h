// Parts of native code's pointer checks made beside the tests of the blocks in registers:
// the test of the range a check's own site holds, and the keeping of a range there; and the
// life of a block-scope local's block, as the registry marks it.
#pragma once

#include <cstddef>
#include <vector>

#include "exec/loopvm/native.h"
#include "exec/loopvm/x86asm.h"
#include "storage/blocks.h"

namespace vmcode {

// The address of an access given in rsi rather than as the pointer (rdi) plus a constant.
constexpr long kAddressInRsi = -1;

// Jumps (to patch) taken unless the pointer in rdi and the access of `size` bytes at the
// pointer plus k (k >= 0), or at rsi (k: kAddressInRsi), lie in the range the site holds,
// and that range still holds (see CheckSite). The site holds only ranges found allowed for
// its own check, a read's or a write's, so that a hit allows the access. On a hit the range
// becomes the newest in registers (r15 and rbp) when the script may write it, else a read's
// takes it to r12 and r14, its end's top bit set. rcx and r10 are scratch.
std::vector<size_t> siteOutside(Asm& as, const CheckSite* site, long size, long k, bool reads);

// The greatest pointer (k >= 0) or address (k: kAddressInRsi) at which the site's check may
// start, from the end of the range the site holds. rax and rcx are scratch.
void keepLimit(Asm& as, CheckSite* site, long size, long k);
// The same from the range's end in re, with the site's address in rax. rcx is scratch.
void limitFrom(Asm& as, int re, long size, long k);

// The range in rb and re, which the registry handed out, goes to the site (writable: the
// script may write it, and the range may then enter r15 and rbp). rax, rcx and r11 are scratch.
void keepInSite(Asm& as, CheckSite* site, int rb, int re, bool writable, long size, long k);

// The same for the range of the block of the small region holding the pointer, from the
// word of the pointer's granule in edx, which r11 points at: kept with the word of the
// block's first granule. rax, rcx and r11 are scratch.
void keepSlotInSite(Asm& as, CheckSite* site, int rb, int re, bool writable, long size, long k);

// A block-scope local's block, at the address in rsi, comes to life (live) or dies, as the
// registry marks it, when it is a slot of the small region in the state to leave and, dying,
// its range was not handed out since the caches were last emptied: else the jumps to patch
// (slow), where the registry does it. rax, rcx, rdx and r11 are scratch.
void blockLife(Asm& as, const G__smallregion& small, bool live, std::vector<size_t>* slow);

}  // namespace vmcode
