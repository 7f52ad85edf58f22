// The console interpreter: a thin layer over the core library.
#include "frontend/session.h"

int main(int argc, char** argv) {
  G__setothermain(0);
  return G__main(argc, argv);
}
