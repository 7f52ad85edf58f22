// Pieces of native code for calls, emitted beside the translation of the instructions.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace vmcode {

class Asm;

// A heap call (malloc, calloc, free) native code makes by the machine's routine for them:
// int routine(void* record, Slot* args, NativeCode* code), which says kCallDone with the
// call's value in the first slot of its arguments (the code's caches refreshed), or
// kCallDeclined, having done nothing. of: as CompiledCalls::librariesof.
struct HeapCall {
  const void* record = nullptr;
  const void* routine = nullptr;
  const void* of = nullptr;
  bool frees = false;  // free: a block may die
};

// The call, its arguments from the frame slot at argsAt (from rbx), the owner kept at
// ownerAt (from rsp): jumps to the routine of every call when declined or made by a copy
// (slow), and past it once made (made). forgetBlocks empties the ranges of blocks kept in
// registers.
void emitHeapCall(Asm& as, const HeapCall& call, long ownerAt, long argsAt, const void* native,
                  const std::function<void()>& forgetBlocks, std::vector<size_t>* slow, std::vector<size_t>* made);

}  // namespace vmcode
