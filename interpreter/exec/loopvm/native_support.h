// What the translation into native code needs beside it: the depths of the machine's stack,
// executable memory, and the routines native code calls (checks, pointer moves and line
// marks it hands to the registry and the debugger).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "exec/loopvm/native.h"

namespace vmcode {

// The depth of the machine's stack before each instruction (and at the end), from the start
// and along every jump; empty when some instruction is reached at two depths.
std::vector<int> stackDepths(const std::vector<Insn>& insns, const std::vector<int>& effects,
                             const std::vector<std::vector<std::pair<long, int>>>& switches);

// Executable memory for a piece of code of `size` bytes: taken, written once, given back.
void* takeExecutable(size_t size);
bool writeExecutable(void* at, const void* code, size_t size);
void giveExecutable(void* at, size_t size);

long accessSite(long pointer, long address, long size, long write, CheckSite* site);
void refreshNative(NativeCode* code);
void setBlockLife(NativeCode* code, long base, long live);
long movePointer(long pointer, long n, long size, CheckSite* site);
long movePointerBack(long pointer, long n, long size, CheckSite* site);
long markSite(long fileindex, long a, long b, unsigned char* site);

}  // namespace vmcode
