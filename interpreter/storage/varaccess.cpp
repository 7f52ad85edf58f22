// Variable evaluation: resolving access texts, reading, storing and measuring them.
#include "storage/varaccess.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "exec/objects.h"
#include "exec/security.h"
#include "frontend/state.h"
#include "storage/arrayrows.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/typedefs.h"
#include "storage/variables.h"
#include "storage/templates.h"

namespace {

bool isNameStart(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80; }
bool isNameChar(int c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

size_t skipBlanks(const char* t, size_t p) {
  while (t[p] == ' ' || t[p] == '\t' || t[p] == '\n' || t[p] == '\r') ++p;
  return p;
}

size_t nameEnd(const char* t, size_t p) {
  if (!isNameStart(static_cast<unsigned char>(t[p]))) return p;
  while (isNameChar(static_cast<unsigned char>(t[p]))) ++p;
  return p;
}

// A name with its scopes ("A::B::x").
size_t qualifiedNameEnd(const char* t, size_t p) {
  size_t e = nameEnd(t, p);
  for (;;) {
    if (t[e] == '<' && G__istemplatename(std::string(t + p, e - p).c_str())) {
      // "A<int>::n", "ns::A<int>::n": a template-id qualifies the name.
      const size_t end = G__templateargsend(t, e);
      if (end != std::string::npos && t[end] == ':' && t[end + 1] == ':') e = end;
    }
    if (e == p || t[e] != ':' || t[e + 1] != ':' || !isNameStart(static_cast<unsigned char>(t[e + 2]))) return e;
    e = nameEnd(t, e + 2);
  }
}

bool isPointerElement(const G__lvalue& lv) { return G__isupperletter(lv.letter) || lv.reftype >= 2; }

// Size of what a pointer element points to.
long pointeeSize(const G__lvalue& lv) {
  if (lv.reftype >= 2) return static_cast<long>(sizeof(void*));
  return G__elementsize(G__lowerletter(lv.letter), 0, lv.tagnum, lv.typenum);
}

long elementCount(const std::vector<int>& dims) {
  long n = 1;
  for (int d : dims) n *= d < 0 ? 0 : d;
  return n;
}

// Checks an access reached through a pointer: the element lies in the pointer's block.
bool checkThrough(const G__lvalue& lv, int write) {
  long size;
  if (!lv.dims.empty()) return true;  // a sub-array is an address; nothing is read
  if (lv.bitwidth) size = G__elementsize(lv.letter, 0, -1, -1);
  else if (lv.letter == 'p' || lv.letter == 'x' || lv.letter == 'P' || lv.letter == 'X' || lv.letter == 'T')
    size = static_cast<long>(sizeof(long));
  else size = G__elementsize(lv.letter, lv.reftype, lv.tagnum, lv.typenum);
  return G__checkaccessfrom(lv.viapointer, lv.address, size > 0 ? size : 1, write) != 0;
}

// Makes the access denote one slot of a table, at an object's address (0 for variables).
void denoteSlot(G__lvalue* lv, G__vartable* t, int i, long object) {
  lv->table = t;
  lv->slot = i;
  lv->address = object ? t->address[i] + object : t->address[i];
  if (t->storage[i] == G__REFMEMBER_STORAGE) {
    // The referred storage, which lies outside the object: not checked against its block.
    lv->address = object ? *reinterpret_cast<const long*>(lv->address) : 0;
    lv->viapointer = 0;
  }
  lv->letter = t->type[i];
  lv->reftype = t->reftype[i];
  lv->tagnum = t->tagnum[i];
  lv->typenum = t->typenum[i];
  // A mutable member is written even in a const object.
  if (t->constflags[i] & G__MUTABLEMEMBER) lv->isconst = t->constflags[i] & ~G__MUTABLEMEMBER;
  else lv->isconst |= t->constflags[i];
  lv->dims = G__getbounds(t, i);
  if (t->dimcount[i] == 0) lv->dims.clear();
  lv->bitwidth = t->bitwidth[i];
  lv->bitoffset = t->bitwidth[i] ? t->bounds[i][9] : 0;
}

// Applies one index to the access.
bool applyIndex(G__lvalue* lv, long index, bool last, int addressmode) {
  if (!lv->dims.empty()) {
    const int bound = lv->dims.front();
    if (lv->address == 0) {
      G__referenceerror(lv->name.c_str());
      return false;
    }
    const bool open = bound < 0;
    const long limit = open ? LONG_MAX : (last && addressmode && lv->dims.size() == 1 ? bound : bound - 1);
    if (index < 0 || index > limit) {
      G__arrayindexerror(lv->slot, lv->table, lv->name.c_str(), static_cast<int>(index));
      return false;
    }
    std::vector<int> inner(lv->dims.begin() + 1, lv->dims.end());
    const long stride = elementCount(inner) *
                        G__elementsize(lv->letter, lv->reftype, lv->tagnum, lv->typenum);
    lv->address = G__offsetaddress(lv->address, index, stride);
    lv->dims = inner;
    return true;
  }
  if (!isPointerElement(*lv)) {
    G__arrayindexerror(lv->slot, lv->table, lv->name.c_str(), static_cast<int>(index));
    return false;
  }
  // Indexing a pointer (not an array) may be forbidden by the security level.
  if (G__securityrefuses(0x100)) return false;
  if (lv->address == 0) {
    G__referenceerror(lv->name.c_str());
    return false;
  }
  if (lv->viapointer && !G__checkaccessfrom(lv->viapointer, lv->address, sizeof(long), G__READACCESS)) return false;
  long pointer;
  std::memcpy(&pointer, reinterpret_cast<const void*>(lv->address), sizeof pointer);
  if (pointer == 0) {
    G__referenceerror(lv->name.c_str());
    return false;
  }
  if (G__isrowpointer(lv->letter, lv->reftype, lv->typenum)) {
    G__indexrowpointer(lv, pointer, index);
    lv->viapointer = pointer;
    return true;
  }
  const long size = pointeeSize(*lv);
  lv->address = G__offsetaddress(pointer, index, size);
  lv->viapointer = pointer;
  if (lv->reftype >= 2) lv->reftype = lv->reftype == 2 ? 0 : lv->reftype - 1;
  else lv->letter = G__lowerletter(lv->letter);
  // What a pointer points to carries the pointee's const bit only.
  lv->isconst = (lv->isconst & 1) ? 1 : 0;
  lv->table = nullptr;
  lv->slot = -1;
  return true;
}

// Reads the index groups at p; false after a report.
bool applyIndexes(const char* t, size_t* p, G__lvalue* lv, int addressmode, int* groups) {
  for (;;) {
    size_t q = skipBlanks(t, *p);
    if (t[q] != '[') return true;
    const size_t end = G__groupend(t, q);
    if (!end) {
      G__syntaxerror(t);
      return false;
    }
    if (++*groups > G__MAXINDEXGROUPS) {
      G__fprinterr(G__errstream, "Limitation: Plus de %d indices pour %s", G__MAXINDEXGROUPS, lv->name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    std::string inner(t + q + 1, end - q - 2);
    if (inner.size() >= static_cast<size_t>(G__ONELINE)) {
      G__fprinterr(G__errstream, "Limitation: Indice trop long dans %s", lv->name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    const char saved = G__curtypeletter;
    G__curtypeletter = 'p';
    G__value index = G__getexpr(inner.c_str());
    G__curtypeletter = saved;
    if (G__isclassobject(index)) {
      // An object as index: through its conversion operator, to an integer.
      index = G__convertobject(index, 'l', 0, -1);
      if (index.type == 0) return false;
      if (G__isfloatingvalue(index)) index = G__convertvaluetype(index, 'l', 0);
    }
    if (index.type == 0) {
      if (G__returnstate < 2 && !G__securityerror) G__syntaxerror(inner.c_str());
      return false;
    }
    if (G__isfloatingvalue(index)) {
      G__fprinterr(G__errstream, "Erreur: Indice non entier pour %s", lv->name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    *p = end;
    const size_t after = skipBlanks(t, end);
    const bool last = t[after] != '[' && t[after] != '.' && !(t[after] == '-' && t[after + 1] == '>');
    if (!applyIndex(lv, G__int(index), last, addressmode)) return false;
  }
}

// Follows ". name" and "-> name" members from the current element; 1 done, -1 reported,
// 0 a null pointer stopped a measured access (addressmode 2).
int applyMembers(const char* t, size_t p, G__lvalue* lv, int addressmode, int* groups) {
  for (;;) {
    p = skipBlanks(t, p);
    if (!t[p]) return 1;
    int arrow = 0;
    if (t[p] == '.') {
      ++p;
    } else if (t[p] == '-' && t[p + 1] == '>') {
      p += 2;
      arrow = 1;
    } else {
      G__syntaxerror(t);
      return -1;
    }
    long object;
    int objconst;
    if (arrow && lv->dims.size() == 1 && lv->letter == 'u' && lv->reftype == 0) {
      // An array of structures stands for a pointer to its first element.
      if (lv->address == 0) {
        G__referenceerror(lv->name.c_str());
        return -1;
      }
      lv->dims.clear();
      arrow = 0;
    }
    if (!lv->dims.empty() || lv->bitwidth) {
      G__fprinterr(G__errstream, "Erreur: %s n'est pas une structure", lv->name.c_str());
      G__genericerror(nullptr);
      return -1;
    }
    if (arrow && lv->letter == 'u' && lv->reftype == 0 && lv->address && G__cppmode) {
      // An object of a class with operator->: the pointer that it gives.
      G__value v = G__nullvalue;
      v.type = 'u';
      v.tagnum = lv->tagnum;
      v.typenum = -1;
      v.obj.i = lv->address;
      v.ref = lv->address;
      v.isconst = static_cast<char>(lv->isconst & 1);
      if (!G__arrowoperator(&v)) return -1;
      if (v.type == 'U' && v.obj.reftype.reftype == 0) {
        // Held in a word of our own, read just below as any pointer variable.
        static long arrowpointer = 0;
        arrowpointer = v.obj.i;
        lv->letter = 'U';
        lv->tagnum = v.tagnum;
        lv->address = reinterpret_cast<long>(&arrowpointer);
        lv->viapointer = 0;
        lv->isconst = 0;
      }
    }
    if (arrow) {
      if (lv->letter != 'U' || lv->reftype != 0) {
        G__fprinterr(G__errstream, "Erreur: '->' sur %s qui n'est pas un pointeur de structure", lv->name.c_str());
        G__genericerror(nullptr);
        return -1;
      }
      if (lv->address == 0) {
        G__referenceerror(lv->name.c_str());
        return -1;
      }
      if (lv->viapointer && !G__checkaccessfrom(lv->viapointer, lv->address, sizeof(long), G__READACCESS)) return -1;
      std::memcpy(&object, reinterpret_cast<const void*>(lv->address), sizeof object);
      lv->viapointer = object;
      objconst = lv->isconst & 1;
    } else {
      if (lv->letter != 'u') {
        G__fprinterr(G__errstream, "Erreur: '.' sur %s qui n'est pas une structure", lv->name.c_str());
        G__genericerror(nullptr);
        return -1;
      }
      object = lv->address;
      objconst = lv->isconst & 1;
    }
    if (object == 0) {
      if (arrow && addressmode == 2) return 0;  // only measured: the type does not need the object
      if (arrow) {
        // "p->age" with p null: the pointer is named, with the access.
        size_t before = p - 2;
        while (before > 0 && (t[before - 1] == ' ' || t[before - 1] == '\t')) --before;
        const std::string pointer(t, before);
        const std::string access(t, nameEnd(t, skipBlanks(t, p)));
        G__nullpointererror(pointer.c_str(), access.c_str());
      } else {
        G__referenceerror(lv->name.c_str());
      }
      return -1;
    }
    p = skipBlanks(t, p);
    const size_t e = nameEnd(t, p);
    if (e == p) {
      G__syntaxerror(t);
      return -1;
    }
    std::string member(t + p, e - p);
    int index = 0;
    long baseoffset = 0;
    G__vartable* mt = G__findclassmember(lv->tagnum, member.c_str(), &index, &baseoffset, object);
    if (!mt) {
      G__fprinterr(G__errstream, "Erreur: membre %s non trouvé dans %s ", member.c_str(),
                   (lv->tagnum >= 0 && G__classes.name[lv->tagnum]) ? G__classes.name[lv->tagnum] : "?");
      G__genericerror(nullptr);
      return -1;
    }
    if (mt->access[index] != 1 && !G__inmemberfunc && !G__mayaccessmember(mt->scopetag, mt->access[index])) {
      G__fprinterr(G__errstream, "Erreur: %s est un membre %s de %s", member.c_str(),
                   mt->access[index] == 2 ? "protected" : "private",
                   mt->scopetag >= 0 && G__classes.name[mt->scopetag] ? G__classes.name[mt->scopetag] : "?");
      G__genericerror(nullptr);
      return -1;
    }
    lv->isconst = objconst;
    if (mt->storage[index] == G__STATIC_STORAGE) {
      // One for the whole class, not in the object the pointer reaches.
      object = baseoffset = 0;
      lv->viapointer = 0;
      G__usetemplatestatic(mt->scopetag, member.c_str());
    }
    object += baseoffset;
    denoteSlot(lv, mt, index, object);
    p = e;
    if (!applyIndexes(t, &p, lv, addressmode, groups)) return -1;
  }
}

// An enumeration without negative constants has an unsigned type: its bit fields read
// without sign.
bool unsignedEnum(int tagnum) {
  if (tagnum < 0 || tagnum >= G__classes.alltag || G__classes.type[tagnum] != 'e') return false;
  auto negativeIn = [tagnum](G__vartable* chain) {
    for (G__vartable* v = chain; v; v = v->next)
      for (int i = 0; i < v->count; ++i)
        if (v->tagnum[i] == tagnum && v->type[i] == 'i' && (v->constflags[i] & 1) && v->address[i] &&
            *reinterpret_cast<const int*>(v->address[i]) < 0)
          return true;
    return false;
  };
  for (G__vartable* l = G__plocal; l; l = l->prevlocal)
    if (negativeIn(l)) return false;
  return !negativeIn(&G__globalvars);
}

// A member of a class seen from the running code: its slot and the address its offset
// counts from (0 for a static member).
G__vartable* findMember(int tag, const char* name, int* index, long* object, long objectaddress) {
  long offset = 0;
  G__vartable* v = G__findclassmember(tag, name, index, &offset, objectaddress);
  if (!v) return nullptr;
  if (v->storage[*index] == G__STATIC_STORAGE) {
    *object = 0;
    G__usetemplatestatic(v->scopetag, name);
    return v;
  }
  if (!objectaddress) return nullptr;
  *object = objectaddress + offset;
  return v;
}

// Locals, then the members of the running member function's object, then globals.
// "Class::name" names a static member, or a member of the object's base part.
G__vartable* findVariable(const char* name, int* index, long* object) {
  *object = 0;
  const char* scope = std::strstr(name, "::");
  if (scope) {
    const std::string text = name;
    const size_t at = text.rfind("::");
    const int tag = at ? G__lookuptagname(text.substr(0, at).c_str(), 1) : -1;
    // "::name" and, while std is the file scope, "std::name" name a file-scope variable.
    if (at == 0 || (G__ignorestd && text.compare(0, at, "std") == 0)) return findVariable(name + at + 2, index, object);
    if (tag < 0) return nullptr;
    long base = 0;
    if (G__memberfunctag >= 0 && G__memberfuncoffset) {
      const long offset = G__baseoffset(G__memberfunctag, tag, nullptr, false, G__memberfuncoffset);
      if (offset >= 0) base = G__memberfuncoffset + offset;
    }
    const std::string atom = text.substr(at + 2);
    if (G__vartable* v = findMember(tag, atom.c_str(), index, object, base)) return v;
    if (G__classes.type[tag] == 'n') {
      const std::string qualified = G__namespacename(tag, atom.c_str());
      if (G__vartable* v = G__findvarbyhash(qualified.c_str(), G__namehash(qualified.c_str()), &G__globalvars, index))
        return v;
    }
    // Enumerators of a class and names of a namespace body live at file scope.
    return G__findvarbyhash(atom.c_str(), G__namehash(atom.c_str()), &G__globalvars, index);
  }
  const int hash = G__namehash(name);
  if (G__plocal)
    if (G__vartable* v = G__findlocalvar(name, hash, G__plocal, index)) return v;
  if (G__memberfunctag >= 0)
    if (G__vartable* v = findMember(G__memberfunctag, name, index, object, G__memberfuncoffset)) return v;
  // Static members (enumerators among them) of the class being defined or running, and of
  // the classes that enclose it.
  for (int scope : {G__definingtag, G__memberfunctag})
    for (int t = scope, guard = 0; t >= 0 && t < G__classes.alltag && guard < 64; t = G__classes.parent[t], ++guard)
      if (G__vartable* v = findMember(t, name, index, object, 0)) return v;
  return G__searchfilescope(name, hash, index);
}

}  // namespace

size_t G__groupend(const char* t, size_t p) {
  int depth = 0;
  int quote = 0;
  for (; t[p]; ++p) {
    const char c = t[p];
    if (quote) {
      if (c == '\\' && t[p + 1]) ++p;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) return p + 1;
    }
  }
  return 0;
}

size_t G__accesschainlength(const char* t) {
  size_t p = qualifiedNameEnd(t, 0);
  if (p == 0) return 0;
  for (;;) {
    size_t q = skipBlanks(t, p);
    if (t[q] == '[') {
      const size_t e = G__groupend(t, q);
      if (!e) return p;
      p = e;
      continue;
    }
    size_t m = 0;
    if (t[q] == '.' && !std::isdigit(static_cast<unsigned char>(t[q + 1]))) m = q + 1;
    else if (t[q] == '-' && t[q + 1] == '>') m = q + 2;
    if (!m) return p;
    m = skipBlanks(t, m);
    const size_t e = nameEnd(t, m);
    if (e == m) return p;
    // "a.b(" is a member call, not a member access: stop before it; so is "a.b<int>(" for
    // a member function template.
    const size_t after = skipBlanks(t, e);
    if (t[after] == '(') return p;
    if (e - m == 8 && std::strncmp(t + m, "operator", 8) == 0) return p;  // "a.operator+(b)": a call
    if (t[after] == ':' && t[after + 1] == ':') return p;  // "d.Base::f()": a qualified member
    if (t[after] == '<' && G__searchfunctemplate(std::string(t + m, e - m).c_str())) {
      const std::string rest(t + after);
      const size_t close = G__templateargsend(rest, 0);
      if (close != std::string::npos && t[skipBlanks(t, after + close)] == '(') return p;
    }
    p = e;
  }
}

int G__resolveaccess(const char* text, G__lvalue* out, int addressmode) {
  *out = G__lvalue{};
  out->name = text;
  size_t p = skipBlanks(text, 0);
  const size_t e = qualifiedNameEnd(text, p);
  if (e == p) return 0;
  std::string name(text + p, e - p);
  int index = 0;
  long object = 0;
  G__vartable* v = findVariable(name.c_str(), &index, &object);
  if (!v) return 0;
  if (v->hash[index] == 0) return 0;
  denoteSlot(out, v, index, object);
  int groups = 0;
  p = e;
  if (!applyIndexes(text, &p, out, addressmode, &groups)) return -1;
  const int members = applyMembers(text, p, out, addressmode, &groups);
  if (members < 0) return -1;
  return members == 0 ? 2 : 1;
}

// Whether a store of value into a pointer element assigns a pointer of another type, which
// security bit 8 forbids: void pointers only count under bit 0x20, and so do class pointers
// whose class has the element's class as a public base.
bool otherPointerType(const G__lvalue& lv, const G__value& value) {
  if (!isPointerElement(lv) || !G__isupperletter(value.type) || value.obj.i == 0 || lv.letter == 'Q') return false;
  if (G__definingmacro) return false;
  const int valuelevel = value.obj.reftype.reftype >= 2 ? value.obj.reftype.reftype : 1;
  const int level = lv.reftype >= 2 ? lv.reftype : 1;
  if (lv.letter == 'Y' || value.type == 'Y') return (G__securitymask & 0x20) && (lv.letter != value.type || level != valuelevel);
  if (lv.letter != value.type || level != valuelevel) return true;
  if (lv.letter == 'U' && lv.tagnum != value.tagnum && (G__securitymask & 0x20))
    return lv.tagnum < 0 || value.tagnum < 0 || G__baseoffset(value.tagnum, lv.tagnum, nullptr, true) < 0;
  return false;
}

int G__bitfieldletter(int letter, int width) {
  if (letter == 'g' || width > 32) return letter;
  if (width < 32) return 'i';
  return G__isunsignedletter(letter) ? 'h' : 'i';
}

G__value G__readlvalue(const G__lvalue& lv) {
  // An array read as a value is a pointer to its first element, not an lvalue; the
  // security level may forbid using it so, as it forbids reads through pointers.
  if (!lv.dims.empty()) return G__securityrefuses(0x40000) ? G__nullvalue : G__decayarray(lv);
  if (lv.viapointer && G__securityrefuses(0x40000)) return G__nullvalue;
  if (lv.address == 0) {
    G__referenceerror(lv.name.c_str());
    return G__nullvalue;
  }
  if (lv.viapointer && !checkThrough(lv, G__READACCESS)) return G__nullvalue;
  G__value v;
  if (lv.bitwidth) {
    const int unit = G__elementsize(lv.letter, 0, -1, -1);
    unsigned long word = 0;
    std::memcpy(&word, reinterpret_cast<const void*>(lv.address), static_cast<size_t>(unit));
    unsigned long field = (word >> lv.bitoffset) & ((lv.bitwidth >= 64) ? ~0UL : ((1UL << lv.bitwidth) - 1));
    long value = static_cast<long>(field);
    if (!G__isunsignedletter(lv.letter) && lv.letter != 'g' && !unsignedEnum(lv.tagnum) && lv.bitwidth < 64 &&
        (field >> (lv.bitwidth - 1)) & 1)
      value = static_cast<long>(field | ~((1UL << lv.bitwidth) - 1));
    // A field's value has the type its width gives it: an int when an int holds every value
    // of the field, an unsigned int for 32 bits without sign, else the type declared.
    const int letter = G__bitfieldletter(lv.letter, lv.bitwidth);
    v = G__makeint(letter, value);
    if (letter != lv.letter) {
      v.tagnum = v.typenum = -1;
      v.isconst = static_cast<char>(lv.isconst);
      return v;
    }
  } else if (lv.letter == 'u') {
    v = G__nullvalue;
    v.type = 'u';
    v.obj.i = lv.address;
    v.ref = lv.address;
  } else if (lv.letter == 'p' || lv.letter == 'x') {
    v = G__readstorage('l', 0, lv.address);
    v.type = (v.obj.i >= INT_MIN && v.obj.i <= INT_MAX) ? 'i' : 'l';
  } else if (lv.letter == 'P' || lv.letter == 'X') {
    v = G__readstorage('d', 0, lv.address);
    v.type = 'd';
  } else if (lv.letter == 'T') {
    v = G__readstorage('C', 0, lv.address);
  } else {
    v = G__readstorage(lv.letter, lv.reftype, lv.address);
  }
  v.tagnum = lv.tagnum;
  v.typenum = lv.typenum;
  v.isconst = static_cast<char>(lv.isconst);
  return v;
}

G__value G__addresslvalue(const G__lvalue& lv) {
  G__value v = G__nullvalue;
  v.isconst = static_cast<char>(lv.isconst & 1);
  v.tagnum = lv.tagnum;
  v.typenum = -1;
  if (lv.bitwidth) {
    G__fprinterr(G__errstream, "Erreur: Adresse d'un champ de bits %s", lv.name.c_str());
    G__genericerror(nullptr);
    return G__nullvalue;
  }
  if (!lv.dims.empty()) {
    // The address of a whole array points to rows of its shape.
    v.typenum = G__rowtypedef(lv.letter, lv.reftype, lv.tagnum, lv.dims);
  } else if (G__isrowpointer(lv.letter, lv.reftype, lv.typenum) ||
             G__isrowpointerchain(lv.letter, lv.reftype, lv.typenum)) {
    v.typenum = lv.typenum;  // the address of a row pointer
  } else if (G__longlongkind(lv.typenum)) {
    v.typenum = lv.typenum;  // a pointer to long long is not one to long
  }
  // Reached through a pointer (&p[k], &p->m, &sp[k].x), the address is the pointer moved
  // by the offset, as p + k is: out of the pointer's block it keeps naming that block.
  long address = lv.address, offset = 0;
  if (lv.viapointer && address != LONG_MIN) {
    address = __builtin_sub_overflow(address, G__untagged(lv.viapointer), &offset)
                  ? LONG_MIN
                  : G__movepointer(lv.viapointer, offset, 1);
  }
  if (G__isupperletter(lv.letter) || lv.reftype >= 2) {
    v.type = lv.letter;
    v.obj.i = address;
    v.obj.reftype.reftype = lv.reftype == 0 ? 2 : lv.reftype + 1;
  } else {
    v.type = G__upperletter(lv.letter);
    v.obj.i = address;
    v.obj.reftype.reftype = 0;
  }
  return v;
}

int G__classassign(long address, int tagnum, const G__value& value) {
  if (tagnum >= 0 && G__classes.type[tagnum] != 'e') return G__assignobject(address, tagnum, value);
  if (value.type != 'u' || value.tagnum != tagnum || value.obj.i == 0) {
    G__assignerror(tagnum >= 0 && G__classes.name[tagnum] ? G__classes.name[tagnum] : "?", &value);
    return 0;
  }
  if (value.obj.i != address && (!G__checkaccess(value.obj.i, G__classes.size[tagnum], G__READACCESS) ||
                                 !G__checkaccess(address, G__classes.size[tagnum], G__WRITEACCESS)))
    return 0;
  if (value.obj.i != address)
    std::memmove(reinterpret_cast<void*>(address), reinterpret_cast<const void*>(value.obj.i),
                 static_cast<size_t>(G__classes.size[tagnum]));
  return 1;
}

G__value G__storelvalue(const G__lvalue& lv, G__value value, int declaring) {
  if (!lv.dims.empty()) {
    G__fprinterr(G__errstream, "Erreur: Impossible d'affecter au tableau %s", lv.name.c_str());
    G__genericerror(nullptr);
    return G__nullvalue;
  }
  if (!declaring && !G__bindingparams) {
    const bool pointer = isPointerElement(lv);
    if ((pointer && (lv.isconst & 4)) || (!pointer && (lv.isconst & 1))) {
      G__reinitwarning(lv.name.c_str(), "const ignorée");
      return value;
    }
  }
  if (lv.address == 0) {
    G__referenceerror(lv.name.c_str());
    return G__nullvalue;
  }
  if (value.type == 0) return G__nullvalue;
  if (lv.viapointer && G__securityrefuses(0x80000)) return G__nullvalue;
  if ((G__securitymask & 0x8) && !G__bindingparams && otherPointerType(lv, value) && G__reportsecurityviolation(0x8))
    return G__nullvalue;
  if (lv.viapointer && !checkThrough(lv, G__WRITEACCESS)) return G__nullvalue;
  if (value.type == 'u' && lv.letter != 'u' && value.tagnum >= 0 && G__classes.type[value.tagnum] != 'e') {
    // An object stored into another type: its conversion operator.
    value = G__convertobject(value, lv.letter, lv.reftype, lv.tagnum);
    if (value.type == 0) return G__nullvalue;
  }
  if (lv.bitwidth) {
    const int unit = G__elementsize(lv.letter, 0, -1, -1);
    unsigned long word = 0;
    std::memcpy(&word, reinterpret_cast<const void*>(lv.address), static_cast<size_t>(unit));
    const unsigned long mask = (lv.bitwidth >= 64 ? ~0UL : ((1UL << lv.bitwidth) - 1)) << lv.bitoffset;
    unsigned long bits = static_cast<unsigned long>(G__int(value));
    if (lv.letter == 'g') bits = G__isfloatingvalue(value) ? (value.obj.d != 0) : (G__int(value) != 0);
    word = (word & ~mask) | ((bits << lv.bitoffset) & mask);
    std::memcpy(reinterpret_cast<void*>(lv.address), &word, static_cast<size_t>(unit));
    return G__readlvalue(lv);
  }
  if (lv.letter == 'u') {
    if (!G__classassign(lv.address, lv.tagnum, value)) return G__nullvalue;
    return G__readlvalue(lv);
  }
  if (lv.letter == 'U' && value.type == 'U' && value.tagnum != lv.tagnum && lv.reftype == 0 && value.obj.i) {
    const long offset = G__baseoffset(value.tagnum, lv.tagnum, nullptr, false, value.obj.i);
    if (offset > 0) value.obj.i += offset;  // a pointer to a base part
  }
  if (G__isfloatingvalue(value) && (G__isupperletter(lv.letter) || lv.reftype >= 2)) {
    G__assignerror(lv.name.c_str(), &value);
    return G__nullvalue;
  }
  switch (lv.letter) {
    case 'p': case 'x': G__writestorage('l', 0, lv.address, value); break;
    case 'P': case 'X': G__writestorage('d', 0, lv.address, value); break;
    case 'T': G__writestorage('C', 0, lv.address, value); break;
    default: G__writestorage(lv.letter, lv.reftype, lv.address, value); break;
  }
  return G__readlvalue(lv);
}

long G__sizeoflvalue(const G__lvalue& lv) {
  long n = 1;
  for (size_t k = 0; k < lv.dims.size(); ++k) {
    if (lv.dims[k] < 0) return static_cast<long>(sizeof(void*));
    n *= lv.dims[k];
  }
  return n * G__elementsize(lv.letter, lv.reftype, lv.tagnum, lv.typenum);
}

G__value G__getmemberofvalue(G__value object, const char* membertext, int arrow, int* found) {
  *found = 1;
  G__lvalue lv;
  lv.name = membertext;
  lv.tagnum = object.tagnum;
  lv.isconst = object.isconst & 1;
  if (arrow) {
    if (object.type != 'U' || object.obj.reftype.reftype != 0 || object.obj.i == 0) {
      G__referenceerror(membertext);
      return G__nullvalue;
    }
    lv.address = object.obj.i;
    lv.viapointer = object.obj.i;
  } else {
    if (object.type != 'u' || object.obj.i == 0) {
      G__fprinterr(G__errstream, "Erreur: '.' sur une valeur qui n'est pas une structure (%s)", membertext);
      G__genericerror(nullptr);
      return G__nullvalue;
    }
    lv.address = object.obj.i;
    lv.viapointer = object.obj.i;
  }
  lv.letter = 'u';
  std::string text = std::string(".") + membertext;
  int groups = 0;
  if (applyMembers(text.c_str(), 0, &lv, 0, &groups) < 0) return G__nullvalue;
  return G__readlvalue(lv);
}
