// The call history of option -d: each call made while the history file is open writes a
// line with the function's name, its arguments and where it was called from, indented by
// the calls it is nested in, and a line with the value it returned and how it ran:
//   f((int)1,(int)2);/*prog.c 12,0 0*/        an interpreted function ...
//   /* return(inp) f()=(int)3*/               ... and its result (A.f() for a member)
//   g((int)4);/*prog.c 20 (bc)*/              a function run as compiled code
//   /* return(bc) g()=(int)8*/
//   /* return(cmp) printf()=(int)6 */         a function of the C library
//   /* return(lib) G__calc()=(int)2 */        a built-in function
#pragma once

#include <string>

#include "frontend/value.h"

struct G__param;

// Whether calls are being written (the history file is open and code runs).
bool G__callhistoryon();
// The line of a call; compiled: the function runs as compiled code. The lines after it
// are indented until its return line. False when nothing was written (history off): the
// caller then writes no return line either.
bool G__historycall(const char* name, const G__param* args, bool compiled);
// The line of a return: how (inp, bc, cmp, lib), the class of a member function or null.
void G__historyreturn(const char* how, const char* classname, const char* name, const G__value& result);
// A call that ran nothing: the indentation goes back.
void G__historynocall();
