// The bridge to the functions of the C library that scripts call by their plain names, with
// their argument checks, and the mode switches of the debugger and the optimiser.
#pragma once

#include "frontend/value.h"

struct G__param;

// 1 when the name is one of the library functions of the table.
int G__clibraryhas(const char* name);
// The name of the library function at that place of the table, in table order; null past
// its end.
const char* G__clibraryname(int index);
// 1 when the name is one of the library functions (whatever happened then), 0 otherwise.
int G__clibrarycall(G__value* result, const char* name, G__param* args, int hash);

extern "C" {
int G__tracemode(int on);
int G__stepmode(int mode);
int G__gettracemode();
int G__getstepmode();
int G__optimizemode(int level);
int G__getoptimizemode();
}
