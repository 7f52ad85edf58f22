// The statement executor: reads one statement, or one block up to its closing brace, from
// the current input and carries it out (declarations of fundamental types, function
// definitions, expression statements, return, blocks, directives). The value returned is
// the last expression's, a return's, or the null value.
#pragma once

#include "frontend/value.h"

G__value G__exec_statement(G__value* result);
