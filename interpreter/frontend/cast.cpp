// Casts by type name.
#include "frontend/cast.h"

#include <cstring>

#include "exec/objects.h"
#include "exec/security.h"
#include "frontend/expr.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/classes.h"
#include "storage/tables.h"
#include "storage/typedefs.h"

namespace {

struct CastType {
  int letter = 0;   // lower case; 0 unknown
  int tagnum = -1;
  int typenum = -1;
  int pointers = 0; // stars read
  int reference = 0;
  int isconst = 0;
};

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool dropWord(std::string& t, const char* word) {
  const size_t n = std::strlen(word);
  if (t.compare(0, n, word) == 0 && (t.size() == n || t[n] == ' ')) {
    t = trimmed(t.substr(n));
    return true;
  }
  return false;
}

CastType readType(std::string t) {
  CastType c;
  t = trimmed(t);
  for (bool again = true; again;) {
    again = dropWord(t, "volatile") || dropWord(t, "mutable") || dropWord(t, "typename");
    if (dropWord(t, "const")) {
      c.isconst = 1;
      again = true;
    }
  }
  // Marks at the end (and a "const" between them).
  for (;;) {
    t = trimmed(t);
    if (!t.empty() && t.back() == '&') {
      c.reference = 1;
      t.pop_back();
    } else if (!t.empty() && t.back() == '*') {
      ++c.pointers;
      t.pop_back();
    } else if (t.size() > 6 && t.compare(t.size() - 5, 5, "const") == 0 &&
               std::strchr(" \t*", t[t.size() - 6])) {
      // "T *const *": a const pointer among the pointer marks.
      c.isconst = 1;
      t.erase(t.size() - 5);
    } else {
      break;
    }
  }
  if (t.find("(*)") != std::string::npos) {
    c.letter = 'q';  // a pointer to a function: a void pointer
    c.pointers = c.pointers ? c.pointers : 1;
    return c;
  }
  // Fundamental words, with or without blanks between them.
  std::string compact;
  for (char ch : t)
    if (ch != ' ' && ch != '\t') compact.push_back(ch);
  static const struct {
    const char* text;
    int letter;
  } words[] = {{"int", 'i'}, {"signedint", 'i'}, {"signed", 'i'}, {"char", 'c'}, {"signedchar", 'c'},
               {"long", 'l'}, {"longint", 'l'}, {"longlong", 'l'}, {"signedlong", 'l'}, {"FILE", 'e'},
               {"void", 'y'}, {"bool", 'g'}, {"short", 's'}, {"shortint", 's'}, {"signedshort", 's'},
               {"float", 'f'}, {"double", 'd'}, {"longdouble", 'n'}, {"unsigned", 'h'}, {"unsignedint", 'h'},
               {"unsignedchar", 'b'}, {"unsignedlong", 'k'}, {"unsignedlongint", 'k'},
               {"unsignedlonglong", 'k'}, {"unsignedshort", 'r'}, {"unsignedshortint", 'r'}};
  for (const auto& w : words)
    if (compact == w.text) {
      c.letter = w.letter;
      if (compact == "longlong" || compact == "unsignedlonglong") c.typenum = G__longlongtypedef(w.letter);
      if (compact == "signedchar") c.typenum = G__signedchartypedef();
      return c;
    }
  const size_t blank = t.find(' ');
  if (blank != std::string::npos) {
    const std::string kind = t.substr(0, blank), name = trimmed(t.substr(blank + 1));
    if (kind == "struct" || kind == "class" || kind == "union" || kind == "enum") {
      c.tagnum = G__lookuptagname(name.c_str(), 1);
      if (c.tagnum >= 0) c.letter = kind == "enum" ? 'i' : 'u';
      return c;
    }
  }
  const int typenum = G__search_typename_exact(t.c_str(), -1);
  if (typenum >= 0) {
    c.typenum = typenum;
    c.tagnum = G__typedefs.tagnum[typenum];
    int letter = G__typedefs.type[typenum];
    int level = G__typedefs.reftype[typenum];
    if (G__isupperletter(letter)) {
      c.pointers += level >= 2 ? level : 1;
      letter = G__lowerletter(letter);
    }
    if (c.tagnum >= 0 && c.tagnum < G__classes.alltag && G__classes.type[c.tagnum] == 'e') letter = 'i';
    c.letter = letter;
    return c;
  }
  const int tag = G__lookuptagname(t.c_str(), 1);
  if (tag >= 0) {
    c.tagnum = tag;
    c.letter = G__classes.type[tag] == 'e' ? 'i' : 'u';
  }
  return c;
}

// How far an address of a class from object moves to reach the same object as a class to:
// forward to a base part, or back from a base part to the whole object; 0 for the same or
// unrelated classes.
long partShift(int from, int to, long address) {
  if (!address || from < 0 || to < 0 || from == to) return 0;
  const long up = G__baseoffset(from, to, nullptr, false, address);
  if (up >= 0) return up;
  const long down = G__baseoffset(to, from);
  return down > 0 ? -down : 0;
}

}  // namespace

int G__iscasttypename(const std::string& typetext) { return readType(typetext).letter ? 1 : 0; }

