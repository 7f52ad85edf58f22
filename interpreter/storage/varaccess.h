// Variable evaluation and stores: a variable access written as text (a name, array
// indexes, members through "." and "->") is resolved to the storage it denotes, with the
// bounds of every index checked, then read, stored into with conversions and const checks,
// or measured.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frontend/value.h"
#include "storage/tables.h"

// What an access denotes.
struct G__lvalue {
  G__vartable* table = nullptr;  // slot of the variable or of the last member
  int slot = -1;
  long address = 0;              // element or sub-array address; 0 no storage
  int letter = 0;                // type letter of one element
  int reftype = 0;
  int tagnum = -1;
  int typenum = -1;
  int isconst = 0;               // 1 the element is const, 4 the pointer element is const
  std::vector<int> dims;         // dimensions not indexed yet (empty: one element)
  int bitwidth = 0;              // bit field: width and bit offset in its unit
  int bitoffset = 0;
  std::string name;              // the text, for messages
  long viapointer = 0;           // the pointer the address was reached through (p[i], p->m);
                                 // 0: straight from the variable table. Accesses are checked
                                 // against that pointer's block (storage/blocks.h).
};

// Resolves an access text. addressmode: an index one past the end of the last dimension
// is accepted (the address is taken, nothing is read); 2 also, for an access that is only
// measured (sizeof), where "->" through a null pointer stops the resolution without a
// report and gives 2. Result: 0 the first name is no variable, 1 resolved, -1 an error
// was reported.
int G__resolveaccess(const char* text, G__lvalue* out, int addressmode);
// Reads what an access denotes (a sub-array gives a pointer to its first element).
G__value G__readlvalue(const G__lvalue& lv);
// The letter of the value of a bit field of that letter and width, as integers promote it.
int G__bitfieldletter(int letter, int width);
// The address of what an access denotes, as a pointer value.
G__value G__addresslvalue(const G__lvalue& lv);
// Stores a value with conversion; refuses arrays, const storage and missing storage.
// declaring: the store initialises a declaration (const storage is written).
G__value G__storelvalue(const G__lvalue& lv, G__value value, int declaring);
// Size in bytes of what an access denotes.
long G__sizeoflvalue(const G__lvalue& lv);

// End of the bracketed group whose opener is at text[open] (the position after its closer,
// nested brackets and quotes respected); 0 when it is not closed.
size_t G__groupend(const char* text, size_t open);
// Length of the access text starting at text: a name followed by bracketed index groups
// and by ". name" or "-> name" members with their own groups; 0 when no name starts there.
size_t G__accesschainlength(const char* text);
// Member access on a value (an object for '.', a pointer to one for "->"); the member
// text may carry indexes and further members. found: 1 handled (also after an error).
G__value G__getmemberofvalue(G__value object, const char* membertext, int arrow, int* found);
// Assigns a class object value to the object at address; 1 done, 0 refused (reported).
int G__classassign(long address, int tagnum, const G__value& value);
