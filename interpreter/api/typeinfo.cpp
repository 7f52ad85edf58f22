// Type reflection: G__TypeInfo (one complete type) and G__TypedefInfo (the typedef table).
#include <cstdlib>
#include <cstring>

#include "api/Api.h"
#include "api/reflect_util.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/comments.h"
#include "storage/typedefs.h"

namespace {

// The number alone does not prove that the entry is still the typedef it was taken for, so the
// serial noted at that time must match the table's current one. Serial 0 stands for no typedef.
bool liveTypedef(int typenum, unsigned long serial) {
  return typenum >= 0 && typenum < G__typedefs.alltype && serial != 0 && G__typeserial[typenum] == serial;
}

unsigned long typedefSerial(int typenum) {
  // An out-of-range number, such as the -1 of a type without typedef, gives 0, which liveTypedef
  // refuses.
  return typenum >= 0 && typenum < G__typedefs.alltype ? G__typeserial[typenum] : 0;
}

// These classes stand for the long types; Property uses this test to report them as fundamental
// instead of as classes.
bool isLongClass(const char* name) {
  return name && (std::strcmp(name, "G__longlong") == 0 || std::strcmp(name, "G__ulonglong") == 0 ||
                  std::strcmp(name, "G__longdouble") == 0);
}

}  // namespace

void G__TypeInfo::SetType(int typein, int tagin, int typenumin, int reftypein, int isconstin) {
  SetTag(tagin);
  type = typein;
  typenum = typenumin;
  // Number and serial must be set together: a typenum changed without its serial may no longer
  // pass LiveTypenum.
  typeserial = typedefSerial(typenumin);
  reftype = reftypein;
  isconst = isconstin;
}

int G__TypeInfo::LiveTypenum() const { return liveTypedef(typenum, typeserial) ? typenum : -1; }

void G__TypeInfo::Init(const char* typenamein) {
  // The parser works with this global letter, so it is saved and put back to keep a lookup by name
  // from disturbing the caller's state.
  const char saved = G__curtypeletter;
  G__value v = G__parsetypename(typenamein ? typenamein : "", 1);
  G__curtypeletter = saved;
  // The parser gives the const mark in the value word.
  SetType(v.type, v.type ? v.tagnum : -1, v.type ? v.typenum : -1, v.type ? v.obj.reftype.reftype : 0,
          v.type && v.obj.i ? 1 : 0);
}

int G__TypeInfo::operator==(const G__TypeInfo& a) const {
  // Constness is left out, so "const int" equals "int". The typedef number counts, so a typedef
  // and the type it names differ.
  return type == a.type && tagnum == a.tagnum && typenum == a.typenum && reftype == a.reftype;
}
int G__TypeInfo::operator!=(const G__TypeInfo& a) const { return !(*this == a); }

namespace {
char namebuffer[G__ONELINE];  // shared by Name and TrueName
}

namespace {

// Pointer levels of a type letter and reference kind (a reference adds none).
int pointerLevels(int letter, int ref) {
  // A lower-case letter is no pointer, and upper-case 'P' and 'T' are excluded. Otherwise a
  // reference kind from 2 to 10 is the number of levels, and any other kind means one: 'U' with 2
  // gives two, 'U' with 1 gives one.
  if (!G__isupperletter(letter) || letter == 'P' || letter == 'T') return 0;
  return ref >= 2 && ref <= 10 ? ref : 1;
}

}  // namespace

const char* G__TypeInfo::Name() {
  const int tag = G__ClassInfo::IsValid() ? static_cast<int>(tagnum) : -1;
  if (!type && tag < 0) return G__reflect_keep(namebuffer, sizeof namebuffer, "");
  const int td = LiveTypenum();
  int letter = static_cast<int>(type), ref = static_cast<int>(reftype);
  if (td >= 0) {
    // The typedef's name already holds its own pointer levels: only those added on top of
    // it are written after the name ("AP" for a typedef of "A*", "AP*" for a pointer to it).
    const int extra = pointerLevels(letter, ref) - pointerLevels(G__typedefs.type[td], G__typedefs.reftype[td]);
    // If the type has fewer levels than its typedef, or another base letter, the subtraction makes
    // no sense and letter and ref stay as they are.
    if (extra >= 0 && G__lowerletter(letter) == G__lowerletter(G__typedefs.type[td])) {
      const bool reference = ref == 1;
      letter = extra > 0 ? G__upperletter(letter) : G__lowerletter(letter);
      // For a typedef of "A*" and a type 'U' with kind 3, extra is 3 - 1 = 2, so two stars follow
      // the name. With extra 1 the upper-case letter alone gives the star and ref becomes 0. A
      // reference has at most one level, so its mark is not lost to the first case.
      ref = extra >= 2 ? extra : (reference ? 1 : 0);
    }
  }
  return G__reflect_keep(namebuffer, sizeof namebuffer, G__type2string(letter, tag, td, ref, isconst));
}

const char* G__TypeInfo::TrueName() {
  const int tag = G__ClassInfo::IsValid() ? static_cast<int>(tagnum) : -1;
  if (!type && tag < 0) return G__reflect_keep(namebuffer, sizeof namebuffer, "");
  // Passing -1 as the typedef number makes the text come from the underlying type, with all its
  // pointer levels.
  return G__reflect_keep(namebuffer, sizeof namebuffer, G__type2string(type, tag, -1, reftype, isconst));
}

int G__TypeInfo::Size() {
  if (!IsValid()) return -1;
  const int tag = G__ClassInfo::IsValid() ? static_cast<int>(tagnum) : -1;
  // Only a class object held by value takes its size from the class table; pointers, references
  // and fundamental types go through G__elementsize.
  if (tag >= 0 && type == 'u' && reftype == 0) return G__classes.size[tag];
  return G__elementsize(type, reftype, tag, LiveTypenum());
}

