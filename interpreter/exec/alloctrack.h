// Allocation tracking with reference counts (security bit 0x80): the objects that scripts
// allocate (new, malloc, fopen) and, for each, the pointer slots that hold its address. An
// object whose last referring slot is reassigned or destroyed is destroyed; a deleted
// object's referring slots become null; a collection destroys what no slot refers to.
// The callers test the bit (G__tracking()); the list operations do not.
#pragma once

#include <cstdio>

// Whether allocations are tracked now: bit 0x80 of the security mask, outside compile-only.
bool G__tracking();

// Appends an allocation (no reference yet).
void G__addalloctable(long address, int letter, int tagnum);
// Forgets an allocation: every referring slot is set to null. 1 after a report when the
// address is not tracked, else 0.
int G__delalloctable(long address);
// Whether the address is a tracked allocation.
bool G__istrackedalloc(long address);
// Forgets an allocation without touching its slots (realloc moved the block).
void G__forgetalloc(long address);
// A slot (0: a value on its way, e.g. a function's result) now refers to the allocation at
// address; nothing when the address is not tracked. 0.
int G__addreferencetoalloc(long address, long slot);
// The slot no longer refers to the allocation at address; the object is destroyed when this
// removed its last reference. 0.
int G__delreferencetoalloc(long address, long slot);
// Destroys the tracked objects without reference, prints their count and returns it.
int G__collectgarbage();
// Empties the table (at the start of a run; the records of an earlier run are released).
void G__resetalloctable();
// Prints the table.
int G__dispalloctable(FILE* out);

// A pointer word at slot changes from oldvalue to newvalue (the store hook).
void G__trackpointerstore(long slot, long oldvalue, long newvalue);
// The pointer slots in [base, base + size) moved to newbase (realloc).
void G__moveslots(long base, long size, long newbase);
// Storage [base, base + size) is released: the references held by slots inside it go, and
// the objects that lose their last reference are destroyed.
void G__releaseslotsin(long base, long size);
