// Rolling the dictionary back to a stored position: every table (global variables,
// classes, typedefs, functions, include paths, macros, templates, source files) loses what
// was entered after the position, and what the removed entries owned is released.
#pragma once

#include "storage/tables.h"

// Rolls every table back to the position; null does nothing.
void G__scratchupto(G__dictposition* position);
// Releases the global variables entered after the given block and count (objects of
// classes destroyed first, last entry first).
void G__scratchglobalsupto(G__vartable* block, int count);
// Closes and empties the source-file entries from the count on.
void G__closefilesupto(int count);
// Removes the global variable of that name (an object is destroyed, its storage released);
// 1 when there was one.
int G__deletevariable(const char* name);
// Forgets the global variables stored at the address or pointing to it (the object there
// is not destroyed: it belongs to the caller). Returns 0.
int G__deleteglobal(long address);
