// The listing of the functions a script can call without declaring them: the C library
// bridge, the C functions the built-in dispatcher handles, and the interpreter's own.
#pragma once

#include <cstdio>

void G__listlibfunctions(FILE* stream);
