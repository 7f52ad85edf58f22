// Class reflection: G__ClassInfo over the class table and G__BaseClassInfo over one
// class's base list.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "api/Api.h"
#include "api/reflect_util.h"
#include "exec/objects.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/comments.h"

namespace {

// Bookkeeping a host framework keeps per class (the class table's extra slot).
struct G__classextrainfo {
  std::string deffile;  // owned copies: a caller's buffer may not outlive the class
  // Keeps a null file name apart from an empty one: deffile stores both as an empty string, and
  // DefFile returns null only while this flag is false.
  bool hasdeffile = false;
  int defline = 0;
  std::string impfile;
  bool hasimpfile = false;
  int impline = 0;
  int version = 0;
  // The instance counters belong to the class's record, so all G__ClassInfo objects that designate
  // the class read and change the same numbers.
  int instancecount = 0;
  int heapinstancecount = 0;
  // Looked up once, when the record is created; HasDefaultConstructor answers from it without a
  // new search.
  G__InterfaceMethod defaultconstructor = nullptr;
};

// Does no range or null check: callers test IsValid and then run CheckValidExtraInfo, which
// guarantees that the slot is filled.
G__classextrainfo* extraOf(long tagnum) {
  return static_cast<G__classextrainfo*>(G__classes.extrainfo[tagnum]);
}

// The constructor and destructor bits a class takes over from a base or member.
void inheritSpecials(long* word, long b) {
  // An explicit constructor in the word blocks the inherited bits, so the class's own functions
  // must be scanned before this is called. Otherwise a base or member with a constructor means
  // that one has to be generated, and it takes no arguments.
  if (!(*word & G__CLS_HASEXPLICITCTOR) && (b & G__CLS_HASCTOR)) *word |= G__CLS_HASIMPLICITCTOR | G__CLS_HASDEFAULTCTOR;
  if (!(*word & G__CLS_HASEXPLICITDTOR) && (b & G__CLS_HASDTOR)) *word |= G__CLS_HASIMPLICITDTOR;
}

}  // namespace

// The class table owns the record, and this is where it is deleted. Clearing the slot makes a
// second call harmless and lets CheckValidExtraInfo build a new record if the number is used
// again.
void G__freeclassextrainfo(int tagnum) {
  if (tagnum < 0 || tagnum >= G__MAXSTRUCT) return;
  delete static_cast<G__classextrainfo*>(G__classes.extrainfo[tagnum]);
  G__classes.extrainfo[tagnum] = nullptr;
}

G__ClassInfo::~G__ClassInfo() = default;

// Every change of tag goes through here. The serial is taken together with the tag so that IsValid
// can later tell whether the number still designates the same class, and the cached property word
// is dropped because it described the previous one.
void G__ClassInfo::SetTag(long tag) {
  tagnum = tag;
  tagserial = G__reflect_serialof(tag);
  propertycache = 0;
}

void G__ClassInfo::Init() { SetTag(-1); }

// A null or empty name gives tag -1, which GetMethod and GetDataMember take as the global scope.
void G__ClassInfo::Init(const char* classname) {
  SetTag(classname && *classname ? G__lookuptagname(classname, 1) : -1);
}

void G__ClassInfo::Init(int tagnumin) { SetTag(tagnumin); }

// Compares tag numbers only; serials play no part, and two objects that both hold -1 are equal.
int G__ClassInfo::operator==(const G__ClassInfo& a) const { return tagnum == a.tagnum; }
int G__ClassInfo::operator!=(const G__ClassInfo& a) const { return tagnum != a.tagnum; }

int G__ClassInfo::IsValid() { return G__reflect_livetag(tagnum, tagserial) ? 1 : 0; }

const char* G__ClassInfo::Name() { return IsValid() ? G__classes.name[tagnum] : nullptr; }

// The text lives in one static buffer shared by all objects, so a caller must copy it before the
// next call.
const char* G__ClassInfo::Fullname() {
  static char buffer[G__ONELINE];
  if (!IsValid()) return nullptr;
  return G__reflect_keep(buffer, sizeof buffer, G__fulltagname(tagnum, 1));
}

