// Casts by type name: a value converted to the type a text names (fundamental words with
// their unsigned and long spellings, struct, union, enum and class names, typedefs and
// pointers to functions), with the pointer and reference marks of the text.
#pragma once

#include <string>

#include "frontend/value.h"

G__value G__castbytypename(std::string typetext, G__value value);
// 1 when the text (without its marks) names a type a cast can take.
int G__iscasttypename(const std::string& typetext);
