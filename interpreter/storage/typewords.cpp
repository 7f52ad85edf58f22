// Fundamental type words.
#include "storage/typewords.h"

#include <cstring>

#include "frontend/value.h"
#include "storage/tables.h"
#include "storage/typedefs.h"

// Built-in words are compared first; any other word counts only if the typedef table knows it.
int G__isfundamentaltypeword(const std::string& w) {
  static const char* const words[] = {"unsigned", "signed", "char",  "short",    "int",      "long", "float",
                                      "double",   "void",   "bool",  "FILE",     "const",    "volatile",
                                      "register", "auto"};
  for (const char* k : words)
    if (w == k) return 1;
  return G__search_typename_exact(w.c_str(), -1) >= 0 ? 1 : 0;
}

// Modifiers are counted first and combined after the loop, so their order is free: "long unsigned
// int" and "unsigned long" both give 'k'. Each failure returns a fresh G__typespec, dropping what
// was gathered.
G__typespec G__typefromwords(const std::vector<std::string>& words) {
  G__typespec t;
  int isunsigned = 0, issigned = 0, shorts = 0, longs = 0;
  const char* base = nullptr;
  for (const std::string& w : words) {
    if (w == "const") t.isconst |= 1;
    else if (w == "volatile" || w == "register" || w == "auto") continue;
    else if (w == "unsigned") isunsigned = 1;
    else if (w == "signed") issigned = 1;
    else if (w == "short") ++shorts;
    else if (w == "long") ++longs;
    else if (w == "int" || w == "char" || w == "float" || w == "double" || w == "void" || w == "bool" || w == "FILE") {
      // A second base word, as in "int char" or after a typedef name, forms no type.
      if (base) return G__typespec{};
      base = w == "int" ? "int" : w == "char" ? "char" : w == "float" ? "float" : w == "double" ? "double"
             : w == "void" ? "void" : w == "bool" ? "bool" : "FILE";
    } else {
      int n = G__search_typename_exact(w.c_str(), -1);
      // A typedef name already is a whole type, so a base word or modifier before it is refused.
      if (n < 0 || base || isunsigned || issigned || shorts || longs) return G__typespec{};
      t.typenum = n;
      t.letter = G__typedefs.type[n];
      t.tagnum = G__typedefs.tagnum[n];
      t.reftype = G__typedefs.reftype[n];
      t.isconst |= G__typedefs.isconst[n];
      base = "typedef";
    }
  }
  if (base && std::strcmp(base, "typedef") == 0) return t;
  // Qualifiers alone, or no words at all, name no type.
  if (!base && !isunsigned && !issigned && !shorts && !longs) return G__typespec{};
  // Modifiers without a base imply int: "unsigned" gives 'h'.
  if (!base) base = "int";
  if (std::strcmp(base, "char") == 0) {
    t.letter = isunsigned ? 'b' : 'c';
    if (issigned && !isunsigned) t.typenum = G__signedchartypedef();
  }
  else if (std::strcmp(base, "int") == 0) {
    if (shorts) t.letter = isunsigned ? 'r' : 's';
    else if (longs) t.letter = isunsigned ? 'k' : 'l';
    else t.letter = isunsigned ? 'h' : 'i';
    // The letter cannot tell long long from long, so the typedef does: "unsigned long long" gives
    // 'k' with that typedef's number.
    if (longs > 1) t.typenum = G__longlongtypedef(t.letter);
  } else if (std::strcmp(base, "double") == 0) t.letter = longs ? 'n' : 'd';
  else if (std::strcmp(base, "float") == 0) t.letter = 'f';
  else if (std::strcmp(base, "void") == 0) t.letter = 'y';
  else if (std::strcmp(base, "bool") == 0) t.letter = 'g';
  else if (std::strcmp(base, "FILE") == 0) t.letter = 'e';
  // Modifiers on float, void, bool or FILE cancel the letter just chosen, so "unsigned float"
  // gives letter 0; "long double" passes as 'n'.
  if ((shorts || longs || isunsigned || issigned) && std::strcmp(base, "int") && std::strcmp(base, "char") &&
      !(longs && std::strcmp(base, "double") == 0))
    return G__typespec{};
  return t;
}

// The first level is the upper-case letter, and deeper ones count in reftype from 2. Three levels
// on 'i' with reftype 0 go through 'I' and 0, 'I' and 2, to 'I' and 3.
void G__addpointerlevels(int* letter, int* reftype, int n) {
  for (int i = 0; i < n; ++i) {
    if (!G__isupperletter(*letter)) {
      *letter = G__upperletter(*letter);
    } else {
      *reftype = *reftype == 0 ? 2 : *reftype + 1;
    }
  }
}