const char* G__ClassInfo::Title() {
  static char buffer[G__INFO_TITLELEN];
  buffer[0] = 0;
  if (!IsValid()) return nullptr;
  char text[G__COMMENTROOM];
  return G__reflect_keep(buffer, sizeof buffer,
                         G__getcommenttext(text, &G__classes.comment[tagnum], static_cast<int>(tagnum)));
}

int G__ClassInfo::Size() { return IsValid() ? G__classes.size[tagnum] : -1; }

long G__ClassInfo::Property() {
  // A word of 0 doubles as "not computed yet", so such a result is worked out again on each call.
  // SetTag resets the cache.
  if (propertycache) return propertycache;
  if (!IsValid()) return 0;
  long word = G__reflect_kindbit(G__classes.type[tagnum]);
  if (G__classes.istypedefed[tagnum]) word |= G__BIT_ISTYPEDEF;
  if (G__classes.isabstract[tagnum]) word |= G__BIT_ISABSTRACT;
  if (G__classes.iscompiled[tagnum] == -2) word |= G__BIT_ISCCOMPILED;
  if (G__classes.iscompiled[tagnum] == -1) word |= G__BIT_ISCPPCOMPILED;
  propertycache = word;
  return word;
}

int G__ClassInfo::NDataMembers() {
  if (!IsValid()) return -1;
  // The setup comes before the walk because the table it prepares is read right after it. The sum
  // then runs over the chained blocks of this class alone, so members of bases are not counted.
  G__reflect_runmemvarsetup(tagnum);
  int n = 0;
  for (G__vartable* v = G__classes.memvar[tagnum]; v; v = v->next) n += v->count;
  return n;
}

int G__ClassInfo::NMethods() {
  if (!IsValid()) return -1;
  G__reflect_runmemfuncsetup(tagnum);
  int n = 0;
  for (G__functable* f = G__classes.memfunc[tagnum]; f; f = f->next) n += f->funccount;
  return n;
}

long G__ClassInfo::IsBase(const char* classname) {
  G__ClassInfo base(classname);
  return IsBase(base);
}

// Returns the access bit of the base combined with its inheritance bits, or 0 when the class is
// not in the list. In the list's property field, 1 marks a direct base and 2 a virtual one, so a
// value of 3 sets both bits. The first matching entry decides.
long G__ClassInfo::IsBase(G__ClassInfo& a) {
  if (!IsValid() || !a.IsValid()) return 0;
  const G__baseclasstable* list = G__classes.baseclass[tagnum];
  if (!list) return 0;
  for (int i = 0; i < list->count; ++i) {
    if (list->basetagnum[i] != a.tagnum) continue;
    long word = G__reflect_accessbit(list->baseaccess[i]);
    if (list->property[i] & 1) word |= G__BIT_ISDIRECTINHERIT;
    if (list->property[i] & 2) word |= G__BIT_ISVIRTUALBASE;
    return word;
  }
  return 0;
}

// The parent may be a namespace as well as a class. With no parent, the result does not designate
// a class.
G__ClassInfo G__ClassInfo::EnclosingClass() {
  G__ClassInfo r;
  if (IsValid()) r.Init(static_cast<int>(G__classes.parent[tagnum]));
  return r;
}

G__ClassInfo G__ClassInfo::EnclosingSpace() {
  G__ClassInfo r;
  if (!IsValid()) return r;
  // Climbs from the immediate parent, passing over enclosing classes until a namespace turns up:
  // for a class nested in B, itself inside namespace N, the answer is N. The class itself is not
  // considered, even if it is a namespace.
  for (int t = G__classes.parent[tagnum]; t >= 0 && t < G__classes.alltag; t = G__classes.parent[t])
    if (G__classes.type[t] == 'n') {
      r.Init(t);
      break;
    }
  return r;
}

void G__ClassInfo::SetGlobalcomp(int globalcomp) {
  if (IsValid()) G__classes.globalcomp[tagnum] = static_cast<signed char>(globalcomp);
}

void G__ClassInfo::SetProtectedAccess(int protectedaccess) {
  if (IsValid()) G__classes.protectedaccess[tagnum] = static_cast<char>(protectedaccess);
}

