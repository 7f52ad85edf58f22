// Call state readable by hosts and scripts (exit code, return state, last error position),
// the pause and error hooks, and the conversion of a value by a fundamental type name.
#pragma once

#include "frontend/value.h"

struct G__param;

extern "C" {
int G__getexitcode();
int G__get_return(int* exitcode);
int G__setReturn(int state);
const char* G__lasterror_filename();
int G__lasterror_linenum();
long G__set_atpause(void (*routine)());
long G__set_aterror(void (*routine)());
long G__set_emergencycallback(void (*routine)());
}
extern void (*G__emergencycallback)();

// Converts the first argument to the fundamental type named (e.g. "unsigned int"); 1 when
// the name is one of the table's, 0 otherwise (result untouched).
int G__convertbytypename(const char* name, int length, G__param* args, G__value* result);
