// The typedef statement for fundamental types and pointers to them, and entering a typedef
// in the typedef table.
#pragma once

#include <vector>

// Enters a typedef; its number, or -1 after a report (table full).
int G__newtypedef(const char* name, int letter, int reftype, int isconst);
// The same with the class it names and its array bounds. A name already typedefed at file
// scope keeps its first definition.
int G__newtypedefex(const char* name, int letter, int reftype, int isconst, int tagnum, const std::vector<int>& dims);
// A typedef of a class or namespace body (parent >= 0): its own entry, seen from that scope
// and through "Scope::name"; for parent -1 as G__newtypedefex.
int G__newtypedefin(int parent, const char* name, int letter, int reftype, int isconst, int tagnum,
                    const std::vector<int>& dims);