int G__ClassInfo::IsLoaded() {
  if (!IsValid()) return 0;
  // An interpreted class with file number -1 is known by name but has no source file recorded, so
  // it counts as not loaded.
  return G__classes.iscompiled[tagnum] != 0 || G__classes.filenum[tagnum] != -1 ? 1 : 0;
}

int G__ClassInfo::SetFilePos(const char* fname) {
  const G__dictposition* pos = G__reflect_filestartposition(fname);
  if (!pos) return 0;
  // Stops one tag short, since Next advances before it looks: with a tagcount of 40 the tag
  // becomes 39 and the first Next lands on 40. An unknown file leaves the object as it was.
  SetTag(pos->tagcount - 1);
  return 1;
}

// Starting from tag -1, the first call reaches tag 0. The object moves on even when the result is
// 0.
int G__ClassInfo::Next() {
  SetTag(tagnum + 1);
  return IsValid();
}

int G__ClassInfo::Linkage() {
  return tagnum >= 0 && tagnum < G__classes.alltag ? G__classes.globalcomp[tagnum] : 0;
}

// The codes are those Property tests: -2 for C and -1 for C++ dictionaries, 0 for interpreted
// classes, which have a real file name.
const char* G__ClassInfo::FileName() {
  if (!IsValid()) return nullptr;
  switch (G__classes.iscompiled[tagnum]) {
    case -2: return "(C compilé)";
    case -1: return "(C++ compilé)";
    case 0: {
      const char* name = G__reflect_filename(G__classes.filenum[tagnum]);
      return name ? name : "(inconnu)";
    }
    default: return nullptr;
  }
}

// Compiled classes answer 0, which keeps them apart from -1, the answer for an invalid object or
// an interpreted class without a file.
int G__ClassInfo::LineNumber() {
  if (!IsValid()) return -1;
  switch (G__classes.iscompiled[tagnum]) {
    case -2:
    case -1: return 0;
    case 0: return G__classes.filenum[tagnum] != -1 ? G__classes.line[tagnum] : -1;
    default: return -1;
  }
}

int G__ClassInfo::IsTmplt() { return IsValid() && std::strchr(G__classes.name[tagnum], '<') ? 1 : 0; }

const char* G__ClassInfo::TmpltName() {
  static char buffer[G__ONELINE];
  if (!IsValid()) return nullptr;
  std::string name = G__classes.name[tagnum];
  // Without a '<', find gives npos and substr keeps the whole name, so a class that is no template
  // returns its plain name.
  return G__reflect_keep(buffer, sizeof buffer, name.substr(0, name.find('<')));
}

const char* G__ClassInfo::TmpltArg() {
  static char buffer[G__ONELINE];
  if (!IsValid()) return nullptr;
  std::string name = G__classes.name[tagnum];
  const size_t open = name.find('<');
  if (open == std::string::npos) return nullptr;
  std::string arg = name.substr(open + 1);
  // The last '>' is the closing one, so nested arguments survive: "map<int,vector<int> >" is cut
  // to "int,vector<int> " and, once the trailing space is trimmed, gives "int,vector<int>".
  const size_t close = arg.rfind('>');
  if (close != std::string::npos) {
    arg.erase(close);
    while (!arg.empty() && std::isspace(static_cast<unsigned char>(arg.back()))) arg.pop_back();
  }
  return G__reflect_keep(buffer, sizeof buffer, arg);
}

// Creates the record on first use, from getters as well as setters. It indexes the table directly,
// so the caller must have checked IsValid.
void G__ClassInfo::CheckValidExtraInfo() {
  if (G__classes.extrainfo[tagnum]) return;
  auto record = std::make_unique<G__classextrainfo>();
  long offset = 0;
  record->defaultconstructor = GetInterfaceMethod(G__classes.name[tagnum], "", &offset);
  // Ownership passes to the class table, and G__freeclassextrainfo releases it. Until then the
  // unique_ptr frees the record if the constructor lookup throws.
  G__classes.extrainfo[tagnum] = record.release();
}