long G__TypeInfo::Property() {
  // long long, unsigned long long and signed char are typedefs inside only: to scripts they are
  // fundamental types of their own.
  const int td = LiveTypenum();
  // The space in the name tells the built-in ones apart, since a typedef name declared in a script
  // is a single identifier.
  const bool own = td != -1 && G__integerkind(td) && std::strchr(G__typedefs.name[td], ' ');
  long word = td != -1 && !own ? G__BIT_ISTYPEDEF : 0;
  if (tagnum == -1) {
    word |= G__BIT_ISFUNDAMENTAL;
  } else if (G__ClassInfo::IsValid() && isLongClass(G__classes.name[tagnum])) {
    word |= G__BIT_ISFUNDAMENTAL;
    const int t = LiveTypenum();
    // Only the built-in spellings lose the typedef bit; a script's own typedef of such a type, say
    // "LL", stays both typedef and fundamental.
    if (t != -1) {
      const char* n = G__typedefs.name[t];
      if (n && (std::strcmp(n, "long long") == 0 || std::strcmp(n, "unsigned long long") == 0 ||
                std::strcmp(n, "long double") == 0))
        word &= ~static_cast<long>(G__BIT_ISTYPEDEF);
    }
  } else if (G__ClassInfo::IsValid()) {
    word |= G__ClassInfo::Property();
  }
  if (G__isupperletter(type)) word |= G__BIT_ISPOINTER;
  if (reftype == 1) word |= G__BIT_ISREFERENCE;
  // isconst is a set of bits: 1 marks the type itself constant, 4 the pointer, and both can be set
  // at once.
  if (isconst & 1) word |= G__BIT_ISCONSTANT;
  if (isconst & 4) word |= G__BIT_ISPCONSTANT;
  return word;
}

int G__TypeInfo::IsValid() { return G__ClassInfo::IsValid() || type != 0 ? 1 : 0; }

void* G__TypeInfo::New() {
  if (G__ClassInfo::IsValid()) return G__ClassInfo::New();
  const int size = Size();
  // An invalid type has size -1, so it yields null here instead of reaching the allocator.
  if (size <= 0) return nullptr;
  return reinterpret_cast<void*>(G__allocblock(size, G__BLOCK_NEW));
}

// ---- G__TypedefInfo -----------------------------------------------------------------

void G__TypedefInfo::Init() { SetType(0, -1, -1, 0, 0); }

void G__TypedefInfo::Init(const char* typenamein) {
  const char saved = G__curtypeletter;
  const int n = typenamein ? G__search_typename_exact(typenamein, -1) : -1;
  G__curtypeletter = saved;
  Init(n);
}

void G__TypedefInfo::Init(int typenumin) {
  // An out-of-range number empties the object and sets typenum to -1. After Next has run off the
  // end and returned 0, a further Next therefore starts again at typedef 0.
  if (typenumin < 0 || typenumin >= G__typedefs.alltype) {
    Init();
    return;
  }
  SetType(G__typedefs.type[typenumin], G__typedefs.tagnum[typenumin], typenumin, G__typedefs.reftype[typenumin], 0);
}

// Stricter than the test in G__TypeInfo: a known type is not enough, the typedef entry itself must
// still be live.
int G__TypedefInfo::IsValid() { return LiveTypenum() != -1 ? 1 : 0; }

void G__TypedefInfo::SetGlobalcomp(int globalcomp) {
  if (IsValid()) G__typedefs.globalcomp[typenum] = static_cast<char>(globalcomp);
}

int G__TypedefInfo::SetFilePos(const char* fname) {
  const G__dictposition* pos = G__reflect_filestartposition(fname);
  if (!pos) return 0;
  // Positioned just before the file's first typedef (which may not exist yet).
  Init(pos->typedefcount - 1);
  // Init has reset typenum to -1 if the position lies outside the table, so it is put back for
  // Next to add 1 to. With a count of 5 and only 3 typedefs present, typenum becomes 4: invalid
  // now, but Next looks at entry 5.
  if (pos->typedefcount - 1 < 0 || pos->typedefcount - 1 >= G__typedefs.alltype) typenum = pos->typedefcount - 1;
  return 1;
}

int G__TypedefInfo::Next() {
  Init(typenum + 1);
  return IsValid();
}

const char* G__TypedefInfo::Title() {
  static char buffer[G__INFO_TITLELEN];
  buffer[0] = 0;
  if (!IsValid()) return nullptr;
  char text[G__COMMENTROOM];
  // The local text ends with this call, so the result is kept in the static buffer, which the next
  // Title call on any object overwrites.
  return G__reflect_keep(buffer, sizeof buffer, G__gettypedefcomment(text, &G__typedefs.comment[typenum], typenum));
}

G__ClassInfo G__TypedefInfo::EnclosingClassOfTypedef() {
  G__ClassInfo r;
  // A typedef outside any class has a negative parent and, like an invalid one, yields the
  // default-constructed class info.
  if (IsValid() && G__typedefs.parent[typenum] >= 0) r.Init(static_cast<int>(G__typedefs.parent[typenum]));
  return r;
}

const char* G__TypedefInfo::FileName() {
  if (!IsValid()) return nullptr;
  const char* name = G__reflect_filename(G__typedefs.filenum[typenum]);
  // Null is returned only for an invalid typedef; a live one without a source file name gets this
  // text instead.
  return name ? name : "(compiled)";
}

int G__TypedefInfo::LineNumber() { return IsValid() ? G__typedefs.line[typenum] : -1; }
