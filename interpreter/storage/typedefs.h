// The typedef statement for fundamental types and pointers to them, and entering a typedef
// in the typedef table.
#pragma once

// Enters a typedef; its number, or -1 after a report (table full).
int G__newtypedef(const char* name, int letter, int reftype, int isconst);
