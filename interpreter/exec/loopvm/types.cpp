// Static types of the values compiled code handles: scalar letters, pointers (their
// target, class and level), structures compiled code may reach or copy, typedefs.
#include "exec/loopvm/internal.h"
#include "exec/loopvm/exprcompiler.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "exec/objects.h"
#include "storage/arrayrows.h"
#include "storage/typedefs.h"

namespace loopvm {

// The number passes only when its size is positive and it has a member table, which is what lets
// pointeeSize take that size as a step. The upper bound on the tag matches the one
// rowPointerTypeOf puts on typedef numbers, since both end up in the same slot of a pointer type.
bool plainStructure(int tag) {
  return tag >= 0 && tag < G__MAXSTRUCT && tag < 0x1ffe &&
         (G__classes.type[tag] == 's' || G__classes.type[tag] == 'u' || G__classes.type[tag] == 'c') &&
         G__classes.size[tag] > 0 && G__classes.memvar[tag];
}

bool enumeration(int tag) { return tag >= 0 && tag < G__MAXSTRUCT && G__classes.type[tag] == 'e'; }

// Recurses into members held by value, so one unsuitable nested structure disqualifies every
// structure around it. The recursion ends because a structure cannot contain itself by value.
bool copiedBytewise(int tag) {
  if (!plainStructure(tag) || G__needsconstruction(tag) || G__needsdestruction(tag) ||
      (G__classes.baseclass[tag] && G__classes.baseclass[tag]->count))
    return false;
  // The function tables form a linked list; a single non-empty one rules the structure out.
  for (const G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    if (b->funccount) return false;
  for (const G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int k = 0; k < v->count; ++k)
      if (v->type[k] == 'u' && !v->reftype[k] && !copiedBytewise(v->tagnum[k])) return false;
  return true;
}

// Returns the typedef's number, not its letter, and -1 for a name that is unknown or whose type is
// a reference, const or an array.
int compiledTypedef(const std::string& word) {
  const int n = G__search_typename_exact(word.c_str(), -1);
  if (n < 0 || G__typedefs.reftype[n] || G__typedefs.isconst[n] || G__isarraytypedef(n)) return -1;
  const int letter = G__typedefs.type[n], tag = G__typedefs.tagnum[n];
  if (letter == 'u') return plainStructure(tag) ? n : -1;
  // A scalar carrying a tag is accepted only as an enumeration, stored as 'i'.
  return scalarLetter(letter) && (tag < 0 || (letter == 'i' && enumeration(tag))) ? n : -1;
}

// An upper-case letter marks a pointer. Since a non-zero reftype is refused, only single-level
// pointers pass.
int pointerTypedef(const std::string& word) {
  const int n = G__search_typename_exact(word.c_str(), -1);
  if (n < 0 || G__typedefs.reftype[n] || G__typedefs.isconst[n] || G__isarraytypedef(n)) return -1;
  const int letter = G__typedefs.type[n], tag = G__typedefs.tagnum[n];
  if (letter == 'U') return plainStructure(tag) ? n : -1;
  return std::isupper(letter) && scalarLetter(std::tolower(letter)) && tag < 0 ? n : -1;
}

int functionPointerTypedef(const std::string& word) {
  const int n = G__search_typename_exact(word.c_str(), -1);
  if (n < 0 || G__typedefs.type[n] != 'Q' || G__typedefs.reftype[n] || G__typedefs.isconst[n]) return -1;
  std::vector<int> params;
  int result = 0;
  // The parameter and result letters are discarded: the call only asks whether the signature can
  // be expressed. The number returned comes from G__signaturetypedef and may differ from n.
  return ExprCompiler::signatureLetters(n, &params, &result) ? G__signaturetypedef(n) : -1;
}

// Returns 0 for a type left to the interpreter, so callers must test the result before using it.
int pointerTypeOf(int letter, int tagnum, int reftype, int typenum) {
  // A pointer to rows (int (*p)[3]) steps by whole rows: left to the interpreter.
  if (!std::isupper(letter) || (typenum >= 0 && G__isarraytypedef(typenum))) return 0;
  // With letter 'I', reftype 0 gives level 1 and reftype 2 gives level 2; any value other than 0,
  // 2 or 3 gives level 0 and is refused.
  const int level = reftype == 0 ? 1 : (reftype == 2 || reftype == 3 ? reftype : 0);
  if (!level) return 0;
  const int target = std::tolower(letter);
  if (target == 'u') {
    if (!plainStructure(tagnum)) return 0;
  } else if (target == 'e') {
    // A stream (FILE *): held and passed on, never read through nor moved.
    if (level != 1) return 0;
    tagnum = -1;
  } else if (target == 'y' || scalarLetter(target)) {
    // Dropping the tag makes pointers to the same letter compare equal in pointerAssignable.
    tagnum = -1;
  } else {
    return 0;
  }
  return pointerType(target, tagnum, level);
}

// The typedef's number travels in the tag slot of the result; rowBounds and pointeeSize read the
// dimensions back through it.
int rowPointerTypeOf(int letter, int reftype, int typenum) {
  if (!G__isrowpointer(letter, reftype, typenum) || typenum >= 0x1ffe || G__typedefs.reftype[typenum]) return 0;
  // Rows of scalars, or of plain structures (struct cell (*c)[8]).
  const int element = G__typedefs.type[typenum], tag = G__typedefs.tagnum[typenum];
  if (element == 'u' ? !plainStructure(tag) : (tag >= 0 || !scalarLetter(element))) return 0;
  // A zero or negative bound would spoil the row size that pointeeSize multiplies out.
  for (int k = 0; k < G__typedefs.nindex[typenum]; ++k)
    if (G__typedefs.index[typenum][k] <= 0) return 0;
  return pointerType(kRowTarget, typenum, 1);
}
// Valid only for a type whose target is kRowTarget, as the tag is used as a typedef number
// unchecked.
std::vector<int> rowBounds(int t) {
  const int typenum = pointerTag(t);
  return std::vector<int>(G__typedefs.index[typenum], G__typedefs.index[typenum] + G__typedefs.nindex[typenum]);
}

long pointeeSize(int t) {
  if (pointerLevel(t) > 1) return static_cast<long>(sizeof(long));
  const int target = pointerTarget(t);
  if (target == kRowTarget) {
    // A pointer to rows steps by whole rows.
    const int typenum = pointerTag(t), letter = G__typedefs.type[typenum];
    // With a 4-byte int, int (*p)[3] steps by 4 * 3 = 12 bytes.
    long size = letter == 'u' ? G__classes.size[G__typedefs.tagnum[typenum]] : G__sizeofletter(letter);
    for (int d : rowBounds(t)) size *= d;
    return size;
  }
  if (target == 'u') return G__classes.size[pointerTag(t)];
  // Zero means there is no element size to step by, so it must not be used as a divisor.
  if (target == 'y' || target == 'e') return 0;
  return G__sizeofletter(target);
}

bool pointerAssignable(int from, int to) {
  if (!isPointer(from) || !isPointer(to)) return false;
  // This must come before the flags are stripped below, after which the two sides can no longer be
  // told apart.
  if ((from & kConstTarget) && !(to & kConstTarget)) return false;  // const is never dropped
  from &= ~kConstTarget;
  to &= ~kConstTarget;
  if (from == to) return true;
  // A single-level void pointer converts both ways, even to or from int **; a void ** does not get
  // this treatment.
  return (pointerTarget(from) == 'y' && pointerLevel(from) == 1) || (pointerTarget(to) == 'y' && pointerLevel(to) == 1);
}

// Words may come in any order: "unsigned long int" gives 'k', and "long long" gives 'l' just as
// "long" does. "signed" changes nothing, and an empty list falls through to 'i'.
int scalarTypeLetter(const std::vector<std::string>& words) {
  int longs = 0;
  bool isunsigned = false, isint = false, ischar = false, isshort = false, isdouble = false, isbool = false;
  bool isfloat = false;
  for (const std::string& w : words) {
    if (w == "long") ++longs;
    else if (w == "unsigned") isunsigned = true;
    else if (w == "signed") {
    } else if (w == "int") isint = true;
    else if (w == "char") ischar = true;
    else if (w == "short") isshort = true;
    else if (w == "double") isdouble = true;
    else if (w == "float") isfloat = true;
    else if (w == "bool") isbool = true;
    else if (const int n = words.size() == 1 ? compiledTypedef(w) : -1; n >= 0 && G__typedefs.type[n] != 'u')
      return G__typedefs.type[n];  // the typedef name of a scalar or an enumeration, alone
    else return 0;
  }
  (void)isint;
  // Each test refuses the words that cannot join its type, so "long double" yields 0 here rather
  // than a wrong letter.
  if (isfloat) return longs || isunsigned || ischar || isshort || isbool || isdouble || isint ? 0 : 'f';
  if (isdouble) return longs || isunsigned || ischar || isshort || isbool ? 0 : 'd';
  if (isbool) return longs || isunsigned || ischar || isshort ? 0 : 'g';
  if (ischar) return longs || isshort ? 0 : (isunsigned ? 'b' : 'c');
  if (isshort) return longs ? 0 : (isunsigned ? 'r' : 's');
  if (longs) return isunsigned ? 'k' : 'l';
  return isunsigned ? 'h' : 'i';
}

// Expects s at the opening quote, which is not checked. The outputs are written only on success,
// and the length counts both quotes: '\101' gives 65 and length 6.
bool characterConstant(const char* s, long* value, size_t* length) {
  size_t n = 1;
  int c = static_cast<unsigned char>(s[n++]);
  if (c == 0 || c == '\'' || c >= 0x80) return false;
  if (c == '\\') {
    // The two strings pair up by position, so an escape must be added to both at the same place.
    static const char from[] = "ntrabfv\\'\"?";
    static const char to[] = "\n\t\r\a\b\f\v\\'\"?";
    const char e = s[n++];
    if (e >= '0' && e <= '7') {
      c = e - '0';
      for (int k = 0; k < 2 && s[n] >= '0' && s[n] <= '7'; ++k) c = c * 8 + (s[n++] - '0');
      // Keeps one byte: '\777' is 511, masked to 255, and the signed conversion at the end makes
      // it -1.
      c &= 0xff;
    } else if (e && std::strchr(from, e)) {
      c = static_cast<unsigned char>(to[std::strchr(from, e) - from]);
    } else {
      return false;
    }
  }
  // Anything but a closing quote here, such as a second character, refuses the constant.
  if (s[n] != '\'') return false;
  *value = static_cast<signed char>(c);
  *length = n + 1;
  return true;
}

}  // namespace loopvm
