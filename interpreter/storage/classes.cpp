// The class table: lookup and creation by name, and member layout.
#include "storage/classes.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "exec/functable.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/templates.h"

// The order of the tests decides which scope wins: a class body being read comes before the member
// function around it, and the namespace is asked last. The result is -1 at file scope.
int G__currentscope() {
  if (G__definingtag != -1) return G__deftagnum;
  if (G__inmemberfunc) return G__memberfunctag;
  return G__namespacecontext();
}

namespace {

// A stack of the namespace bodies being read, innermost at the back. Being static inside the
// function, it is built on first use, whatever the order of static initialization.
std::vector<int>& namespaceBodies() {
  static std::vector<int> list;
  return list;
}

// The range test comes first, so -1 or an index past the table gives false and never reads
// G__classes.type out of bounds.
bool isNamespaceTag(int t) { return t >= 0 && t < G__classes.alltag && G__classes.type[t] == 'n'; }

}  // namespace

void G__enternamespacebody(int tag) { namespaceBodies().push_back(tag); }

// Pairs with G__enternamespacebody. A call with no body open does nothing, since pop_back on an
// empty vector is undefined.
void G__leavenamespacebody() {
  if (!namespaceBodies().empty()) namespaceBodies().pop_back();
}

// Only the innermost entry counts: when its tag is not a namespace the result is -1, not the next
// body out.
int G__namespacebody() {
  const int t = namespaceBodies().empty() ? -1 : namespaceBodies().back();
  return isNamespaceTag(t) ? t : -1;
}

// The walk starts at the parent, so a namespace is never its own enclosing one. The guard stops
// after 64 steps, so a parent chain that loops cannot hang the interpreter.
int G__enclosingnamespace(int ns) {
  if (ns < 0 || ns >= G__classes.alltag) return -1;
  for (int t = G__classes.parent[ns], guard = 0; t >= 0 && t < G__classes.alltag && guard < 64;
       t = G__classes.parent[t], ++guard)
    if (G__classes.type[t] == 'n') return t;
  return -1;
}

// While a function runs, its function table's tag decides and the open namespace bodies are
// ignored. A method of class C declared in namespace N gives N through G__enclosingnamespace; a
// function whose table has no tag gives -1.
int G__namespacecontext() {
  if (G__plocal && G__plocal->ifunc && G__plocal->ifn >= 0) {
    const int t = G__plocal->ifunc->tagnum;
    if (t < 0 || t >= G__classes.alltag) return -1;
    return G__classes.type[t] == 'n' ? t : G__enclosingnamespace(t);
  }
  return G__namespacebody();
}

std::string G__namespacename(int ns, const char* name) { return G__fulltagname(ns, 1) + "::" + name; }

// A tag that is no namespace, one already listed, or one arriving when the table holds G__MAXBASE
// entries is dropped without a report. List order matters: G__lookuptagname takes the first match.
void G__addusingnamespace(int tag) {
  if (!isNamespaceTag(tag)) return;
  G__baseclasstable& list = G__usinglist;
  for (int k = 0; k < list.count; ++k)
    if (list.basetagnum[k] == tag) return;
  if (list.count >= G__MAXBASE) return;
  list.basetagnum[list.count] = static_cast<short>(tag);
  list.baseoffset[list.count] = 0;
  list.baseaccess[list.count] = 1;
  list.property[list.count] = 0;
  ++list.count;
}

int G__usingnamespacecount() { return G__usinglist.count; }

// The tag is tested again on reading, so a caller must be ready for -1 even when k is below
// G__usingnamespacecount.
int G__usingnamespace(int k) {
  if (k < 0 || k >= G__usinglist.count) return -1;
  const int t = G__usinglist.basetagnum[k];
  return isNamespaceTag(t) ? t : -1;
}