bool G__castrefused(bool pointer) {
  if (G__inoperatorcall || G__compiledobject) return false;
  if (G__castnocheck) {
    G__castnocheck = 0;
    return false;
  }
  if ((G__securitymask & 0x1000) && G__reportsecurityviolation(0x1000)) return true;
  return pointer && (G__securitymask & 0x20) && G__reportsecurityviolation(0x20);
}

G__value G__castbytypename(std::string typetext, G__value v) {
  CastType c = readType(typetext);
  if (!c.letter) c.letter = 'y', c.pointers = c.pointers ? c.pointers : 1;  // unknown: void*
  if (G__castrefused(c.pointers != 0)) return G__nullvalue;
  G__value r;
  if (c.pointers) {
    r = G__nullvalue;
    r.type = G__upperletter(c.letter);
    r.obj.i = G__intof(v);
    r.obj.reftype.reftype = c.pointers >= 2 ? c.pointers : 0;
    r.ref = r.type == v.type ? v.ref : 0;
    if (c.pointers == 1 && c.letter == 'u' && v.type == 'U' && v.obj.reftype.reftype == 0)
      r.obj.i += partShift(v.tagnum, c.tagnum, v.obj.i);
  } else if (c.letter == 'u') {
    // A class object keeps its storage; its value is its address. A reference to a base
    // part, or from a base part back to the whole object, moves to that part.
    r = v;
    r.type = 'u';
    r.obj.reftype.reftype = 0;
    if (c.reference && v.type == 'u') {
      const long shift = partShift(v.tagnum, c.tagnum, v.obj.i);
      r.obj.i += shift;
      if (r.ref) r.ref += shift;
    }
  } else if (c.letter == 'y') {
    r = G__makeint('y', 0);
  } else {
    if (v.type == 'u' && v.tagnum >= 0 && v.obj.i && G__classes.type[v.tagnum] != 'e' &&
        G__classes.type[v.tagnum] != 'n') {
      // A class object: through its conversion operator.
      v = G__convertobject(v, c.letter, 0, -1);
      if (v.type == 0) return v;
    }
    r = G__convertvaluetype(v, c.letter, 0);
    if (c.reference) r.ref = v.ref;
  }
  r.tagnum = c.tagnum;
  r.typenum = c.typenum;
  r.isconst = static_cast<char>(c.isconst);
  return r;
}

namespace {

// Where the part of class target lies in the whole object that holds the part of class
// from at address: its address, or 0 when the whole object has no such public part.
// Found is false when the object's whole class is not known (no hidden word).
long partOfWholeObject(int from, long address, int target, bool* found) {
  int whole = -1;
  long top = 0;
  *found = G__wholeobject(from, address, &whole, &top);
  if (!*found) return 0;
  if (target < 0) return top;  // dynamic_cast<void*>
  if (whole == target) return top;
  const long offset = G__baseoffset(whole, target, nullptr, true, top);
  return offset >= 0 ? top + offset : 0;
}

// A failed cast to a reference throws bad_cast: an object of that class when the script
// knows it (from <typeinfo>), else its name as a text.
G__value throwBadCast() {
  int tag = G__lookuptagname("std::bad_cast", 2);
  if (tag < 0) tag = G__lookuptagname("bad_cast", 2);
  G__value thrown = G__nullvalue;
  if (tag >= 0 && G__classes.type[tag] == 'c') thrown = G__getexpr((G__fulltagname(tag, 1) + "()").c_str());
  if (thrown.type != 'u') thrown = G__makeint('C', reinterpret_cast<long>("std::bad_cast"));
  G__throwvalue(thrown);
  return G__nullvalue;
}

}  // namespace

G__value G__dynamiccast(std::string typetext, G__value v) {
  const CastType c = readType(typetext);
  const bool topointer = c.pointers == 1 && !c.reference && (c.letter == 'u' || c.letter == 'y') &&
                         v.type == 'U' && v.obj.reftype.reftype == 0;
  const bool toreference = c.pointers == 0 && c.reference && c.letter == 'u' && v.type == 'u';
  const int from = v.tagnum;
  const int target = c.letter == 'u' ? c.tagnum : -1;
  if ((!topointer && !toreference) || from < 0 || from >= G__classes.alltag || G__classes.voffset[from] < 0 ||
      (c.letter == 'u' && target < 0))
    return G__castbytypename(typetext, v);  // not polymorphic: the static conversion
  if (topointer && !v.obj.i) return G__castbytypename(typetext, v);  // a null pointer stays null
  bool found = false;
  const long address = partOfWholeObject(from, v.obj.i, target, &found);
  if (!found) return G__castbytypename(typetext, v);
  if (toreference) {
    if (!address) return throwBadCast();
    G__value r = v;
    r.tagnum = target;
    r.typenum = c.typenum;
    r.obj.i = r.ref = address;
    r.isconst = static_cast<char>(c.isconst);
    return r;
  }
  G__value r = G__nullvalue;
  r.type = G__upperletter(c.letter);
  r.obj.i = address;
  r.tagnum = target;
  r.typenum = c.typenum;
  r.isconst = static_cast<char>(c.isconst);
  return r;
}
