// How the interpreter runs the interface routine of a compiled function: a C++ exception
// the compiled code throws becomes an exception of the script, thrown from the call.
#pragma once

#include "api/Api.h"

// Runs the routine; 1 when it returned, 0 when it threw and the exception now unwinds the
// script (or, for a kind of exception the script cannot hold, an error was reported). At
// exception-catching level 0 the routine is called without a guard.
int G__guardedinterfacecall(G__InterfaceMethod routine, G__value* result, const char* funcname, G__param* args,
                            int hash);
// The interpreter's class for the dynamic type name of a caught object (as the host's
// run-time type information writes it), or -1.
int G__exceptionclassof(const char* typeidname);
