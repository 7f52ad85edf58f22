// The bridge to the functions of the C library that scripts call by their plain names, with
// their argument checks, and the mode switches of the debugger and the optimiser.
#pragma once

#include "frontend/value.h"

struct G__param;

// 1 when the name is one of the library functions of the table.
int G__clibraryhas(const char* name);
// The result letter of a library function of scalar arguments that checks nothing and cannot
// fail (sqrt, fabs, abs) when called with argc arguments; 0 for any other.
int G__clibrarypureresult(const char* name, int argc);
// The result letter of any library function of the table called with argc arguments (its
// checks made by its own call); 0 for an allocation, a function without a result, and any
// other name or count.
int G__clibraryresult(const char* name, int argc);
// The function itself behind such a library function of doubles giving a double (sqrt,
// pow), for compiled code to call: one of the two routines, by the argument count; both
// null for any other name or count.
struct G__mathroutine {
  double (*one)(double) = nullptr;
  double (*two)(double, double) = nullptr;
};
G__mathroutine G__clibrarymath(const char* name, int argc);
// The name of the library function at that place of the table, in table order; null past
// its end.
const char* G__clibraryname(int index);
// 1 when the name is one of the library functions (whatever happened then), 0 otherwise.
int G__clibrarycall(G__value* result, const char* name, G__param* args, int hash);

// strtok's place: where its next call with a null text goes on (a pointer held with its
// block, see G__holdpointer); 0 when nowhere.
long G__strtokplace();
// strtok's step from s, a text checked readable and not null, split at the characters of
// delims (also checked): the token, its end made a zero, or null when only separators are
// left; the place the next call goes on is kept. from: the place s was taken from (0 when
// the text is new), which G__heldpointer found live.
char* G__strtoksplit(char* s, const char* delims, long from);

// A built-in function found by name once (see G__findbuiltin); opaque to callers.
struct G__builtinrowtag;
using G__builtinrow = const G__builtinrowtag*;

// A call site that calls the same library or built-in function again and again: what its
// name designates is looked up on its first call and kept.
struct G__librarycallsite {
  bool resolved = false;
  const void* entry = nullptr;     // the library table's entry; null when not one of them
  G__builtinrow builtin = nullptr;  // a built-in found by name; null: asked by name each time
};
// The same as G__clibrarycall and then, when that did not take the name, G__callbuiltin:
// the same checks, messages, security mask and results, without the lookups by name.
int G__librarycall(G__value* result, G__librarycallsite* site, const char* name, G__param* args, int hash);

// The built-ins that a call site may keep (the formatted output ones); null for the others.
G__builtinrow G__findbuiltin(const char* name);
// G__callbuiltin for a built-in found by G__findbuiltin under that name.
int G__callbuiltinrow(G__value* result, G__builtinrow row, const char* name, G__param* args);

extern "C" {
int G__tracemode(int on);
int G__stepmode(int mode);
int G__gettracemode();
int G__getstepmode();
int G__optimizemode(int level);
int G__getoptimizemode();
}
