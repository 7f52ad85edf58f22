// The console interpreter: a thin layer over the core library.
#include "exec/bigstack.h"
#include "frontend/session.h"

int main(int argc, char** argv) {
  G__setothermain(0);
  // Deep recursion of scripts needs more stack than the main thread has.
  return G__runonlargestack(G__main, argc, argv);
}