void G__ClassInfo::SetDefFile(char* deffilein) {
  if (!IsValid()) return;
  CheckValidExtraInfo();
  extraOf(tagnum)->hasdeffile = deffilein != nullptr;
  extraOf(tagnum)->deffile = deffilein ? deffilein : "";
}
void G__ClassInfo::SetDefLine(int deflinein) {
  if (!IsValid()) return;
  CheckValidExtraInfo();
  extraOf(tagnum)->defline = deflinein;
}
void G__ClassInfo::SetImpFile(char* impfilein) {
  if (!IsValid()) return;
  CheckValidExtraInfo();
  extraOf(tagnum)->hasimpfile = impfilein != nullptr;
  extraOf(tagnum)->impfile = impfilein ? impfilein : "";
}
void G__ClassInfo::SetImpLine(int implinein) {
  if (!IsValid()) return;
  CheckValidExtraInfo();
  extraOf(tagnum)->impline = implinein;
}
void G__ClassInfo::SetVersion(int versionin) {
  if (!IsValid()) return;
  CheckValidExtraInfo();
  extraOf(tagnum)->version = versionin;
}
// The pointer refers to the record's own string: it stays good until the next SetDefFile on this
// class or until the record is freed.
const char* G__ClassInfo::DefFile() {
  if (!IsValid()) return nullptr;
  CheckValidExtraInfo();
  return extraOf(tagnum)->hasdeffile ? extraOf(tagnum)->deffile.c_str() : nullptr;
}
// A valid class whose line was never set gives 0; only an invalid object gives -1.
int G__ClassInfo::DefLine() {
  if (!IsValid()) return -1;
  CheckValidExtraInfo();
  return extraOf(tagnum)->defline;
}
const char* G__ClassInfo::ImpFile() {
  if (!IsValid()) return nullptr;
  CheckValidExtraInfo();
  return extraOf(tagnum)->hasimpfile ? extraOf(tagnum)->impfile.c_str() : nullptr;
}
int G__ClassInfo::ImpLine() {
  if (!IsValid()) return -1;
  CheckValidExtraInfo();
  return extraOf(tagnum)->impline;
}
int G__ClassInfo::Version() {
  if (!IsValid()) return -1;
  CheckValidExtraInfo();
  return extraOf(tagnum)->version;
}
int G__ClassInfo::InstanceCount() {
  if (!IsValid()) return 0;
  CheckValidExtraInfo();
  return extraOf(tagnum)->instancecount;
}
void G__ClassInfo::ResetInstanceCount() {
  if (!IsValid()) return;
  CheckValidExtraInfo();
  extraOf(tagnum)->instancecount = 0;
}
// The counts change only when the host asks: New does not touch them.
void G__ClassInfo::IncInstanceCount() {
  if (!IsValid()) return;
  CheckValidExtraInfo();
  ++extraOf(tagnum)->instancecount;
}
int G__ClassInfo::HeapInstanceCount() {
  if (!IsValid()) return 0;
  CheckValidExtraInfo();
  return extraOf(tagnum)->heapinstancecount;
}
void G__ClassInfo::IncHeapInstanceCount() {
  if (!IsValid()) return;
  CheckValidExtraInfo();
  ++extraOf(tagnum)->heapinstancecount;
}
void G__ClassInfo::ResetHeapInstanceCount() {
  if (!IsValid()) return;
  CheckValidExtraInfo();
  extraOf(tagnum)->heapinstancecount = 0;
}
int G__ClassInfo::HasDefaultConstructor() {
  if (!IsValid()) return 0;
  CheckValidExtraInfo();
  return extraOf(tagnum)->defaultconstructor ? 1 : 0;
}

int G__ClassInfo::FrameworkFlag() {
  // The cast keeps negative flags negative on platforms where plain char is unsigned.
  return tagnum >= 0 && tagnum < G__classes.alltag ? static_cast<signed char>(G__classes.frameworkflag[tagnum]) : 0;
}

