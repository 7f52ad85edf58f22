// Pointers to arrays: row typedefs, row steps and the decay of rows.
#include "storage/arrayrows.h"

#include <string>

#include "frontend/expr.h"
#include "storage/declare.h"

#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/tables.h"
#include "storage/typedefs.h"
#include "storage/typewords.h"
#include "storage/varaccess.h"

namespace {

// Pointer level of a letter and level word: 0 for a plain type.
int levelOf(int letter, int reftype) {
  if (!G__isupperletter(letter)) return 0;
  // A level word below 2 adds nothing to the pointer letter: 'I' with 0 is int* and gives 1, 'I'
  // with 2 is int** and gives 2.
  return reftype >= 2 ? reftype : 1;
}

bool hasBounds(int typenum) {
  return typenum >= 0 && typenum < G__typedefs.alltype && G__typedefs.nindex[typenum] > 0 &&
         G__typedefs.index[typenum];
}

// The caller must have checked hasBounds, since the table entry is read here without a test. The
// result is a copy of the bounds.
std::vector<int> boundsOf(int typenum) {
  return std::vector<int>(G__typedefs.index[typenum], G__typedefs.index[typenum] + G__typedefs.nindex[typenum]);
}

// Pointer levels of p above the element of its row typedef; -1 when p names no row.
int levelsAboveRow(int letter, int reftype, int typenum) {
  if (!hasBounds(typenum)) return -1;
  if (G__lowerletter(letter) != G__lowerletter(G__typedefs.type[typenum])) return -1;
  // For int (*)[3] the pointer is at level 1 and the element int at 0, which gives 1. For char*
  // (*)[3] it is 2 - 1, again 1.
  return levelOf(letter, reftype) - levelOf(G__typedefs.type[typenum], G__typedefs.reftype[typenum]);
}

bool sameRow(int typenum, int letter, int reftype, int tagnum, const std::vector<int>& dims) {
  return G__typedefs.type[typenum] == letter && G__typedefs.reftype[typenum] == reftype &&
         G__typedefs.tagnum[typenum] == tagnum && hasBounds(typenum) && boundsOf(typenum) == dims;
}

// A pointer one level above the element of the given type.
G__value pointerTo(int letter, int reftype, int tagnum, long address) {
  G__value v = G__nullvalue;
  G__addpointerlevels(&letter, &reftype, 1);
  v.type = letter;
  v.obj.i = address;
  v.obj.reftype.reftype = reftype;
  v.tagnum = tagnum;
  v.typenum = -1;
  v.ref = 0;
  v.isconst = 0;
  return v;
}

}  // namespace

// Row types are found again by name: the element's type text followed by its bounds, such as
// [2][3] for {2, 3}. Equal rows therefore share one typedef number.
int G__rowtypedef(int letter, int reftype, int tagnum, const std::vector<int>& dims) {
  std::string name = G__type2string(letter, tagnum, -1, reftype, 0);
  for (int d : dims) name += "[" + std::to_string(d) + "]";
  // Two classes of one name in different scopes get rows of their own.
  std::string unique = name;
  // Tries the plain name, then the name with #2, #3 and so on, until it meets the same row type or
  // a name not yet taken.
  for (int k = 2;; ++k) {
    const int existing = G__search_typename_exact(unique.c_str(), -1);
    if (existing < 0) break;
    if (sameRow(existing, letter, reftype, tagnum, dims)) return existing;
    unique = name + "#" + std::to_string(k);
  }
  return G__newtypedefex(unique.c_str(), letter, reftype, 0, tagnum, dims);
}

int G__isarraytypedef(int typenum) { return hasBounds(typenum) ? 1 : 0; }

int G__isrowpointer(int letter, int reftype, int typenum) { return levelsAboveRow(letter, reftype, typenum) == 1; }

int G__isrowpointerchain(int letter, int reftype, int typenum) {
  return levelsAboveRow(letter, reftype, typenum) >= 2;
}

long G__rowpointeesize(const G__value& v) {
  if (!G__isrowpointervalue(v)) return 0;
  const int t = v.typenum;
  long size = G__elementsize(G__typedefs.type[t], G__typedefs.reftype[t], G__typedefs.tagnum[t], -1);
  for (int d : boundsOf(t)) size *= d;
  // 0 is reserved for "no row pointer", and a zero step would make every index denote the same
  // row, so the result is at least 1.
  return size > 0 ? size : 1;
}

// The argument must be a row pointer; this is not tested. No memory is read, because a row starts
// at the pointer's own address and only the type changes: int (*)[2][3] becomes int (*)[3], and
// int (*)[3] becomes int*.
G__value G__followrowpointer(const G__value& rowpointer) {
  const int t = rowpointer.typenum;
  const std::vector<int> dims = boundsOf(t);
  G__value v = pointerTo(G__typedefs.type[t], G__typedefs.reftype[t], G__typedefs.tagnum[t], rowpointer.obj.i);
  if (dims.size() > 1)
    v.typenum = G__rowtypedef(G__typedefs.type[t], G__typedefs.reftype[t], G__typedefs.tagnum[t],
                              std::vector<int>(dims.begin() + 1, dims.end()));
  v.isconst = static_cast<char>(rowpointer.isconst & 1);
  return v;
}

// The first bound is dropped and the others become the row typedef: int a[4][3] gives a pointer to
// rows of 3 ints, stepping 12 bytes.
G__value G__decayarray(const G__lvalue& lv) {
  G__value v = pointerTo(lv.letter, lv.reftype, lv.tagnum, lv.address);
  if (lv.dims.size() > 1)
    v.typenum = G__rowtypedef(lv.letter, lv.reftype, lv.tagnum, std::vector<int>(lv.dims.begin() + 1, lv.dims.end()));
  else if (G__isrowpointer(lv.letter, lv.reftype, lv.typenum))
    v.typenum = lv.typenum;  // an array of row pointers: a pointer to one of them
  v.isconst = static_cast<char>(lv.isconst & 1);
  return v;
}