namespace {

// Position of the last "::" outside "<...>" and quotes; npos when none.
size_t lastScopeOperator(const std::string& s) {
  // Template arguments are skipped by counting angle brackets: in "A<B::C>::D" the first "::" lies
  // at depth 1, so the result is 7, the position of the second.
  int depth = 0;
  int quote = 0;
  size_t found = std::string::npos;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (quote) {
      // Steps over the escaped character, so that an escaped quote does not end the literal.
      if (c == '\\') ++i;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (c == ':' && s[i + 1] == ':' && depth == 0) {
      found = i;
      ++i;
    }
  }
  return found;
}

// Entry of that name whose enclosing scope is exactly the given one, newest first.
int findInScope(const char* atom, int scope) {
  // Comparing lengths first spares most string compares. The scan runs down from the last entry,
  // so of two entries with the same name and scope the later one is found.
  const int len = static_cast<int>(std::strlen(atom));
  for (int t = G__classes.alltag - 1; t >= 0; --t)
    if (G__classes.namelength[t] == len && G__classes.name[t] && std::strcmp(G__classes.name[t], atom) == 0 &&
        G__classes.parent[t] == scope)
      return t;
  return -1;
}

// Visible entry: the scope, then its enclosing scopes out to the file scope. In C every
// structure tag is visible wherever it was declared.
int findVisible(const char* atom, int scope) {
  // The file scope, -1, is searched as the last round. The break at s < 0 must come before the
  // loop step, which would otherwise read parent[-1].
  for (int s = scope;; s = G__classes.parent[s]) {
    int t = findInScope(atom, s);
    // A class sees the nested classes and enumerations of its bases.
    const G__baseclasstable* bases = s >= 0 && G__classes.type[s] != 'n' ? G__classes.baseclass[s] : nullptr;
    // Bases are tried in table order, and only while the scope itself has no such name, so a
    // nested class hides one of the same name in a base.
    for (int k = 0; t < 0 && bases && k < bases->count; ++k) t = findInScope(atom, bases->basetagnum[k]);
    if (t >= 0) return t;
    if (s < 0) break;
  }
  // The parent is not compared here, so the newest tag of that name wins whatever scope declared
  // it.
  if (!G__cppmode) {
    const int len = static_cast<int>(std::strlen(atom));
    for (int t = G__classes.alltag - 1; t >= 0; --t)
      if (G__classes.namelength[t] == len && G__classes.name[t] && std::strcmp(G__classes.name[t], atom) == 0)
        return t;
  }
  return -1;
}

}  // namespace

// Turns a possibly qualified name into a tag, or -1. Scopes are tried first, then using
// namespaces, typedefs and finally template instances. With noerror 0 a failure is reported, with
// 1 it is silent, and with 2 it is silent and no template is instantiated for the name or its
// prefix.
int G__lookuptagname(const char* name, int noerror) {
  std::string text = name;
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  std::string atom = text;
  int scope = G__currentscope();
  bool prefixed = false;
  const size_t at = lastScopeOperator(text);
  if (at != std::string::npos) {
    prefixed = true;
    std::string prefix = text.substr(0, at);
    atom = text.substr(at + 2);
    if (prefix.empty() || (prefix == "std" && G__ignorestd)) {
      scope = -1;
    } else {
      // The prefix is resolved by the same function, so "A::B::C" first finds "A::B", which in
      // turn finds "A". A prefix that fails ends the search here, since that call has already made
      // any report due.
      scope = G__lookuptagname(prefix.c_str(), noerror);
      if (scope < 0) return -1;
    }
  }
  // A qualified name must be declared exactly in the scope its prefix names; only an unqualified
  // one is searched outwards through the enclosing scopes.
  int t = prefixed ? findInScope(atom.c_str(), scope) : findVisible(atom.c_str(), scope);
  for (int k = 0; t < 0 && !prefixed && k < G__usingnamespacecount(); ++k)
    if (G__usingnamespace(k) >= 0) t = findInScope(atom.c_str(), G__usingnamespace(k));
  // The names declared in a namespace body belong to the file scope; the namespace's name
  // qualifies them.
  // An instance of a template of the namespace is not the file scope's instance of a
  // template of the same name.
  if (t < 0 && prefixed && scope >= 0 && G__classes.type[scope] == 'n' &&
      !(atom.find('<') != std::string::npos && G__hasclasstemplatein(atom.substr(0, atom.find('<')), scope)))
    t = findInScope(atom.c_str(), -1);
  if (t < 0 && atom.empty()) t = prefixed ? findInScope("$", scope) : findVisible("$", scope);
  if (t >= 0) return t;
  // A typedef that names a class stands for it.
  int typenum = G__search_typename_exact(text.c_str(), -1);
  // "std::ostream" with std taken as the file scope, "::T": the file scope's typedef.
  if (typenum < 0 && prefixed && scope < 0) typenum = G__search_typename_exact(atom.c_str(), -1);
  // A typedef of a non-class type has a negative tagnum and falls through to the later steps.
  if (typenum >= 0 && G__typedefs.tagnum[typenum] >= 0) return G__typedefs.tagnum[typenum];
  // A template-id of a class template: its instance.
  if (noerror != 2 && !text.empty() && text.back() == '>' && text.find('<') != std::string::npos) {
    t = G__instantiateclasstemplate(text.c_str());
    if (t >= 0) return t;
  }
  // Text holding an operator character gives -1 without a report, even with noerror 0. That
  // includes a template-id that could not be instantiated, because of its angle brackets.
  if (noerror == 0 && text.find_first_of("!%&*+-/<=>@^|~") == std::string::npos) {
    G__fprinterr(G__errstream, "Erreur: class,struct,union ou type %s non défini ", text.c_str());
    G__genericerror(nullptr);
  }
  return -1;
}