namespace {

// Objects of a class made for a host: compiled classes through their registered default
// constructor, interpreted ones in script-visible storage with their constructor run.
void* newObjects(G__ClassInfo& c, long tagnum, long property, long count, void* arena) {
  if (property & G__BIT_ISCPPCOMPILED) {
    G__InterfaceMethod ctor = nullptr;
    if (c.HasDefaultConstructor()) {
      long offset = 0;
      ctor = c.GetInterfaceMethod(G__classes.name[tagnum], "", &offset);
    }
    // A compiled class can only be built by its own routine, so without a default constructor
    // nothing is made, even when an arena was given.
    if (!ctor) return nullptr;
    G__value result = G__nullvalue;
    G__param args;
    args.paran = 0;
    // The constructor routine takes its placement address from this global, as the constructor
    // template in binder.h does through G__getgvp. It has to be reset after the call, or the next
    // constructor routine would build its object in this arena.
    if (arena) G__gvp = reinterpret_cast<long>(arena);
    if (count > 1 || (!arena && count > 1)) G__aryconstruct = static_cast<int>(count);
    ctor(&result, nullptr, &args, 0);
    G__aryconstruct = 0;
    if (arena) G__gvp = -1;
    return reinterpret_cast<void*>(result.obj.i);
  }
  const long size = G__classes.size[tagnum];
  if (size <= 0) return arena;
  long base = reinterpret_cast<long>(arena);
  // One block holds all the elements, with element k at base + k * size: for a size of 24 and a
  // count of 3 that is 72 bytes, with objects at offsets 0, 24 and 48.
  if (!base) base = G__allocblock(size * count, G__BLOCK_NEW);
  if (!base) return nullptr;
  // A C structure has no constructor to run, so its storage is handed over as it is.
  if (property & G__BIT_ISCCOMPILED) return reinterpret_cast<void*>(base);
  for (long k = 0; k < count; ++k) {
    // Each element gets a fresh, empty argument list, so nothing a constructor call leaves in it
    // reaches the next element.
    auto args = std::make_unique<G__param>();
    args->paran = 0;
    if (!G__constructobject(static_cast<int>(tagnum), base + k * size, args.get())) break;
  }
  return reinterpret_cast<void*>(base);
}

}  // namespace

void* G__ClassInfo::New() {
  if (!IsValid()) return nullptr;
  return newObjects(*this, tagnum, Property(), 1, nullptr);
}

void* G__ClassInfo::New(int n) {
  if (!IsValid() || n < 1) return nullptr;
  return newObjects(*this, tagnum, Property(), n, nullptr);
}

// The arena must have room for Size() bytes, as its extent is not checked here. A null arena
// behaves like New() and allocates.
void* G__ClassInfo::New(void* arena) {
  if (!IsValid()) return nullptr;
  return newObjects(*this, tagnum, Property(), 1, arena);
}

G__InterfaceMethod G__ClassInfo::GetInterfaceMethod(const char* fname, const char* arg, long* poffset) {
  G__MethodInfo m = GetMethod(fname, arg, poffset);
  return m.InterfaceMethod();
}

// Searches the class's own functions first and its bases afterwards, so a match in the class hides
// one in a base. The offset is what must be added to an object's address to reach the base that
// holds the function; it has a meaning only when a method was found.
G__MethodInfo G__ClassInfo::GetMethod(const char* fname, const char* arg, long* poffset) {
  G__MethodInfo result;
  long scratch = 0;
  long* offset = poffset ? poffset : &scratch;
  *offset = 0;
  result.Init(0L, -1L, nullptr);  // designates nothing until found
  G__functable* block = nullptr;
  int index = -1;
  if (tagnum == -1) {
    if (G__reflect_findfunction(&G__globalfuncs, fname, arg, &block, &index))
      result.Init(reinterpret_cast<long>(block), index, this);
    return result;
  }
  // Any other tag that designates no live class finds nothing.
  if (!IsValid()) return result;
  G__reflect_runmemfuncsetup(tagnum);
  // The offset is still 0 here, since a function of the class itself runs on the object's own
  // address.
  if (G__reflect_findfunction(G__classes.memfunc[tagnum], fname, arg, &block, &index)) {
    result.Init(reinterpret_cast<long>(block), index, this);
    return result;
  }
  const G__baseclasstable* list = G__classes.baseclass[tagnum];
  for (int i = 0; list && i < list->count; ++i) {
    // Only bases with access code 1 take part, so a function reachable through another kind of
    // inheritance is not found.
    if (list->baseaccess[i] != 1) continue;
    const int base = list->basetagnum[i];
    if (base < 0 || base >= G__classes.alltag) continue;
    *offset = list->baseoffset[i];
    // Each base has function tables of its own, which need their setup before they are searched,
    // just like those of the class.
    G__reflect_runmemfuncsetup(base);
    if (G__reflect_findfunction(G__classes.memfunc[base], fname, arg, &block, &index)) {
      result.Init(reinterpret_cast<long>(block), index, this);
      return result;
    }
  }
  return result;
}

