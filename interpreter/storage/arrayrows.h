// Pointers to arrays ("rows"): what a two-dimensional array decays to, what "int (*p)[3]"
// and "int m[][3]" parameters hold. Such a pointer keeps the pointer letter of the row's
// element and names, as its typedef, an array typedef giving the row's bounds; a step of
// the pointer moves by a whole row, and following it gives the row, which decays in turn
// to a pointer to its first element.
#pragma once

#include <vector>

#include "frontend/value.h"

struct G__lvalue;

// The array typedef of rows of the given element type and bounds (made on first need);
// -1 after a report (table full).
int G__rowtypedef(int letter, int reftype, int tagnum, const std::vector<int>& dims);

// 1 when the typedef names an array type (it has bounds).
int G__isarraytypedef(int typenum);

// 1 when a pointer of this letter, level and typedef points to rows (its typedef has
// bounds and the pointer is exactly one level above the typedef's element).
int G__isrowpointer(int letter, int reftype, int typenum);
inline int G__isrowpointervalue(const G__value& v) {
  return G__isrowpointer(v.type, v.obj.reftype.reftype, v.typenum);
}
// 1 when the typedef has bounds and the pointer is two or more levels above its element
// (a pointer to a row pointer): following it keeps the typedef.
int G__isrowpointerchain(int letter, int reftype, int typenum);

// Bytes of one row a row pointer steps over; 0 when it is no row pointer.
long G__rowpointeesize(const G__value& v);

// What following a row pointer gives: the row, decayed to a pointer to its first element.
G__value G__followrowpointer(const G__value& rowpointer);

// An array access read as a value: a pointer to its first element, itself a row pointer
// when the array has several bounds.
G__value G__decayarray(const G__lvalue& lv);

// Makes an access through a row pointer whose stored value is pointer denote the row at
// that pointer plus index rows.
void G__indexrowpointer(G__lvalue* lv, long pointer, long index);

// Size for sizeof of stars followed by a variable access ("*p", "**m"), measured from the
// types alone: nothing is read through a pointer. 0 when the text is not of that form.
long G__sizeofdereferenced(const char* text);

// A type text naming a pointer to arrays ("int (*)[3]", "char *(**)[2][4]"): the pointer's
// letter, level and row typedef; false when the text is no such type.
bool G__rowpointertypetext(const char* text, int* letter, int* reftype, int* tagnum, int* typenum);
// A value converted to a pointer to arrays named by a type text of that form.
G__value G__casttorowpointer(const G__value& v, int letter, int reftype, int tagnum, int typenum);