// Finds the tag or makes a new entry. An upper-case kind marks a declaration, which may hide a
// name of an outer scope; a lower-case kind accepts whatever visible entry the lookup finds.
int G__search_tagname(const char* name, int kind) {
  const bool declaring = std::isupper(kind) != 0;
  kind = std::tolower(kind);
  if (std::strlen(name) >= static_cast<size_t>(G__MAXCLASSNAME)) {
    G__fprinterr(G__errstream, "Limitation: nom de classe trop long. < %d SVP", G__MAXCLASSNAME);
    G__genericerror(nullptr);
    return -1;
  }
  std::string text = name;
  // Mode 2 is used because a missing name is normal here: it must neither be reported nor start a
  // template instantiation.
  int found = G__lookuptagname(text.c_str(), 2);
  const size_t at = lastScopeOperator(text);
  int envscope = G__currentscope();
  if (at != std::string::npos) envscope = G__lookuptagname(text.substr(0, at).c_str(), 1);
  // A declaration makes a new entry when the name found belongs to another scope.
  if (found >= 0 && declaring && G__classes.parent[found] != envscope &&
      !(at == std::string::npos && G__classes.parent[found] == -1 && envscope == -1))
    found = -1;
  if (found >= 0) {
    // Type 0 means the entry has no kind yet, and it takes this one. A kind already set is kept,
    // even when the caller asks for another.
    if (G__classes.type[found] == 0) G__classes.type[found] = static_cast<char>(kind);
    return found;
  }
  if (G__classes.alltag >= G__MAXSTRUCT) {
    G__fprinterr(G__errstream, "Limitation: Nombre de struct/union supérieur à %d Fichier:%s Ligne:%d\nerror fatale, abandon. (%s)\n",
                 G__MAXSTRUCT, G__ifile.name.c_str(), G__ifile.line, G__interpretername.c_str());
    G__eofstate = 1;
    return -1;
  }
  int parent;
  std::string stored = text;
  if (at != std::string::npos) {
    std::string prefix = text.substr(0, at);
    stored = text.substr(at + 2);
    parent = (prefix == "std" && G__ignorestd) ? -1 : G__lookuptagname(prefix.c_str(), 0);
  } else {
    // An unqualified new name belongs to the class being defined, else to the open namespace body.
    // Unlike G__currentscope, this does not consider the class of a member function.
    parent = G__definingtag != -1 ? G__deftagnum : G__namespacebody();
  }
  if (stored.compare(0, 9, "G__NONAME") == 0) stored.clear();
  // The new entry sits at index alltag, which is raised only once every field is filled, so table
  // scans made meanwhile do not meet a half-built class.
  const int t = G__classes.alltag;
  G__classes.type[t] = static_cast<char>(kind);
  G__classes.name[t] = G__dupname(stored.c_str());
  G__classes.namelength[t] = static_cast<int>(stored.size());
  // The size stays 0 until the layout is finished; G__finishlayout stores at least 1.
  G__classes.size[t] = 0;
  G__classes.memvar[t] = G__newvartable();
  G__classes.memvar[t]->scopetag = t;
  G__classes.memfunc[t] = G__newfunctable(t, 0);
  G__classes.baseclass[t] = new G__baseclasstable{};
  G__classes.voffset[t] = -1;
  G__classes.globalcomp[t] = static_cast<signed char>(G__defaultlink ? G__globalcomp : 0);
  G__classes.iscompiled[t] = 0;
  G__classes.isabstract[t] = 0;
  G__classes.protectedaccess[t] = 0;
  G__classes.line[t] = -1;
  G__classes.filenum[t] = -1;
  G__classes.parent[t] = static_cast<short>(parent);
  G__classes.funcs[t] = 0;
  G__classes.istypedefed[t] = 0;
  G__classes.istrace[t] = 0;
  G__classes.isbreak[t] = 0;
  G__classes.friendtag[t] = nullptr;
  G__classes.comment[t] = G__commentpos{};
  G__classes.memvarsetup[t] = nullptr;
  G__classes.memfuncsetup[t] = nullptr;
  G__classes.frameworkflag[t] = 0;
  G__classes.extrainfo[t] = nullptr;
  G__tagserial[t] = G__newserial();
  G__classes.hasctor[t] = 0;
  G__classes.defaulttypedef[t] = -1;
  G__classes.userparam[t] = 0;
  G__classes.alltag = t + 1;
  return t;
}