G__DataMemberInfo G__ClassInfo::GetDataMember(const char* name, long* poffset) {
  G__DataMemberInfo result;
  long scratch = 0;
  long* offset = poffset ? poffset : &scratch;
  *offset = 0;
  result.Init(0L, -1L, nullptr);
  if (!name) return result;
  if (tagnum == -1) {
    // The hash is a quick filter; the string comparison decides, because different names can share
    // a hash.
    const int hash = G__namehash(name);
    for (G__vartable* v = &G__globalvars; v; v = v->next)
      for (int i = 0; i < v->count; ++i)
        if (v->hash[i] == hash && v->name[i] && std::strcmp(v->name[i], name) == 0) {
          result.Init(reinterpret_cast<long>(v), i, this);
          return result;
        }
    return result;
  }
  if (!IsValid()) return result;
  G__reflect_runmemvarsetup(tagnum);
  int index = -1;
  // The lookup also receives the offset pointer, so it can fill in where the member's part of the
  // object begins.
  G__vartable* v = G__findclassmember(static_cast<int>(tagnum), name, &index, offset);
  if (v) result.Init(reinterpret_cast<long>(v), index, this);
  return result;
}

// Looks at names only, in this class only: a function inherited from a base gives 0 here although
// GetMethod may find it.
int G__ClassInfo::HasMethod(const char* fname) {
  if (!IsValid() || !fname) return 0;
  G__reflect_runmemfuncsetup(tagnum);
  // The dictionaries of binder.h register functions with the sum of their characters, under which
  // "ab" and "ba" both give 97 + 98 = 195, so equal hashes still need the strcmp.
  const int hash = G__namehash(fname);
  for (G__functable* f = G__classes.memfunc[tagnum]; f; f = f->next)
    for (int i = 0; i < f->funccount; ++i)
      if (f->hash[i] == hash && f->name[i] && std::strcmp(f->name[i], fname) == 0) return 1;
  return 0;
}

int G__ClassInfo::HasDataMember(const char* name) {
  if (!IsValid() || !name) return 0;
  G__reflect_runmemvarsetup(tagnum);
  const int hash = G__namehash(name);
  for (G__vartable* v = G__classes.memvar[tagnum]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->hash[i] == hash && v->name[i] && std::strcmp(v->name[i], name) == 0) return 1;
  return 0;
}

