// Pointers to functions as scripts hold them: the value of an interpreted function's name
// is the address of its name text in the function table; such a value is looked up again
// before it is called, so only a function that still exists can be reached. The value of
// the name of a C library function is the address of that name in a list of its own, and a
// call through it calls the library function by its name.
#pragma once

#include "frontend/value.h"

struct G__param;
struct G__functable;

// The value of a function name used without a call; found is 1 when the name is a function.
G__value G__functionaddressvalue(const char* name, int* found);
// 1 when the address designates an interpreted function (its table slot is returned).
int G__isinterpretedp2f(long address, G__functable** table = nullptr, int* index = nullptr);
// The name of the interpreted function at the address, or null.
const char* G__p2f2funcname(long address);
// The name of the C library function at the address, or null.
const char* G__libraryp2fname(long address);
// 1 when the address designates a function, interpreted or of the C library.
int G__isfunctionp2f(long address);
// Calls the interpreted or library function that the address designates with evaluated
// arguments; 1 when it was one.
int G__callthroughp2f(G__value* result, long address, G__param* args);
