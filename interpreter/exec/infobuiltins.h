// The information built-ins of scripts (G__get_classinfo, G__get_variableinfo,
// G__get_functioninfo).
#pragma once

#include "exec/functable.h"

// 1 when the name is one of them (the result then holds its value).
int G__callinfobuiltin(G__value* result, const char* funcname, G__param* args);