// Builds the word in three passes: the class's own functions, then its bases, then its members
// held by value. The order matters because inheritSpecials adds implicit bits only where the first
// pass found no explicit constructor or destructor.
long G__ClassInfo::ClassProperty() {
  if (!IsValid()) return 0;
  const int kind = G__classes.type[tagnum];
  // Enumerations and unions have no such properties and answer 0. A namespace goes on without the
  // valid bit.
  if (kind == 'e' || kind == 'u') return 0;
  long word = (kind == 'c' || kind == 's') ? G__CLS_VALID : 0;
  if (G__classes.isabstract[tagnum]) word |= G__CLS_ISABSTRACT;
  G__reflect_runmemfuncsetup(tagnum);
  const std::string name = G__classes.name[tagnum];
  const std::string dtor = "~" + name;
  for (G__functable* f = G__classes.memfunc[tagnum]; f; f = f->next)
    for (int i = 0; i < f->funccount; ++i) {
      if (!f->name[i]) continue;
      if (name == f->name[i]) {
        word |= G__CLS_HASEXPLICITCTOR;
        // A constructor whose first parameter has a default can be called without arguments, as in
        // C(int n = 0), because C++ then requires defaults for the parameters after it too.
        if (f->paramcount[i] == 0 || f->paramdefault[i][0]) word |= G__CLS_HASDEFAULTCTOR;
      } else if (dtor == f->name[i]) {
        word |= G__CLS_HASEXPLICITDTOR;
      }
      if (f->isvirtual[i]) {
        word |= G__CLS_HASVIRTUAL;
        // An object with virtual functions needs a constructor to set up its dispatch, so one is
        // implied when no explicit constructor has been seen.
        if (!(word & G__CLS_HASEXPLICITCTOR)) word |= G__CLS_HASIMPLICITCTOR;
      }
    }
  G__BaseClassInfo bases(*this);
  while (bases.Next()) {
    G__ClassInfo base(static_cast<int>(bases.Tagnum()));
    // The recursion brings in the bases of the base, which is why walking the entries
    // G__BaseClassInfo yields is enough.
    const long b = base.ClassProperty();
    inheritSpecials(&word, b);
    // Virtual functions are passed on by bases only; a member with virtual functions does not make
    // its owner virtual.
    if (b & G__CLS_HASVIRTUAL) word |= G__CLS_HASVIRTUAL;
  }
  G__reflect_runmemvarsetup(tagnum);
  for (G__vartable* v = G__classes.memvar[tagnum]; v; v = v->next)
    for (int i = 0; i < v->count; ++i) {
      // Only objects held by value are constructed and destroyed with their owner, so pointers and
      // references are passed over. Skipping members of the class's own type, which can only be
      // static, keeps the recursion from running forever.
      if (v->type[i] != 'u' || v->reftype[i] != 0 || v->tagnum[i] < 0 || v->tagnum[i] == tagnum) continue;
      G__ClassInfo member(static_cast<int>(v->tagnum[i]));
      inheritSpecials(&word, member.ClassProperty());
    }
  return word;
}

G__friendtag* G__ClassInfo::GetFriendInfo() { return IsValid() ? G__classes.friendtag[tagnum] : nullptr; }

// ---- G__BaseClassInfo ---------------------------------------------------------------

bool G__BaseClassInfo::DerivedValid() const { return G__reflect_livetag(derivedtag, derivedserial); }

// Puts the cursor before the first base, so Next must be called before anything is read. The
// derived class's tag and serial are stored apart, since the inherited tag is overwritten with
// that of each base in turn.
void G__BaseClassInfo::Init(G__ClassInfo& a) {
  derivedtag = a.Tagnum();
  derivedserial = a.IsValid() ? G__reflect_serialof(derivedtag) : 0;
  baseindex = -1;
}

int G__BaseClassInfo::IsValid() {
  if (!DerivedValid()) return 0;
  const G__baseclasstable* list = G__classes.baseclass[derivedtag];
  return list && baseindex >= 0 && baseindex < list->count ? 1 : 0;
}

int G__BaseClassInfo::Next() {
  // Entries with property 0, neither direct nor virtual, are skipped: for properties 1, 0, 3 the
  // walk stops at indexes 0 and 2. IsValid is tested first in the loop, so the list is not read
  // past its end.
  ++baseindex;
  while (IsValid() && G__classes.baseclass[derivedtag]->property[baseindex] == 0) ++baseindex;
  if (!IsValid()) return 0;
  // From here on the inherited methods, such as Name and Size, describe the current base.
  SetTag(G__classes.baseclass[derivedtag]->basetagnum[baseindex]);
  return 1;
}

long G__BaseClassInfo::Offset() {
  // The distance from the start of the derived object to this base; -1 means that there is no
  // current base.
  return IsValid() ? G__classes.baseclass[derivedtag]->baseoffset[baseindex] : -1;
}

long G__BaseClassInfo::Property() {
  if (!IsValid()) return 0;
  // The inheritance bits are added to a local copy, so the cached word keeps only what belongs to
  // the base class itself. A virtual base is reported as G__BIT_ISVIRTUAL here, whereas IsBase
  // uses G__BIT_ISVIRTUALBASE.
  long word = G__ClassInfo::Property();
  const G__baseclasstable* list = G__classes.baseclass[derivedtag];
  if (list->property[baseindex] & 2) word |= G__BIT_ISVIRTUAL;
  if (list->property[baseindex] & 1) word |= G__BIT_ISDIRECTINHERIT;
  word |= G__reflect_accessbit(list->baseaccess[baseindex]);
  return word;
}
