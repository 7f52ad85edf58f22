// Built-ins of scripts that reach the debugger and the interpreter's settings.
#pragma once

#include "exec/functable.h"

// 1 when the name is one of these built-ins (the result is then set).
int G__calldebugbuiltin(G__value* result, const char* funcname, G__param* args);
void G__set_history_size(int size);
// Removes the error-message and include hooks that a script installed (its functions go
// with the session).
void G__forgetscripthooks();
