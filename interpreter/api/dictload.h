// Dictionary libraries loaded at run time: the slots they occupy and their release.
#pragma once

#include "api/setup.h"

// Releases the library of a slot; 1 when one was released.
int G__unloaddll(int slot);
// Releases the libraries of the slots from the count down to n.
int G__unloaddllsdownto(int n);
