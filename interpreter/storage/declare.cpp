// Declarations: from the type specifier and declarators read by declarators.cpp, variables,
// members, enumerators and typedefs are entered with their storage; the declaration and
// typedef statements.
#include "storage/declare.h"
#include "frontend/srctext.h"
#include "exec/security.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "exec/functable.h"
#include "exec/objects.h"
#include "exec/scriptutil.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/loader.h"
#include "frontend/reader.h"
#include "frontend/reader_position.h"
#include "frontend/macros.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/arrayrows.h"
#include "storage/classes.h"
#include "storage/templates.h"
#include "storage/typedefs.h"
#include "storage/typewords.h"
#include "storage/varaccess.h"
#include "storage/variables.h"
#include "storage/blocks.h"
#include "storage/declare_internal.h"

using namespace declare_internal;

namespace {

constexpr int kOpenLargest = 0x7FFFFFFF;
unsigned G__padcounter = 0;  // names of unnamed bit fields, for the whole run

}  // namespace

namespace declare_internal {

bool isNameStart(int c) { return std::isalpha(c) || c == '_' || c == '$' || c >= 0x80; }
bool isNameChar(int c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

size_t skipBlanks(const std::string& t, size_t p) {
  while (p < t.size() && (t[p] == ' ' || t[p] == '\t' || t[p] == '\n' || t[p] == '\r')) ++p;
  return p;
}

std::string trim(const std::string& s) {
  size_t a = skipBlanks(s, 0);
  size_t b = s.size();
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

std::string readName(const std::string& t, size_t* p) {
  size_t q = *p;
  if (q >= t.size() || !isNameStart(static_cast<unsigned char>(t[q]))) return std::string();
  while (q < t.size() && (isNameChar(static_cast<unsigned char>(t[q])) ||
                          (t[q] == ':' && q + 1 < t.size() && t[q + 1] == ':'))) {
    q += t[q] == ':' ? 2 : 1;
  }
  // A template-id names one type: "Pair<Vec<int> >", "A<int>::B".
  while (q < t.size() && G__istemplatename(t.substr(*p, q - *p).c_str())) {
    size_t lt = q;
    while (lt < t.size() && t[lt] == ' ') ++lt;
    const size_t end = lt < t.size() && t[lt] == '<' ? G__templateargsend(t, lt) : std::string::npos;
    if (end == std::string::npos) break;
    q = end;
    // "A<int>::B::f": the names of nested scopes and the member after the instance.
    const size_t instance = q;
    while (q + 2 < t.size() && t[q] == ':' && t[q + 1] == ':' && isNameStart(static_cast<unsigned char>(t[q + 2]))) {
      q += 2;
      while (q < t.size() && isNameChar(static_cast<unsigned char>(t[q]))) ++q;
    }
    if (q != instance) continue;  // "A<int>::f<double>": a member template's instance
    break;
  }
  std::string w = t.substr(*p, q - *p);
  *p = q;
  return w;
}

// Position after the bracketed group opening at p; npos when unbalanced.
size_t groupEnd(const std::string& t, size_t p) {
  const size_t end = p < t.size() ? G__groupend(t.c_str(), p) : 0;
  return end ? end : std::string::npos;
}

}  // namespace declare_internal

namespace {

// Whether the '<' at p follows the name of a class or function template ("A<", "ns::A <").
bool followsTemplateName(const std::string& t, size_t p) {
  size_t e = p;
  while (e > 0 && (t[e - 1] == ' ' || t[e - 1] == '\t')) --e;
  size_t b = e;
  while (b > 0 && (std::isalnum(static_cast<unsigned char>(t[b - 1])) || t[b - 1] == '_' || t[b - 1] == ':')) --b;
  return b < e && G__istemplatename(t.substr(b, e - b).c_str());
}

}  // namespace

namespace declare_internal {

// Splits at the separator outside brackets, template argument lists and quotes.
std::vector<std::string> splitTop(const std::string& t, char separator) {
  std::vector<std::string> parts;
  int depth = 0;
  int quote = 0;
  size_t start = 0;
  for (size_t p = 0; p < t.size(); ++p) {
    const char c = t[p];
    if (quote) {
      if (c == '\\') ++p;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') --depth;
    else if (c == '<' && followsTemplateName(t, p)) {
      // "Two<int, double>(3, 0.5)": the commas of a template's arguments separate nothing.
      const size_t end = G__templateargsend(t, p);
      if (end != std::string::npos) p = end - 1;
    } else if (c == separator && depth == 0) {
      parts.push_back(t.substr(start, p - start));
      start = p + 1;
    }
  }
  parts.push_back(t.substr(start));
  return parts;
}

bool isFundamentalWord(const std::string& w) {
  static const char* const words[] = {"signed", "unsigned", "short", "long", "int",  "char",
                                      "float",  "double",   "void",  "bool", "FILE"};
  for (const char* k : words)
    if (w == k) return true;
  return false;
}

bool isQualifierWord(const std::string& w) {
  return w == "const" || w == "volatile" || w == "register" || w == "auto" || w == "inline" || w == "static" ||
         w == "extern" || (G__cppmode && w == "mutable");
}

bool isTagWord(const std::string& w) { return w == "struct" || w == "union" || w == "enum" || w == "class"; }

}  // namespace declare_internal

namespace {

// ---- Slots and storage ----------------------------------------------------------------

G__vartable* newSlot(G__vartable* chain, const std::string& name, const SlotType& st, long address, short storage,
                     int* index) {
  G__vartable* v = G__newvarslot(chain, name.c_str(), st.letter, st.reftype, st.tagnum, st.typenum, st.isconst,
                                 address, storage, index);
  G__setbounds(v, *index, st.dims);
  return v;
}

}  // namespace

namespace declare_internal {

long elementCount(const std::vector<int>& dims) {
  long n = 1;
  for (int d : dims) n *= d < 0 ? 0 : d;
  return n;
}

}  // namespace declare_internal

namespace {

// Zero-filled storage; 0 after a report.
long allocate(long bytes, const std::string& name) {
  if (bytes <= 0) bytes = 1;
  if (bytes > (1L << 31)) {
    G__fprinterr(G__errstream, "Limitation: Tableau %s trop grand (%ld octets)", name.c_str(), bytes);
    G__genericerror(nullptr);
    return 0;
  }
  const long p = G__allocblock(bytes, G__BLOCK_VARIABLE);
  if (!p) {
    G__mallocerror(name.c_str());
    return 0;
  }
  return p;
}

}  // namespace

namespace declare_internal {

G__lvalue slotLvalue(G__vartable* v, int i, long object) {
  G__lvalue lv;
  lv.table = v;
  lv.slot = i;
  lv.address = object + v->address[i];
  lv.letter = v->type[i];
  lv.reftype = v->reftype[i];
  lv.tagnum = v->tagnum[i];
  lv.typenum = v->typenum[i];
  lv.isconst = v->constflags[i];
  if (v->dimcount[i]) lv.dims = G__getbounds(v, i);
  lv.bitwidth = v->bitwidth[i];
  lv.bitoffset = v->bitwidth[i] ? v->bounds[i][9] : 0;
  lv.name = v->name[i] ? v->name[i] : "";
  return lv;
}

}  // namespace declare_internal

namespace {

// ---- Declaring ------------------------------------------------------------------------

struct Context {
  bool member = false;
  int tagnum = -1;
  G__memberlayout* layout = nullptr;
  bool istypedef = false;
};

// The typedef named after a function pointer's signature, "int (*)(int,int)".
int signatureTypedef(const Spec& s, const Declarator& d) {
  int letter = s.letter, reftype = s.reftype;
  G__addpointerlevels(&letter, &reftype, d.stars);
  const std::string ret = G__type2string(letter, s.tagnum, d.stars ? -1 : s.typenum, reftype, s.isconst & 1);
  // A pointer to a function returning a pointer to a function: "int (*(*)(int))(int)".
  const std::string signature = d.resultstars ? ret + " (" + std::string(static_cast<size_t>(d.resultstars), '*') +
                                                    "(*)(" + d.params + "))(" + d.resultparams + ")"
                                              : ret + " (*)(" + d.params + ")";
  const int n = G__search_typename_exact(signature.c_str(), -1);
  return n >= 0 ? n : G__newtypedef(signature.c_str(), 'Q', 0, 0);
}

SlotType typeOf(const Spec& s, const Declarator& d) {
  SlotType st;
  if (d.memberclass >= 0) {
    // Pointers to members: 'a' for a member function, 'j' for a data member.
    st.letter = d.funcptr ? 'a' : 'j';
    st.tagnum = d.memberclass;
    st.dims = d.dims;
    return st;
  }
  if (d.funcptr) {
    // Pointers to functions are held as 'Q' values named by their signature's typedef.
    st.letter = 'Q';
    st.reftype = d.innerstars >= 2 ? d.innerstars : 0;
    st.typenum = d.innerstars == 1 ? signatureTypedef(s, d) : -1;
    st.isconst = d.constpointer;
    st.dims = d.dims;
    return st;
  }
  st.letter = s.letter;
  st.reftype = s.reftype;
  G__addpointerlevels(&st.letter, &st.reftype, d.stars);
  st.tagnum = s.tagnum;
  // A pointer keeps the typedef of long long (signed char), which tells it from a pointer to
  // long (char).
  st.typenum = (d.stars == 0 && s.dims.empty()) || G__integerkind(s.typenum) ? s.typenum : -1;
  if (d.stars) st.isconst = (s.isconst & 1) | d.constpointer;
  else if (s.typenum >= 0 && (G__isupperletter(s.letter) || s.reftype >= 2))
    // A typedef of a pointer: "const" written with it makes the pointer itself const,
    // what it points at keeps the typedef's own flags.
    st.isconst = (s.typedefconst & 5) | (s.constword ? 4 : 0);
  else st.isconst = s.isconst & 1;
  st.dims = d.dims;
  if (!d.rowdims.empty()) {
    // "(*name)[n]": a pointer to rows of the element type written before it.
    std::vector<int> rows = d.rowdims;
    rows.insert(rows.end(), s.dims.begin(), s.dims.end());
    st.typenum = G__rowtypedef(st.letter, st.reftype, st.tagnum, rows);
    G__addpointerlevels(&st.letter, &st.reftype, d.innerstars);
    st.isconst = (s.isconst & 1) | d.constpointer;
  } else if (d.stars && !s.dims.empty()) {
    st.typenum = s.typenum;  // a pointer to an array typedef points to rows
  } else {
    st.dims.insert(st.dims.end(), s.dims.begin(), s.dims.end());
  }
  return st;
}

bool sameType(const G__vartable* v, int i, const SlotType& st) {
  if (v->type[i] != st.letter || v->reftype[i] != st.reftype || v->tagnum[i] != st.tagnum) return false;
  std::vector<int> dims = v->dimcount[i] ? G__getbounds(v, i) : std::vector<int>();
  if (dims.size() != st.dims.size()) return false;
  for (size_t k = 0; k < dims.size(); ++k)
    if (dims[k] != st.dims[k] && !(k == 0 && (dims[k] == kOpenBound || st.dims[k] == kOpenBound))) return false;
  return true;
}

bool checkStorable(const SlotType& st, const std::string& name) {
  const bool pointer = G__isupperletter(st.letter) || st.reftype >= 2;
  if (pointer) return true;
  if (st.letter == 'y') {
    G__genericerror("Erreur: Une variable ne peut être du type void");
    return false;
  }
  if (st.letter == 'e') {
    G__genericerror("Limitation: Une variable de type FILE ne peut être déclarée qu'après la définition du type FILE");
    return false;
  }
  if (st.letter == 'u' && (st.tagnum < 0 || G__classes.size[st.tagnum] == 0)) {
    G__fprinterr(G__errstream, "Erreur: Type incomplet pour %s", name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  if (st.letter == 'u' && G__classes.isabstract[st.tagnum] > 0) {
    G__fprinterr(G__errstream, "Erreur: Object de classe abstraite '%s %s' declaré", G__classes.name[st.tagnum],
                 name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  return true;
}

bool declareMember(const Spec& s, Declarator& d, Context& ctx) {
  SlotType st = typeOf(s, d);
  G__vartable* table = G__classes.memvar[ctx.tagnum];
  if (d.reference && (s.isstatic || d.width != -2 || !d.dims.empty())) {
    G__limitationerror("membre référence");
    return false;
  }
  if (d.reference) {
    // The object holds the referred address; the constructor's initialiser list binds it.
    int existing = 0;
    if (d.name.empty() || G__findmember(ctx.tagnum, d.name.c_str(), &existing)) {
      G__syntaxerror(d.name.c_str());
      return false;
    }
    const long offset = G__placemember(ctx.layout, sizeof(long), alignof(long));
    int index = 0;
    newSlot(table, d.name, st, offset, G__REFMEMBER_STORAGE, &index);
    return true;
  }
  if (d.hasinit && !s.isstatic) {
    G__fprinterr(G__errstream, "Erreur: Initialisation du membre %s dans la définition de la structure", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  if (d.width != -2) {
    // Bit fields: an integral type, a width within the type's bits, no zero-width name.
    const bool integral = !G__isupperletter(st.letter) && st.reftype == 0 && st.dims.empty() &&
                          G__isintegralletter(st.letter) && st.letter != 'p' && st.letter != 'x';
    const int unit = integral ? G__elementsize(st.letter, 0, -1, -1) : 0;
    if (!integral || d.width == -3 || d.width > unit * 8 || (d.width == 0 && !d.name.empty()) ||
        (st.letter == 'g' && d.width > 1)) {
      G__fprinterr(G__errstream, "Erreur: Largeur de champ de bits incorrecte pour %s", d.name.empty() ? "(sans nom)" : d.name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    int bitoffset = 0;
    const int savedalign = ctx.layout->maxalign;
    const long offset = G__placebitfield(ctx.layout, d.width, unit, &bitoffset);
    std::string name = d.name;
    if (name.empty()) {
      ctx.layout->maxalign = savedalign;  // unnamed fields do not align the structure
      char pad[32];
      std::snprintf(pad, sizeof pad, "G__pad%x", G__padcounter++);
      name = pad;
    }
    int index = 0;
    G__vartable* v = newSlot(table, name, st, offset, G__AUTO_STORAGE, &index);
    v->bitwidth[index] = static_cast<signed char>(d.width == 0 ? -1 : d.width);
    v->bounds[index][9] = bitoffset;
    return true;
  }
  if (d.name.empty()) return true;
  if (s.isstatic) {
    // A static member: storage of its own, shared by every object of the class.
    int index = 0;
    if (st.letter == 'u' && st.tagnum == ctx.tagnum) {
      // Of the class's own type ("static C inst;"): the class is not complete yet, so the
      // storage comes with the member's definition.
      newSlot(table, d.name, st, 0, G__STATIC_STORAGE, &index);
      return true;
    }
    if (!checkStorable(st, d.name)) return false;
    const long bytes = elementCount(st.dims) * G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum);
    const long address = allocate(bytes, d.name);
    if (!address) return false;
    G__vartable* v = newSlot(table, d.name, st, address, G__STATIC_STORAGE, &index);
    return initialise(v, index, d);
  }
  if (!checkStorable(st, d.name)) return false;
  if (!st.dims.empty() && st.dims.front() == kOpenBound) {
    G__fprinterr(G__errstream, "Erreur: Dimension manquante pour le membre %s", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  int existing = 0;
  if (G__findmember(ctx.tagnum, d.name.c_str(), &existing)) {
    G__fprinterr(G__errstream, "Erreur: membre %s déjà déclaré", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  const long size = elementCount(st.dims) * G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum);
  const long offset = G__placemember(ctx.layout, size, G__elementalign(st.letter, st.reftype, st.tagnum, st.typenum));
  int index = 0;
  G__vartable* v = newSlot(table, d.name, st, offset, G__AUTO_STORAGE, &index);
  if (s.ismutable) v->constflags[index] = static_cast<char>(v->constflags[index] | G__MUTABLEMEMBER);
  return true;
}

bool declareTypedef(const Spec& s, Declarator& d) {
  if (d.name.empty() || d.hasinit || d.width != -2 || d.reference || d.call) {
    G__syntaxerror(d.name.empty() ? "typedef" : d.name.c_str());
    return false;
  }
  SlotType st = typeOf(s, d);
  if (!st.dims.empty() && st.dims.front() == kOpenBound) {
    G__limitationerror("typedef de tableau sans dimension");
    return false;
  }
  if (G__isrowpointer(st.letter, st.reftype, st.typenum) || G__isrowpointerchain(st.letter, st.reftype, st.typenum)) {
    G__limitationerror(("typedef de pointeur sur tableau " + d.name).c_str());
    return false;
  }
  // A typedef of a class body, or of a namespace body, belongs to that scope.
  const int scope = G__cppmode && G__definingtag >= 0 && G__classes.type[G__deftagnum] != 'e' ? G__deftagnum
                                                                                                : G__namespacebody();
  const int n = G__newtypedefin(G__cppmode ? scope : -1, d.name.c_str(), st.letter, st.reftype, st.isconst, st.tagnum,
                                st.dims);
  if (n < 0) return false;
  if (G__integerkind(st.typenum)) G__marklonglongtypedef(n, st.typenum);
  if (st.letter == 'Q' && !st.reftype && st.typenum >= 0 && st.dims.empty()) G__marksignaturetypedef(n, G__signaturetypedef(st.typenum));
  if (st.tagnum >= 0 && st.tagnum < G__classes.alltag) {
    ++G__classes.istypedefed[st.tagnum];
    // An unnamed structure takes the name "$" and the typedef's name.
    if (G__classes.namelength[st.tagnum] == 0) {
      std::string tagname = "$" + d.name;
      G__freename(G__classes.name[st.tagnum]);
      G__classes.name[st.tagnum] = G__dupname(tagname.c_str());
      G__classes.namelength[st.tagnum] = static_cast<int>(tagname.size());
    }
  }
  return true;
}

bool isClassObject(const SlotType& st) {
  return st.letter == 'u' && st.reftype == 0 && st.tagnum >= 0 && G__classes.type[st.tagnum] != 'e';
}

// Builds the class objects of a new or re-entered variable: constructor arguments, an
// initialiser, or the default constructor for each element.
bool constructVariable(G__vartable* v, int index, const SlotType& st, const Declarator& d) {
  if (G__skipexec || !isClassObject(st) || v->address[index] == 0) return true;
  const long address = v->address[index];
  if (d.call) {
    auto args = std::make_unique<G__param>();
    if (!G__evalargumenttext(d.calltext.c_str(), args.get())) return false;
    return G__constructobject(st.tagnum, address, args.get());
  }
  if (d.hasinit) return true;  // the initialiser builds it
  const long count = elementCount(st.dims);
  const long size = G__classes.size[st.tagnum];
  G__param none;
  for (long k = 0; k < count; ++k)
    if (!G__constructobject(st.tagnum, address + k * size, &none) || G__returnstate >= 2) {
      G__destroybuilt(st.tagnum, address, k);  // the elements built so far, last first
      return false;
    }
  return true;
}

// A class object whose construction failed: the slot no longer owns an object, so the
// end of its block destroys nothing twice.
void abandonObject(G__vartable* v, int index, const SlotType& st) {
  if (!isClassObject(st)) return;
  v->type[index] = 'b';
  v->tagnum[index] = -1;
}

// A reference variable: its storage is the referred object's own.
bool declareReference(const SlotType& st, const Declarator& d) {
  if (!d.hasinit || d.brace) {
    G__fprinterr(G__errstream, "Erreur: Pas d'initialisation pour la référence %s", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  if (G__skipexec) return true;
  G__value value = G__getexpr(d.init.c_str());
  if (value.type == 0) return false;
  long address = value.ref;
  if (st.letter == 'u' && value.type == 'u') {
    address = value.obj.i;
    if (value.tagnum != st.tagnum) {
      const long offset = G__baseoffset(value.tagnum, st.tagnum, nullptr, false, value.obj.i);
      address = offset < 0 ? 0 : address + offset;
    }
  } else if (value.type != st.letter) {
    address = 0;
  }
  G__vartable* table = G__plocal ? G__plocal : &G__globalvars;
  if (st.letter == 'u' && value.type == 'u' && value.tagnum == st.tagnum && st.reftype == 0 && st.dims.empty() &&
      value.obj.i && G__istempobject(value.obj.i) && G__classes.size[st.tagnum] > 0) {
    // A temporary bound to a reference lives as long as the reference: its bytes become the
    // reference's own object, destroyed when the reference's scope ends.
    const long own = allocate(G__classes.size[st.tagnum], d.name);
    if (!own) return false;
    std::memmove(reinterpret_cast<void*>(own), reinterpret_cast<const void*>(value.obj.i),
                 static_cast<size_t>(G__classes.size[st.tagnum]));
    G__taketempobject(value.obj.i, -1);
    int index = 0;
    G__vartable* v = G__plocal ? G__findvarbyhash(d.name.c_str(), G__namehash(d.name.c_str()), table, &index) : nullptr;
    if (v) {
      if (v->storage[index] == G__AUTO_STORAGE) {
        if (v->type[index] == 'u' && v->reftype[index] == 0 && v->address[index]) G__destructobject(v->tagnum[index], v->address[index]);
        G__freeblock(v->address[index]);
      }
      v->address[index] = own;
      v->storage[index] = G__AUTO_STORAGE;
      return true;
    }
    newSlot(table, d.name, st, own, G__AUTO_STORAGE, &index);
    return true;
  }
  if (!address) {
    if (!(st.isconst & 1) || st.letter == 'u') {
      G__fprinterr(G__errstream, "Erreur: la référence %s demande un objet de type %s", d.name.c_str(),
                   G__type2string(st.letter, st.tagnum, st.typenum, st.reftype, 0).c_str());
      G__genericerror(nullptr);
      return false;
    }
    // A const reference to a value without storage holds a converted copy.
    const long copy = allocate(G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum), d.name);
    if (!copy) return false;
    int index = 0;
    G__vartable* v = newSlot(table, d.name, st, copy, G__AUTO_STORAGE, &index);
    G__storevar(v, index, G__convertvaluetype(value, st.letter, st.reftype));
    return true;
  }
  // A reference to storage already gone (a function's local returned by reference, a
  // freed block) would let the script write there unchecked.
  if (const G__memblock* b = G__findblock(address); b && !b->live) {
    G__fprinterr(G__errstream, "Erreur: la référence %s désigne %s", d.name.c_str(),
                 b->kind == G__BLOCK_VARIABLE ? "une variable qui n'existe plus" : "un bloc déjà libéré");
    G__genericerror(nullptr);
    return false;
  }
  int index = 0;
  G__vartable* v = G__findvarbyhash(d.name.c_str(), G__namehash(d.name.c_str()), table, &index);
  if (v && G__plocal) {
    if (v->storage[index] == G__AUTO_STORAGE) G__freeblock(v->address[index]);
    v->address[index] = address;
    v->storage[index] = G__OUTSIDE_STORAGE;
    return true;
  }
  newSlot(table, d.name, st, address, G__OUTSIDE_STORAGE, &index);
  return true;
}

// Slots of the global variable table.
long globalSlotCount() {
  long n = 0;
  for (const G__vartable* t = &G__globalvars; t; t = t->next) n += t->count;
  return n;
}

// A static member object just built is destroyed at the end of the run.
void recordStaticObject(int tag, const G__vartable* v, int index, const SlotType& st) {
  if (G__skipexec || !v->address[index] || v->address[index] == -1) return;
  G__staticobject o;
  o.tagnum = tag;
  o.serial = G__tagserial[tag];
  o.address = v->address[index];
  o.objecttag = st.tagnum;
  o.count = elementCount(st.dims);
  if (o.count <= 0) o.count = 1;
  o.globalsbefore = globalSlotCount();
  for (const G__staticobject& known : G__staticobjects())
    if (known.address == o.address) return;
  G__staticobjects().push_back(o);
}

// "int Class::member = value;": the definition of a static member gives its value.
bool defineStaticMember(const Spec& s, Declarator& d) {
  const size_t at = d.name.rfind("::");
  const int tag = G__lookuptagname(d.name.substr(0, at).c_str(), 0);
  if (tag < 0) return false;
  int index = 0;
  G__vartable* v = G__findmember(tag, d.name.substr(at + 2).c_str(), &index);
  if (!v || v->storage[index] != G__STATIC_STORAGE) {
    G__fprinterr(G__errstream, "Erreur: %s n'est pas un membre static", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  (void)s;
  SlotType st;
  st.letter = v->type[index];
  st.reftype = v->reftype[index];
  st.tagnum = v->tagnum[index];
  st.typenum = v->typenum[index];
  st.dims = v->dimcount[index] ? G__getbounds(v, index) : std::vector<int>();
  if (!v->address[index]) {
    // A member of its own class's type gets its storage here, the class now complete.
    if (!checkStorable(st, d.name)) return false;
    v->address[index] = allocate(elementCount(st.dims) * G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum),
                                 d.name);
    if (!v->address[index]) return false;
  }
  // The initial value is read in the class's scope: "int C::n = On;" names C::On.
  const int defining = G__definingtag, deftag = G__deftagnum;
  G__definingtag = G__deftagnum = tag;
  bool done;
  if (isClassObject(st) && !d.brace) {
    // An object member is built by its constructor: with the arguments given, from its
    // initialiser, or by the default constructor for each element.
    done = constructVariable(v, index, st, d) && (d.call || initialise(v, index, d));
  } else {
    if (d.call) {
      d.hasinit = true;
      d.init = d.calltext;
      d.call = false;
    }
    done = initialise(v, index, d);
  }
  G__definingtag = defining;
  G__deftagnum = deftag;
  if (done && isClassObject(st)) recordStaticObject(tag, v, index, st);
  return done;
}

bool declareVariable(const Spec& s, Declarator& d) {
  if (d.name.empty()) return true;
  if (d.name.find("::") != std::string::npos) return defineStaticMember(s, d);
  // A variable of a namespace body is a file-scope variable named after its namespace.
  if (!G__plocal && G__cppmode && G__namespacebody() >= 0) d.name = G__namespacename(G__namespacebody(), d.name.c_str());
  if (d.call && !(s.letter == 'u' && d.stars == 0 && d.dims.empty())) {
    // "int x(5)" initialises like "int x = 5".
    d.hasinit = true;
    d.init = d.calltext;
    d.call = false;
  }
  if (d.reference) return declareReference(typeOf(s, d), d);
  SlotType st = typeOf(s, d);
  if (!checkStorable(st, d.name)) return false;
  // The security level may forbid pointer variables, FILE pointers apart.
  if (G__isupperletter(st.letter) || st.reftype >= 2) {
    const bool filepointer = st.letter == 'E' && st.reftype == 0;
    if (G__securityrefuses(filepointer ? 0x200000 : 0x20000)) return false;
  }
  if (s.isextern && !d.hasinit) {
    // Declared elsewhere: an existing variable is used, else one is made. In a block the
    // name is the file-scope variable's, hiding a local of the same name around the block.
    int index = 0;
    const int hash = G__namehash(d.name.c_str());
    G__declaregetoptstate(d.name.c_str());
    G__vartable* global = G__findvarbyhash(d.name.c_str(), hash, &G__globalvars, &index);
    if (global && G__plocal) {
      int local = 0;
      G__vartable* outer = G__findvarbyhash(d.name.c_str(), hash, G__plocal, &local);
      if (outer && !G__ininnermostscope(G__plocal, outer, local))
        newSlot(G__plocal, d.name, st, global->address[index], G__OUTSIDE_STORAGE, &local);
      return true;
    }
    if (global || G__findvarbyhash(d.name.c_str(), hash, G__plocal ? G__plocal : &G__globalvars, &index)) return true;
  }
  if (G__plocal && !st.dims.empty() && st.dims.front() == kOpenBound && !d.hasinit) {
    // A local array has storage of its own: its first bound is written or comes from
    // its initialiser ("int a[];" and "long (*ops[])(long);" have neither).
    G__fprinterr(G__errstream, "Erreur: Dimension manquante pour le tableau %s", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  if (!sizeOpenBound(&st, d)) return false;
  const bool open = !st.dims.empty() && st.dims.front() == kOpenBound;
  const long bytes = elementCount(st.dims) * G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum);
  G__vartable* table = G__plocal ? G__plocal : &G__globalvars;
  const int hash = G__namehash(d.name.c_str());
  int index = 0;
  G__vartable* v = G__plocal ? G__findlocalvar(d.name.c_str(), hash, table, &index)
                             : G__findfilescopevar(d.name.c_str(), hash, s.isstatic, &index);
  if (v && G__plocal && !G__ininnermostscope(table, v, index)) v = nullptr;  // hides the outer one
  if (v) {
    if (!sameType(v, index, st)) {
      G__fprinterr(G__errstream, "Erreur: %s déjà déclaré avec un type différent", d.name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    if (v->storage[index] == G__STATIC_STORAGE && G__plocal) return true;  // a static local keeps its value
    if (isClassObject(st) && !G__skipexec && v->address[index]) {
      // Read again (a loop body): the object of the last pass goes before the new one.
      const long size = G__classes.size[st.tagnum];
      G__destructarray(st.tagnum, v->address[index], elementCount(st.dims));
      std::memset(reinterpret_cast<void*>(v->address[index]), 0, static_cast<size_t>(size * elementCount(st.dims)));
      if (!constructVariable(v, index, st, d) || !initialise(v, index, d)) {
        abandonObject(v, index, st);
        return false;
      }
      return true;
    }
    return initialise(v, index, d);
  }
  if (G__plocal && s.isstatic) {
    // Static local: global storage under the decorated name, made and initialised once.
    const std::string decorated = G__staticlocalname(d.name.c_str());
    int gi = 0;
    G__vartable* g = G__findvarbyhash(decorated.c_str(), G__namehash(decorated.c_str()), &G__globalvars, &gi);
    bool fresh = false;
    if (!g) {
      const long address = open ? 0 : allocate(bytes, d.name);
      if (!open && !address) return false;
      g = newSlot(&G__globalvars, decorated, st, address, G__PRERUNSTATIC, &gi);
      fresh = true;
    }
    SlotType local = st;
    local.dims = g->dimcount[gi] ? G__getbounds(g, gi) : std::vector<int>();
    G__vartable* lv = newSlot(G__plocal, d.name, local, g->address[gi], G__STATIC_STORAGE, &index);
    (void)lv;
    if (fresh && !constructVariable(g, gi, st, d)) return false;
    return fresh ? initialise(g, gi, d) : true;
  }
  long address = 0;
  if (!open) {
    address = allocate(bytes, d.name);
    if (!address) return false;
  }
  // A static at file scope belongs to its source file: the storage kind is the file's number.
  const int owner = !G__plocal && s.isstatic ? G__filestaticowner() : -1;
  v = newSlot(table, d.name, st, address, static_cast<short>(owner >= 0 ? owner : G__AUTO_STORAGE), &index);
  if (!constructVariable(v, index, st, d) || !initialise(v, index, d)) {
    abandonObject(v, index, st);
    return false;
  }
  return true;
}

// Copies one member of an anonymous union into the enclosing table at the given address
// or offset; the storage is the union's, never released through the copy.
void copyAnonymousMember(G__vartable* table, const G__vartable* v, int i, long address) {
  int index = 0;
  G__vartable* n = G__newvarslot(table, v->name[i], v->type[i], v->reftype[i], v->tagnum[i], v->typenum[i],
                                 v->constflags[i], address, G__OUTSIDE_STORAGE, &index);
  G__setbounds(n, index, v->dimcount[i] ? G__getbounds(v, i) : std::vector<int>());
  n->bitwidth[index] = v->bitwidth[i];
  if (v->bitwidth[i]) n->bounds[index][9] = v->bounds[i][9];
}

// The members of an anonymous union become names of the enclosing structure, function or
// file, sharing the storage of one hidden member or variable of the union's type.
bool addAnonymousUnion(const Spec& s, Context& ctx) {
  const int tag = s.tagnum;
  std::vector<std::pair<G__vartable*, int>> members;
  for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->name[i] && v->storage[i] != G__STATIC_STORAGE && std::strncmp(v->name[i], "G__pad", 6) != 0)
        members.emplace_back(v, i);
  if (members.empty()) return true;
  const std::string hidden = std::string("$anon_") + members.front().first->name[members.front().second];
  if (ctx.member) {
    for (const auto& m : members) {
      int existing = 0;
      if (G__findmember(ctx.tagnum, m.first->name[m.second], &existing)) {
        G__fprinterr(G__errstream, "Erreur: membre %s déjà déclaré", m.first->name[m.second]);
        G__genericerror(nullptr);
        return false;
      }
    }
    const long offset = G__placemember(ctx.layout, G__classes.size[tag], G__classalign(tag));
    G__vartable* table = G__classes.memvar[ctx.tagnum];
    SlotType st;
    st.letter = 'u';
    st.tagnum = tag;
    int index = 0;
    newSlot(table, hidden, st, offset, G__AUTO_STORAGE, &index);
    for (const auto& m : members) copyAnonymousMember(table, m.first, m.second, offset + m.first->address[m.second]);
    return true;
  }
  G__vartable* table = G__plocal ? G__plocal : &G__globalvars;
  const int hash = G__namehash(hidden.c_str());
  int index = 0;
  G__vartable* v = G__plocal ? G__findlocalvar(hidden.c_str(), hash, table, &index)
                             : G__findvarbyhash(hidden.c_str(), hash, table, &index);
  if (v && (!G__plocal || G__ininnermostscope(table, v, index))) return true;  // read again (a loop body)
  Spec union_ = s;
  union_.unnamedbody = false;
  Declarator d;
  d.name = hidden;
  if (!declareVariable(union_, d)) return false;
  v = G__plocal ? G__findlocalvar(hidden.c_str(), hash, table, &index)
                : G__findvarbyhash(hidden.c_str(), hash, table, &index);
  if (!v || !v->address[index]) return false;
  for (const auto& m : members) copyAnonymousMember(table, m.first, m.second, v->address[index] + m.first->address[m.second]);
  return true;
}

bool defineEnum(int tagnum, const std::string& body) {
  long value = -1;
  // In C++ the enumerators of a class body are static constants of the class.
  const int owner = G__definingtag;
  const bool member = G__cppmode && G__defstructmember && owner >= 0 && owner < G__classes.alltag &&
                      G__classes.type[owner] != 'n' && G__classes.type[owner] != 'e' && G__classes.memvar[owner];
  G__vartable* table = member ? G__classes.memvar[owner] : G__plocal ? G__plocal : &G__globalvars;
  for (const std::string& raw : splitTop(body, ',')) {
    std::string item = trim(raw);
    if (item.empty()) continue;
    size_t p = 0;
    std::string name = readName(item, &p);
    p = skipBlanks(item, p);
    if (name.empty() || (p < item.size() && item[p] != '=')) {
      G__syntaxerror(item.c_str());
      return false;
    }
    if (p < item.size()) {
      G__value v = G__getexpr(item.substr(p + 1).c_str());
      if (v.type == 0 || G__isfloatingvalue(v)) {
        G__syntaxerror(item.c_str());
        return false;
      }
      value = G__int(v);
    } else if (value == LONG_MAX) {
      G__fprinterr(G__errstream, "Erreur: constante entière trop grande");  // the next one has no value
      G__genericerror(nullptr);
      return false;
    } else {
      ++value;
    }
    SlotType st;
    st.letter = 'i';
    st.tagnum = tagnum;
    st.isconst = 1;
    int index = 0;
    G__vartable* v = member      ? G__findmember(owner, name.c_str(), &index)
                     : G__plocal ? G__findlocalvar(name.c_str(), G__namehash(name.c_str()), table, &index)
                                 : G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), table, &index);
    if (v && !member && G__plocal && !G__ininnermostscope(table, v, index)) v = nullptr;
    if (!v) {
      const long address = allocate(4, name);
      if (!address) return false;
      v = newSlot(table, name, st, address, member ? G__STATIC_STORAGE : G__AUTO_STORAGE, &index);
    }
    G__lvalue lv = slotLvalue(v, index, 0);
    G__storelvalue(lv, G__makeint('i', value), 1);
  }
  G__classes.size[tagnum] = 4;
  return true;
}

bool parseDeclarationText(const std::string& text, Context& ctx);

}  // namespace

namespace declare_internal {

bool defineBody(int tagnum, int kind, const std::string& body) {
  G__classes.line[tagnum] = G__ifile.line;
  G__classes.filenum[tagnum] = G__ifile.fileindex;
  if (kind == 'e') return defineEnum(tagnum, body);
  G__memberlayout layout;
  layout.tagnum = tagnum;
  layout.isunion = kind == 'u';
  Context ctx;
  ctx.member = true;
  ctx.tagnum = tagnum;
  ctx.layout = &layout;
  const int saveddefining = G__definingtag, saveddef = G__deftagnum, savedmember = G__defstructmember;
  const int savedaccess = G__curaccess;
  G__curaccess = 1;  // a structure's members are public, also when it is declared in a class
  G__definingtag = tagnum;
  G__deftagnum = tagnum;
  G__defstructmember = 1;
  bool ok = true;
  for (const std::string& part : splitTop(body, ';')) {
    std::string statement = trim(part);
    if (statement.empty()) continue;
    if (!parseDeclarationText(statement, ctx)) {
      ok = false;
      break;
    }
  }
  G__definingtag = saveddefining;
  G__deftagnum = saveddef;
  G__defstructmember = savedmember;
  G__curaccess = savedaccess;
  G__finishlayout(&layout);
  return ok;
}

}  // namespace declare_internal

namespace {

// A declaration without its ';': type specifier and declarators.
bool parseDeclarationText(const std::string& text, Context& ctx) {
  size_t p = 0;
  Spec s;
  if (!parseSpec(text, &p, &s)) {
    if (G__returnstate < 2 && !s.letter) G__syntaxerror(text.c_str());
    return false;
  }
  p = skipBlanks(text, p);
  if (p >= text.size()) {
    // "struct S {...};" or "struct S;". An anonymous union (or, inside a structure, an
    // anonymous structure) gives its members to the enclosing scope.
    if (s.unnamedbody && !ctx.istypedef && s.letter == 'u' && (ctx.member || G__classes.type[s.tagnum] == 'u'))
      return addAnonymousUnion(s, ctx);
    return true;
  }
  for (;;) {
    Declarator d;
    if (!parseDeclarator(text, &p, &d, ctx.member)) return false;
    if (d.call && (ctx.member || ctx.istypedef)) {
      G__limitationerror(("déclaration " + d.name + "(" + d.calltext + ")").c_str());
      return false;
    }
    bool ok;
    if (ctx.istypedef) ok = declareTypedef(s, d);
    else if (ctx.member) ok = declareMember(s, d, ctx);
    else ok = declareVariable(s, d);
    if (!ok || G__returnstate >= 2) return false;
    p = skipBlanks(text, p);
    if (p >= text.size()) return true;
    ++p;  // ','
  }
}

}  // namespace

void G__setbounds(G__vartable* v, int i, const std::vector<int>& dims) {
  for (int k = 0; k < G__MAXVARDIM; ++k) v->bounds[i][k] = 0;
  const int n = static_cast<int>(dims.size());
  v->dimcount[i] = static_cast<short>(n);
  long stride = 1;
  for (int k = 1; k < n; ++k) stride *= dims[k];
  v->bounds[i][0] = static_cast<int>(stride);
  if (n == 0) {
    v->bounds[i][1] = 0;
  } else if (dims[0] == kOpenBound) {
    v->bounds[i][1] = kOpenLargest;
  } else {
    v->bounds[i][1] = static_cast<int>(stride * dims[0] - 1);
  }
  for (int k = 1; k < n && k + 1 < G__MAXVARDIM; ++k) v->bounds[i][k + 1] = dims[k];
  if (n + 1 < G__MAXVARDIM) v->bounds[i][n + 1] = 1;
}

std::vector<int> G__getbounds(const G__vartable* v, int i) {
  std::vector<int> dims;
  const int n = v->dimcount[i];
  if (n == 0) return dims;
  const int stride = v->bounds[i][0] > 0 ? v->bounds[i][0] : 1;
  dims.push_back(v->bounds[i][1] == kOpenLargest ? kOpenBound : (v->bounds[i][1] + 1) / stride);
  for (int k = 1; k < n && k + 1 < G__MAXVARDIM; ++k) dims.push_back(v->bounds[i][k + 1]);
  return dims;
}

std::vector<G__staticobject>& G__staticobjects() {
  static std::vector<G__staticobject> objects;
  return objects;
}

std::string G__staticlocalname(const char* name) {
  char buffer[G__ONELINE + 64];
  if (G__inmemberfunc && G__memberfunctag >= 0)
    std::snprintf(buffer, sizeof buffer, "%s\\%x\\%x\\%x", name, G__funcpage, G__curfuncindex, G__memberfunctag);
  else
    std::snprintf(buffer, sizeof buffer, "%s\\%x\\%x", name, G__funcpage, G__curfuncindex);
  return buffer;
}

void G__setdeclarationwords(int letter, int typenum, int tagnum, int reftype, int isconst, int isstatic) {
  G__curtypeletter = static_cast<char>(letter);
  G__curtypenum = typenum;
  G__curtagnum = tagnum;
  G__curreftype = reftype;
  G__curconst = static_cast<short>(isconst);
  G__staticalloc = isstatic ? 1 : 0;
}

void G__resetdeclarationwords() {
  G__curtypeletter = 'p';
  G__curtypenum = -1;
  G__curtagnum = -1;
  G__curreftype = 0;
  G__curconst = 0;
  G__staticalloc = 0;
}

int G__isdeclarationword(const char* word) {
  const std::string w = word;
  if (isFundamentalWord(w) || isTagWord(w) || w == "const" || w == "volatile" || w == "register" || w == "auto" ||
      w == "static" || w == "inline")
    return 1;
  // In a block, "extern int n;" declares the name of a file-scope variable there.
  if (w == "extern" && G__plocal) return 1;
  if (variableNamed(w)) return 0;
  if (G__search_typename_exact(w.c_str(), -1) >= 0) return 1;
  const int tag = G__lookuptagname(word, 1);
  return tag >= 0 && G__classes.type[tag] != 'n' ? 1 : 0;
}

namespace {

// Whether one declarator of a statement declares a function: a name followed by a
// parameter list (empty, "void", or starting with a type; in C, anything that does not
// start like a value).
bool isPrototypeDeclarator(const std::string& d) {
  size_t p = skipBlanks(d, 0);
  while (p < d.size() && (d[p] == '*' || d[p] == '&' || d[p] == ' ')) ++p;
  const std::string name = readName(d, &p);
  p = skipBlanks(d, p);
  if (name.empty() || p >= d.size() || d[p] != '(') return false;
  const size_t close = groupEnd(d, p);
  if (close == std::string::npos) return false;
  std::string inner = d.substr(p + 1, close - p - 2);
  const size_t a = inner.find_first_not_of(' ');
  inner = a == std::string::npos ? std::string() : inner.substr(a);
  if (inner.empty() || inner.compare(0, 4, "void") == 0 || inner.compare(0, 3, "...") == 0) return true;
  if (!G__cppmode) return !std::strchr("0123456789'\".-+*&", inner[0]);
  size_t w = 0;
  const std::string first = readName(inner, &w);
  return !first.empty() && (isQualifierWord(first) || isFundamentalWord(first) || isTagWord(first) ||
                            G__isknowntypename(first.c_str()) || G__search_typename_exact(first.c_str(), -1) >= 0 ||
                            (G__lookuptagname(first.c_str(), 1) >= 0 &&
                             G__classes.type[G__lookuptagname(first.c_str(), 1)] != 'n'));
}

// Whether a declaration whose first declarator is a variable declares a function after it.
bool hasPrototypeAfterVariable(const std::string& text) {
  size_t p = 0;
  Spec s;
  // Only the specifier's words are looked at: a body in it ("struct S {...} a, f();") is
  // left to the ordinary path.
  if (text.find('{') != std::string::npos) return false;
  if (!parseSpec(text, &p, &s)) return false;
  const std::vector<std::string> parts = splitTop(text.substr(p), ',');
  if (parts.size() < 2 || isPrototypeDeclarator(parts[0])) return false;
  for (size_t k = 1; k < parts.size(); ++k)
    if (isPrototypeDeclarator(parts[k])) return true;
  return false;
}

// The variables of a declaration that also declares functions, inside a function body:
// the declarators that are not prototypes are declared with the statement's specifier.
void declareVariablesBesidePrototypes(const std::string& text) {
  size_t p = 0;
  Spec s;
  if (!parseSpec(text, &p, &s)) return;
  std::string variables;
  for (const std::string& d : splitTop(text.substr(p), ','))
    if (!isPrototypeDeclarator(d)) variables += (variables.empty() ? "" : ",") + d;
  if (variables.empty()) return;
  Context ctx;
  parseDeclarationText(text.substr(0, p) + " " + variables, ctx);
}

}  // namespace

int G__listundefinedtype(const char* word) {
  const int tagnum = G__search_tagname(word, 'c');
  if (tagnum < 0) return -1;
  G__fprintf(G__undeftypefile, "class %s; /* %s %d */\n", word, G__stripfilename(G__ifile.name.c_str()).c_str(),
             G__ifile.line);
  G__fprintf(G__undeftypefile, "#pragma link off class %s;\n\n", word);
  std::fflush(G__undeftypefile);
  G__classes.globalcomp[tagnum] = 0;
  return tagnum;
}

// While the list of undefined types (-u) is open, an unknown name followed by a declarator
// at file or class scope is taken for a class declared elsewhere: it becomes a class of
// its own, and the list receives its declaration, left out of the dictionary.
static bool declareUndefinedType(const char* word) {
  if (!G__undeftypefile || !isNameStart(static_cast<unsigned char>(word[0]))) return false;
  for (const char* p = word; *p; ++p)
    if (!isNameChar(static_cast<unsigned char>(*p))) return false;
  if (G__curfuncindex != -1 && G__definingtag == -1) return false;
  if (variableNamed(word)) return false;
  const G__readposition start = G__storereadposition();
  const int c = G__fgetspace();
  G__restorereadposition(start);
  if (!(c == '*' || c == '&' || (c != EOF && isNameStart(c)))) return false;
  return G__listundefinedtype(word) >= 0;
}

int G__declarationstatement(const char* firstword) {
  if (!G__isdeclarationword(firstword) && !declareUndefinedType(firstword)) return 0;
  const std::string word = firstword;
  const bool keyword = isFundamentalWord(word) || isTagWord(word) || isQualifierWord(word);
  const G__readposition start = G__storereadposition();
  if (!keyword) {
    // A typedef or class name begins a declaration only when a declarator follows.
    int c = G__fgetspace();
    G__pushback(c);
    if (c == '(') {
      // "size_t (*f)(...)" declares a pointer to a function; "size_t(x)" converts.
      G__fgetc();
      c = G__fgetnonblank();
      G__restorereadposition(start);
      if (c != '*') return 0;
    } else if (!(c == '*' || c == '&' || (c != EOF && isNameStart(c)))) {
      return 0;
    }
  }
  std::string rest;
  const int stop = readRest(&rest);
  if (stop == EOF) {
    // The file ended inside the declaration (a list never closed, a literal never ended):
    // reported at the line where the declaration began.
    if (G__eofstate != 2 && !G__securityerror) {
      const int endline = G__ifile.line;
      G__ifile.line = start.line;
      G__unexpectedeof("G__declare");
      G__ifile.line = endline;
    }
    return 1;
  }
  const std::string written = word + " " + rest;
  // Macros inside the declaration ("int EMPTY x;", "CONST int k;", "int CONCAT(v, 1) = 7;")
  // are put in first: a macro call among the declarators is no function header.
  const std::string text = G__usesmacros(written) ? G__expandmacros(written) : written;
  if (!G__skipexec) {
    if (G__refuseconstructs(text)) return 1;
    // "= (type){...}": the brace after ')' opens a compound literal, not a function body.
    const size_t paren = text.find('(');
    const bool operatorfunction = G__cppmode && hasWordBefore(text, "operator", paren);
    if (stop == '{' && !operatorfunction && !splitTop(text, '=').empty() && splitTop(text, '=').size() > 1) {
      G__limitationerror("littéral composé (type){ ... }");
      return 1;
    }
  }
  std::string name;
  int stars = 0;
  bool reference = false;
  std::string pointedparams, spectext;
  if (!G__skipexec && isFunctionReturningRows(text)) {
    G__limitationerror("fonction renvoyant un pointeur sur tableau");
    if (stop == '{') G__fignorestream("}");
    return 1;
  }
  int returnedstars = 0;
  if (!G__plocal && !G__skipexec && isFunctionReturningPointer(text, &name, &pointedparams, &spectext, &returnedstars)) {
    size_t p = 0;
    Spec s;
    if (!parseSpec(spectext, &p, &s)) {
      if (stop == '{') G__fignorestream("}");
      return 1;
    }
    Declarator d;
    d.funcptr = true;
    d.innerstars = returnedstars;
    d.params = pointedparams;
    const SlotType st = typeOf(s, d);
    // The input goes to the '(' after the name: past the first '(' and the one after it.
    G__restorereadposition(start);
    if (G__fignorestream("(") != '(') return 1;
    const long outer = G__ifile.stream ? G__srctell(G__ifile.stream) : 0;
    if (G__fignorestream("(") != '(') return 1;
    G__setdeclarationwords(st.letter, st.typenum, -1, st.reftype, 0, s.isstatic);
    char buffer[G__LONGLINE];
    std::snprintf(buffer, sizeof buffer, "%s(", name.c_str());
    G__parsefunctionheader(buffer);
    G__resetdeclarationwords();
    // A call reads the parameters again from just inside the outer parentheses, so that
    // its way to the body passes the pointed function's parameter list too.
    const int hash = G__namehash(name.c_str());
    for (G__functable* t = G__pifunc ? G__pifunc : &G__globalfuncs; t; t = t->next)
      for (int i = 0; i < t->funccount; ++i)
        if (t->hash[i] == hash && t->name[i] && name == t->name[i] && t->entryref[i]->impl &&
            t->entryref[i]->filenum == G__ifile.fileindex)
          t->entryref[i]->filepos = outer;
    return 1;
  }
  const bool header = isFunctionHeader(text, &name, &stars, &reference);
  if (stop == '{' || header) {
    if (name.empty()) {
      G__syntaxerror(text.c_str());
      if (stop == '{') G__fignorestream("}");
      return 1;
    }
    if (G__skipexec || G__plocal) {
      // A prototype inside a function body declares nothing new; a body is skipped. The
      // variables declared beside it ("int h(int), z = 2;") are declared.
      if (stop == '{') G__fignorestream("}");
      else if (!G__skipexec) declareVariablesBesidePrototypes(text);
      return 1;
    }
    size_t p = 0;
    Spec s;
    if (!parseSpec(text, &p, &s)) {
      if (stop == '{') G__fignorestream("}");
      return 1;
    }
    const std::string specifier = text.substr(0, p);
    G__restorereadposition(start);
    if (G__fignorestream("(") != '(') return 1;
    int letter = s.letter, reftype = s.reftype;
    G__addpointerlevels(&letter, &reftype, stars);
    reftype = G__refkind(reftype, reference);
    G__setdeclarationwords(letter, stars ? -1 : s.typenum, s.tagnum, reftype, s.isconst, s.isstatic);
    std::string header = name + "(";
    char buffer[G__LONGLINE];
    std::snprintf(buffer, sizeof buffer, "%s", header.c_str());
    G__parsefunctionheader(buffer);
    // "int f(int), g(double);": each further declarator declares a function of the same
    // specifier.
    while (G__ifile.stream && G__srctell(G__ifile.stream) > 0 && G__returnstate < 2) {
      G__srcseek(G__ifile.stream, G__srctell(G__ifile.stream) - 1);
      if (G__srcgetc(G__ifile.stream) != ',') break;
      int more = 0;
      int c = G__fgetspace();
      while (c == '*') {
        ++more;
        c = G__fgetspace();
      }
      G__pushback(c);
      char next[G__ONELINE];
      c = G__fgetname(next, sizeof next, "(;,");
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        c = G__fgetspace();
        if (c != '(') G__pushback(c), c = ' ';
      }
      if (c != '(' || !next[0]) {
        // A variable among the functions: it goes up to the next ',' or ';' outside
        // brackets, and is declared with the statement's specifier.
        std::string declarator = std::string(static_cast<size_t>(more), '*') + next;
        if (c != ',' && c != ';') {
          char tail[G__LONGLINE];
          c = G__fgetstream(tail, sizeof tail, ",;");
          declarator += std::string(" ") + tail;
        }
        G__resetdeclarationwords();
        if (!next[0]) {
          G__syntaxerror(declarator.c_str());
          if (c != ';') G__fignorestream(";");
          break;
        }
        Context ctx;
        parseDeclarationText(specifier + " " + declarator, ctx);
        if (c != ',') break;
        continue;
      }
      int nextletter = s.letter, nextreftype = s.reftype;
      G__addpointerlevels(&nextletter, &nextreftype, more);
      G__setdeclarationwords(nextletter, more ? -1 : s.typenum, s.tagnum, nextreftype, s.isconst, s.isstatic);
      std::snprintf(buffer, sizeof buffer, "%s(", next);
      G__parsefunctionheader(buffer);
    }
    G__resetdeclarationwords();
    return 1;
  }
  if (stop == '}') {
    G__missingsemicolonerror(written.c_str());
    return 1;
  }
  if (G__skipexec) return 1;
  if (stop == ';' && text.find('(') != std::string::npos && text.find(',') != std::string::npos &&
      hasPrototypeAfterVariable(text)) {
    // "char name[8], initial(const char*);": the prototypes after a variable declare
    // functions that their definitions or libraries give; the variables are declared.
    declareVariablesBesidePrototypes(text);
    return 1;
  }
  Context ctx;
  parseDeclarationText(text, ctx);
  return 1;
}

int G__typedefstatement() {
  std::string rest;
  const int stop = readRest(&rest);
  if (stop != ';') {
    G__missingsemicolonerror(("typedef " + rest).c_str());
    if (stop == '{') G__fignorestream("}");
    return 0;
  }
  if (G__plocal && G__skipexec) return 1;
  if (G__plocal) {
    G__fprinterr(G__errstream, "Limitation: 'typedef' sur fonction non autorisé");
    G__printlinenum();
  }
  Context ctx;
  ctx.istypedef = true;
  const int before = G__typedefs.alltype;
  if (!parseDeclarationText(G__usesmacros(rest) ? G__expandmacros(rest) : rest, ctx)) return 0;
  // With comments kept (+V), the typedef just entered takes the comment after it.
  if (G__keepcomments && G__typedefs.alltype > before) G__findtrailingcomment(&G__typedefs.comment[G__typedefs.alltype - 1]);
  return 1;
}

long G__sizeoftypetext(const char* text) {
  const std::string t = trim(text);
  size_t p = 0;
  std::string first = readName(t, &p);
  if (first.empty() || !G__isdeclarationword(first.c_str())) return -1;
  p = 0;
  Spec s;
  const int savederror = G__errorsilent;
  if (!parseSpec(t, &p, &s)) return -1;
  G__errorsilent = savederror;
  Declarator d;
  p = skipPointerPrefix(t, p, &d.stars);
  while (p < t.size() && t[p] == '[') {
    const size_t end = groupEnd(t, p);
    if (end == std::string::npos) return -1;
    long n = 0;
    if (!evalInteger(t.substr(p + 1, end - p - 2), &n) || n <= 0) return -2;
    d.dims.push_back(static_cast<int>(n));
    p = skipBlanks(t, end);
  }
  if (skipBlanks(t, p) < t.size()) return -1;
  SlotType st = typeOf(s, d);
  if (!G__isupperletter(st.letter) && st.reftype < 2 && (st.letter == 'y' || st.letter == 'e')) return -1;
  return elementCount(st.dims) * G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum);
}

long G__sizeofdeclared(const char* text) {
  const std::string t = trim(text);
  if (t.empty()) return -1;
  int letter = 0, reftype = 0, tagnum = -1, typenum = -1;
  if (t.find("(*") != std::string::npos && G__rowpointertypetext(t.c_str(), &letter, &reftype, &tagnum, &typenum))
    return static_cast<long>(sizeof(void*));
  const long typesize = G__sizeoftypetext(t.c_str());
  if (typesize != -1) return typesize;
  if (t[0] == '"') {
    G__value v = G__getexpr(t.c_str());
    if (v.type == 'C' && v.obj.i) return static_cast<long>(std::strlen(reinterpret_cast<const char*>(v.obj.i))) + 1;
    return -1;
  }
  if (t[0] == '*')
    if (const long size = G__sizeofdereferenced(t.c_str())) return size;
  if (G__accesschainlength(t.c_str()) != t.size()) return -1;
  G__lvalue lv;
  const int resolved = G__resolveaccess(t.c_str(), &lv, 2);
  if (resolved == 0) return -1;
  if (resolved < 0) return -2;
  if (resolved == 2) return -3;  // through a null pointer: measured by the access's type
  return G__sizeoflvalue(lv);
}

bool G__declaretext(const char* text) {
  Context ctx;
  return parseDeclarationText(text, ctx);
}

bool G__declaremembertext(const char* text, int tagnum, G__memberlayout* layout) {
  Context ctx;
  ctx.member = true;
  ctx.tagnum = tagnum;
  ctx.layout = layout;
  const std::string t = trim(text);
  if (t.compare(0, 8, "typedef ") == 0) {
    Context td;
    td.istypedef = true;
    return parseDeclarationText(t.substr(8), td);
  }
  return parseDeclarationText(t, ctx);
}

bool G__parsetypetext(const char* text, G__typedesc* out) {
  const std::string t = trim(text);
  size_t p = 0;
  Spec s;
  const int silent = G__errorsilent;
  G__errorsilent = 1;
  const bool ok = parseSpec(t, &p, &s);
  G__errorsilent = silent;
  if (!ok) return false;
  int stars = 0;
  bool reference = false;
  for (;;) {
    p = skipBlanks(t, p);
    if (p < t.size() && t[p] == '*') {
      ++stars;
      ++p;
      continue;
    }
    if (p < t.size() && t[p] == '&') {
      reference = true;
      ++p;
      continue;
    }
    size_t r = p;
    const std::string w = readName(t, &r);
    if (w == "const" || w == "volatile") {
      p = r;
      continue;
    }
    break;
  }
  if (skipBlanks(t, p) < t.size()) return false;
  out->letter = s.letter;
  out->reftype = s.reftype;
  G__addpointerlevels(&out->letter, &out->reftype, stars);
  out->tagnum = s.tagnum;
  out->typenum = stars ? -1 : s.typenum;
  out->isconst = s.isconst;
  out->reference = reference;
  out->isstatic = s.isstatic;
  return true;
}