// The pointer test must come first: an upper-case letter or a reftype of 2 or more takes one
// pointer whatever it points to, even a class whose size is still 0.
int G__elementsize(int letter, int reftype, int tagnum, int /*typenum*/) {
  if (G__isupperletter(letter) || reftype >= 2) return static_cast<int>(sizeof(void*));
  if (letter == 'u') return (tagnum >= 0 && tagnum < G__classes.alltag) ? G__classes.size[tagnum] : 0;
  if (letter == 'i' && tagnum >= 0) return 4;  // enumeration
  return G__sizeofletter(letter);
}

// The largest alignment among the virtual table pointer, the bases and the non-static members,
// found by recursion through G__elementalign for members of class type. A class with none of these
// gives 1.
int G__classalign(int tagnum) {
  if (tagnum < 0 || tagnum >= G__classes.alltag) return 1;
  if (G__classes.type[tagnum] == 'e') return 4;
  int align = G__classes.voffset[tagnum] >= 0 ? 8 : 1;
  if (const G__baseclasstable* bases = G__classes.baseclass[tagnum])
    for (int k = 0; k < bases->count; ++k) {
      const int a = G__classalign(bases->basetagnum[k]);
      if (a > align) align = a;
    }
  for (G__vartable* v = G__classes.memvar[tagnum]; v; v = v->next)
    for (int i = 0; i < v->count; ++i) {
      // Static members take no room in the object, so they must not raise its alignment.
      if (v->storage[i] == G__STATIC_STORAGE) continue;
      if (v->bitwidth[i] && v->name[i] && std::strncmp(v->name[i], "G__pad", 6) == 0) continue;
      int a = G__elementalign(v->type[i], v->reftype[i], v->tagnum[i], v->typenum[i]);
      if (a > align) align = a;
    }
  return align;
}

