// The one interpreter state record and the routine that sets its session words.
#include "frontend/state.h"

#include "exec/bytecode.h"

G__interpstate G__state;

int G__setdefaultglobals() {
  if (G__state.setdefaultsdone) return 1;
  G__state.setdefaultsdone = 1;
  G__stopbytecodecompile();
#define G__STATE_RESET(type, name, start) G__state.name = start;
  G__SESSIONWORDS(G__STATE_RESET)
#undef G__STATE_RESET
  return 0;
}
