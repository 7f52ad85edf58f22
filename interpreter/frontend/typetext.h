// Value and type texts: a value as the debugger and the listings show it, type codes as
// C/C++ type texts, numbers in a base, and type names read back into type codes.
#pragma once

#include <string>

#include "frontend/value.h"

std::string G__type2string(int type, int tagnum, int typenum, int reftype, int isconst);
// Display text of a value: readable while G__inprompt is set (type words with blanks,
// strings with their contents), compact otherwise ("(unsignedchar)7", strings by address).
std::string G__valuemonitor(const G__value& value);
// Tag name qualified by its enclosing scopes; mode 1 drops a leading '$'.
std::string G__fulltagname(int tagnum, int mode);
// "class", "struct", "union", "enum", "namespace", "(unknown)" for 0.
std::string G__tagtype2string(int kind);
// "public:", "protected:", "private:" for 1, 2, 4; empty otherwise.
std::string G__accessname(int access);
// Digits of value in base (2 to 16); digits 0: as many as needed, else exactly that many.
std::string G__numbertobase(unsigned long value, unsigned base, int digits);
// The text between double quotes with its newlines, returns, quotes and backslashes escaped.
std::string G__quotestring(const char* text);
int G__isoperatorchar(int c);
int G__looksnumeric(const char* text);
// A type text read back: type letter (upper case for pointers), pointer level, tag, typedef;
// obj.i 1 when the text began with "const". Unknown names: 'Y' in lookup mode 0, else no type.
G__value G__parsetypename(const char* text, int lookupmode);
G__value G__typenamevalue(const char* text);