// A class is aligned by its strictest part, not its size: one made of three ints has 12 bytes but
// aligns to 4. Other types align to their size, with 1 in place of 0 so the result can be used as
// a divisor.
int G__elementalign(int letter, int reftype, int tagnum, int typenum) {
  if (G__isupperletter(letter) || reftype >= 2) return static_cast<int>(sizeof(void*));
  if (letter == 'u') return G__classalign(tagnum);
  if (letter == 'a') return 8;  // a pointer to a member function: two words
  const int size = G__elementsize(letter, reftype, tagnum, typenum);
  return size > 0 ? size : 1;
}

// Returns the member's byte offset and moves the end of the layout past it. After a char, bits is
// 8; an int then goes from byte 1 up to offset 4 and leaves bits at 64. Bits left over from a
// preceding bit-field are first rounded up to a whole byte.
long G__placemember(G__memberlayout* layout, long size, int align) {
  if (align < 1) align = 1;
  if (align > layout->maxalign) layout->maxalign = align;
  // Union members all start at 0, so bits keeps the largest size instead of a running end.
  if (layout->isunion) {
    if (size * 8 > layout->bits) layout->bits = size * 8;
    return 0;
  }
  long offset = (layout->bits + 7) / 8;
  offset = (offset + align - 1) / align * align;
  layout->bits = (offset + size) * 8;
  return offset;
}

// Returns the byte offset of the storage unit holding the field and puts the field's place inside
// that unit in bitoffset. The layout counts in bits so that neighbouring fields can share a unit.
long G__placebitfield(G__memberlayout* layout, int width, int unitsize, int* bitoffset) {
  const long unitbits = unitsize * 8L;
  if (layout->isunion) {
    *bitoffset = 0;
    if (width > 0 && unitsize > layout->maxalign) layout->maxalign = unitsize;
    // A union grows by the field's width rounded up to whole bytes, not by the whole unit: a width
    // of 5 needs 8 bits. G__finishlayout then pads to the alignment.
    if (unitsize * 8L > layout->bits && width > 0) layout->bits = (width + 7) / 8 * 8 > layout->bits ? (width + 7) / 8 * 8 : layout->bits;
    return 0;
  }
  long start = layout->bits;
  // maxalign is left alone, so a zero-width field moves the next field without raising the
  // alignment of the class.
  if (width == 0) {
    // Closes the current unit: the next field starts at the next unit boundary.
    layout->bits = (start + unitbits - 1) / unitbits * unitbits;
    *bitoffset = 0;
    return layout->bits / 8;
  }
  // A field may not straddle two units. With 4-byte units, 15 bits starting at bit 20 would end at
  // bit 34, so the field moves to bit 32: the unit offset is 4, bitoffset 0, and bits becomes 47.
  if (start / unitbits != (start + width - 1) / unitbits) start = (start + unitbits - 1) / unitbits * unitbits;
  const long unit = start / unitbits * unitsize;
  *bitoffset = static_cast<int>(start % unitbits);
  layout->bits = start + width;
  if (unitsize > layout->maxalign) layout->maxalign = unitsize;
  return unit;
}

// Pads the size to a multiple of the alignment so that array elements stay aligned: an int
// followed by a char ends at 5 bytes and becomes 8. maxalign must be at least 1, as it divides. An
// empty class gets size 1, and a negative tagnum stores nothing.
void G__finishlayout(G__memberlayout* layout) {
  long size = (layout->bits + 7) / 8;
  size = (size + layout->maxalign - 1) / layout->maxalign * layout->maxalign;
  if (size == 0) size = 1;
  if (layout->tagnum >= 0) G__classes.size[layout->tagnum] = static_cast<int>(size);
}

// Searches only the class's own chain of tables, not its bases. The index is relative to the
// returned table, so the two must be used together, and it is left unwritten when the result is
// null.
G__vartable* G__findmember(int tagnum, const char* name, int* index) {
  if (tagnum < 0 || tagnum >= G__classes.alltag) return nullptr;
  const int hash = G__namehash(name);
  for (G__vartable* v = G__classes.memvar[tagnum]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->hash[i] == hash && v->name[i] && std::strcmp(v->name[i], name) == 0) {
        *index = i;
        return v;
      }
  return nullptr;
}