void G__indexrowpointer(G__lvalue* lv, long pointer, long index) {
  const int t = lv->typenum;
  // Holds just the fields G__rowpointeesize reads, taken from lv before the lines below replace
  // the pointer's type with the element's.
  G__value row = G__nullvalue;
  row.type = lv->letter;
  row.obj.reftype.reftype = lv->reftype;
  row.typenum = t;
  lv->address = G__offsetaddress(pointer, index, G__rowpointeesize(row));
  lv->letter = G__typedefs.type[t];
  lv->reftype = G__typedefs.reftype[t];
  lv->tagnum = G__typedefs.tagnum[t];
  lv->typenum = -1;
  // The row's bounds become those of the access, so that it now denotes an array and later
  // subscripts select inside the row.
  lv->dims = boundsOf(t);
  lv->isconst = (lv->isconst & 1) ? 1 : 0;
  lv->table = nullptr;
  lv->slot = -1;
}

// Takes one star off the type per turn. For a value of type int (*)[3], one star returns the row's
// 12 bytes; two stars first follow the row to int* and then give 4.
long G__sizeofdereferenced(const char* text) {
  size_t at = 0;
  int count = 0;
  for (; text[at] == '*' || text[at] == ' '; ++at) count += text[at] == '*';
  const std::string access(text + at);
  if (!count || access.empty() || G__accesschainlength(access.c_str()) != access.size()) return 0;
  G__lvalue lv;
  if (G__resolveaccess(access.c_str(), &lv, 0) <= 0) return 0;
  G__value v = G__readlvalue(lv);
  // Only types are followed: no pointer is read through.
  for (int k = 0; k < count; ++k) {
    if (!G__isupperletter(v.type) || v.type == 'Z') return 0;
    if (G__isrowpointervalue(v)) {
      if (k == count - 1) return G__rowpointeesize(v);
      v = G__followrowpointer(v);
      continue;
    }
    if (v.obj.reftype.reftype >= 2) {
      // The level word goes from 2 straight to 0, as 1 marks a reference: int*** (3) becomes int**
      // (2), then int* (0).
      v.obj.reftype.reftype = v.obj.reftype.reftype == 2 ? 0 : v.obj.reftype.reftype - 1;
      if (G__isarraytypedef(v.typenum) && !G__isrowpointervalue(v) &&
          !G__isrowpointerchain(v.type, v.obj.reftype.reftype, v.typenum))
        v.typenum = -1;
      continue;
    }
    // A pointer of one level can only take the last star; a further one would dereference a plain
    // object.
    if (k != count - 1) return 0;
    const int lower = G__lowerletter(v.type);
    if (lower == 'y' || lower == 'q') return 0;  // void has no size
    const long size = G__elementsize(lower, 0, v.tagnum, -1);
    return size > 0 ? size : 0;
  }
  return static_cast<long>(sizeof(void*));  // a pointer left after the stars
}

bool G__rowpointertypetext(const char* text, int* letter, int* reftype, int* tagnum, int* typenum) {
  const std::string t = text;
  const size_t open = t.find('(');
  if (open == std::string::npos || open == 0) return false;
  size_t p = open + 1;
  int stars = 0;
  for (; p < t.size() && (t[p] == '*' || t[p] == ' '); ++p) stars += t[p] == '*';
  // The closing parenthesis must come right after the stars, so a declaration with a name, such as
  // "int (*p)[3]", is refused.
  if (!stars || p >= t.size() || t[p] != ')') return false;
  ++p;
  std::vector<int> dims;
  for (;;) {
    while (p < t.size() && t[p] == ' ') ++p;
    if (p >= t.size()) break;
    if (t[p] != '[') return false;
    const size_t close = t.find(']', p);
    if (close == std::string::npos) return false;
    const G__value bound = G__getexpr(t.substr(p + 1, close - p - 1).c_str());
    if (bound.type == 0 || G__isfloatingvalue(bound) || G__isupperletter(bound.type) || G__int(bound) <= 0 ||
        G__int(bound) > 0x7fffffff)
      return false;
    dims.push_back(static_cast<int>(G__int(bound)));
    p = close + 1;
  }
  if (dims.empty()) return false;
  G__typedesc element;
  if (!G__parsetypetext(t.substr(0, open).c_str(), &element) || element.reference) return false;
  *letter = element.letter;
  *reftype = element.reftype;
  *tagnum = element.tagnum;
  *typenum = G__rowtypedef(element.letter, element.reftype, element.tagnum, dims);
  // Raised only after the row typedef was made from the bare element type. "int (**)[3]" thus gets
  // a pointer two levels above its row, which G__isrowpointerchain recognizes.
  G__addpointerlevels(letter, reftype, stars);
  return *typenum >= 0;
}

// Only the type changes, not the address word; a floating value goes through the integer
// conversion of G__intof. The const flags are cleared, and the given typedef is taken without a
// check that it names a row.
G__value G__casttorowpointer(const G__value& v, int letter, int reftype, int tagnum, int typenum) {
  G__value r = G__nullvalue;
  r.type = letter;
  r.obj.i = G__intof(v);
  r.obj.reftype.reftype = reftype;
  r.tagnum = tagnum;
  r.typenum = typenum;
  r.ref = 0;
  r.isconst = 0;
  return r;
}
