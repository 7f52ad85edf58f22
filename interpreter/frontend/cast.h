// Casts by type name: a value converted to the type a text names (fundamental words with
// their unsigned and long spellings, struct, union, enum and class names, typedefs and
// pointers to functions), with the pointer and reference marks of the text.
#pragma once

#include <string>

#include "frontend/value.h"

G__value G__castbytypename(std::string typetext, G__value value);
// Whether the security mask refuses a cast written in a script (to a pointer type when
// pointer is set); the refusal is reported.
bool G__castrefused(bool pointer);
// dynamic_cast<typetext>(value): a pointer or reference to a part of a polymorphic object
// converted to the named class when the whole object has it as a public base (or is of that
// class); otherwise a null pointer, or for a reference a thrown bad_cast. Other casts as
// G__castbytypename.
G__value G__dynamiccast(std::string typetext, G__value value);
// 1 when the text (without its marks) names a type a cast can take.
int G__iscasttypename(const std::string& typetext);
