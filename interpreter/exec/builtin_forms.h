// The special forms that look like calls but read their arguments as type or expression
// texts (sizeof, offsetof, va_arg), and the variable-argument state of scripts' va_list
// variables.
#pragma once

#include "frontend/value.h"

struct G__param;

// 1 when the name is a special form (result set), 0 otherwise.
int G__specialform(G__value* result, const char* name, G__param* args, int hash);

// va_start on the variable at the address: its variadic arguments are those of the running
// interpreted function, from its declared parameter count on.
int G__vastart(long variableaddress);
// va_copy: the variable at `to` designates what the one at `from` designates; 1 when that
// one designates no list.
int G__vacopy(long to, long from);
// The argument list a va_list variable designates and the index of its next argument; null
// when it designates none.
const G__param* G__valist(long variableaddress, int* next);
// va_end: the variable no longer designates a list.
void G__vaend(long variableaddress);
// Forgets every va_list that designates this argument list (its call has ended).
void G__vaforget(const G__param* args);
// Size of a type named by text, or of the value of an expression text; -1 when neither.
long G__sizeoftext(const char* text);
