// Dictionary libraries loaded at run time: the slots they occupy and their release.
#pragma once

#include "api/setup.h"

// Releases the library of a slot; 1 when one was released.
int G__unloaddll(int slot);
// Releases the libraries of the slots from the count down to n.
int G__unloaddllsdownto(int n);
// The text of a type for compiled callers (entry 50 of the interface table).
const char* G__type2string_c(int type, int tagnum, int typenum, int reftype, int isconst);
