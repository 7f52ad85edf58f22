// The code native code makes a heap call with (malloc, calloc, free): the machine's routine
// for those calls taken at once, with the call's record, rather than through the routine
// of every call, which looks the record up first.
#include "exec/loopvm/native_calls.h"

#include "exec/loopvm/x86asm.h"

namespace vmcode {

#if defined(__x86_64__)

void emitHeapCall(Asm& as, const HeapCall& call, long ownerAt, long argsAt, const void* native,
                  const std::function<void()>& forgetBlocks, std::vector<size_t>* slow, std::vector<size_t>* made) {
  if (call.of) {
    // A copy of the code with records of its own makes the call through the routine.
    as.movImm(RAX, reinterpret_cast<long>(call.of));
    as.alu(0x3b, RAX, RSP, ownerAt);  // cmp rax, the owner
    slow->push_back(as.jcc(CNE));
  }
  as.movImm(RDI, reinterpret_cast<long>(call.record));
  as.mem(0, true, {0x8d}, RSI, RBX, argsAt);  // lea rsi, the first argument
  as.movImm(RDX, reinterpret_cast<long>(native));
  as.call(call.routine);
  if (call.frees) forgetBlocks();  // the ranges of blocks in registers may be the freed one's
  as.rr(0, false, {0x85}, RAX, RAX);  // test eax, eax
  slow->push_back(as.jcc(CE));         // declined: the routine makes the call as the library
  made->push_back(as.jmp());
}

#endif

}  // namespace vmcode
