// The console interpreter: a thin layer over the core library.
#include <malloc.h>

#include "exec/bigstack.h"
#include "frontend/session.h"

int main(int argc, char** argv) {
  G__setothermain(0);
  // The script runs on a thread of its own; sharing the main heap lets its allocations grow
  // the heap in large steps, where a thread's own heap grows one page at a time.
  mallopt(M_ARENA_MAX, 1);
  // Deep recursion of scripts needs more stack than the main thread has.
  return G__runonlargestack(G__main, argc, argv);
}
