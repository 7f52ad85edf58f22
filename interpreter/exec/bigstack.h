// Running the interpreter on a thread whose stack is large enough for the deepest nesting
// of interpreted calls, and the guard that stops a call before the host stack runs out.
#pragma once

#include <cstddef>

// Runs routine(argc, argv) on a thread with a large stack and returns its result; runs it
// in place when no thread can be made.
int G__runonlargestack(int (*routine)(int, char**), int argc, char** argv);
// Bytes of host stack left below the caller; a large number when the bounds are unknown.
std::size_t G__stackleft();
// Host stack that one more interpreted call must find free.
constexpr std::size_t G__STACKRESERVE = 2u << 20;
