// The information built-ins of scripts (G__get_classinfo, G__get_variableinfo,
// G__get_functioninfo).
#pragma once

#include "exec/functable.h"

// 1 when the name is one of them (the result then holds its value).
int G__callinfobuiltin(G__value* result, const char* funcname, G__param* args);

// The "type_info" object (a temporary of the script's class) that typeid and G__typeid
// give for a type or expression text; 0 after a reported error.
long G__typeidobject(const char* text);
