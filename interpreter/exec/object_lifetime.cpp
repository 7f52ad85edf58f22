// The life of class objects: construction and destruction with bases and members, the
// implicit copy constructor and copy assignment, temporary objects, and new and delete with
// a registry of the blocks that new made.
#include "exec/objects.h"
#include "exec/security.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exec/alloctrack.h"
#include "exec/objects_internal.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/loader.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/templates.h"
#include "storage/varaccess.h"
#include "storage/variables.h"

using namespace objects_internal;

// ---- Construction and destruction -------------------------------------------------------

namespace {

// Writes the class of the whole object into its hidden word and into that of every
// polymorphic base part, so that a call through any base pointer finds the object's class.
void setDynamicTag(int tag, long address) {
  if (!validTag(tag) || !address) return;
  // Only storage of the block registry is written: a wild address is left alone.
  if (G__blockroom(address) < partSize(tag)) return;
  // Every part is found before any word changes: a virtual base is found through them.
  const G__baseclasstable* list = G__classes.baseclass[tag];
  std::vector<std::pair<long, long>> words;  // (word address, distance from the object)
  if (G__classes.voffset[tag] >= 0) words.emplace_back(address + G__classes.voffset[tag], 0);
  for (int k = 0; k < list->count; ++k) {
    const int base = list->basetagnum[k];
    if (!validTag(base) || G__classes.voffset[base] < 0) continue;
    const long offset = entryOffset(tag, k, address);
    words.emplace_back(address + offset + G__classes.voffset[base], offset);
  }
  for (const auto& w : words) writeHiddenWord(w.first, tag, w.second);
}

}  // namespace
namespace objects_internal {
// The class of the whole object whose part of class tag lies at address.
int dynamicTag(int tag, long address) {
  int value = -1;
  long distance = 0;
  if (!readHiddenWord(tag, address, &value, &distance)) return tag;
  if (value == tag || G__baseoffset(value, tag) >= 0) return value;
  return tag;
}

// The address of the whole object whose part of class tag lies at address.
long wholeAddress(int tag, long address) {
  int value = -1;
  long distance = 0;
  if (!readHiddenWord(tag, address, &value, &distance)) return address;
  return address - distance;
}

// A function slot of the class's own table named name; false when none.
bool findNamed(int tag, const char* name, G__functable** block, int* index) {
  const int hash = G__namehash(name);
  for (G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i)
      if (b->hash[i] == hash && b->name[i] && std::strcmp(b->name[i], name) == 0) {
        *block = b;
        *index = i;
        return true;
      }
  return false;
}

int runOn(G__value* result, G__functable* t, int i, long object, G__param* args) {
  const long saved = G__structoffset;
  G__structoffset = object;
  const int r = G__runfunctionslot(result, t, i, args);
  G__structoffset = saved;
  return r;
}
}  // namespace objects_internal
namespace {

struct MemberSlot {
  G__vartable* table;
  int index;
};

std::vector<MemberSlot> dataMembers(int tag) {
  std::vector<MemberSlot> out;
  for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->storage[i] != G__STATIC_STORAGE && v->name[i]) out.push_back({v, i});
  return out;
}

long elementCount(const G__vartable* v, int i) {
  long n = 1;
  for (int d : G__getbounds(v, i)) n *= d > 0 ? d : 1;
  return n;
}

}  // namespace
namespace objects_internal {
bool isReferenceMember(const G__vartable* v, int i) { return v->storage[i] == G__REFMEMBER_STORAGE; }
}  // namespace objects_internal
namespace {

bool isObjectMember(const G__vartable* v, int i) {
  return v->type[i] == 'u' && v->reftype[i] == 0 && isClassTag(v->tagnum[i]) && !isReferenceMember(v, i);
}

// Binds a reference member of the object at address to what the text designates.
bool bindReferenceMember(const G__vartable* v, int i, long address, const std::string* text);
}  // namespace

bool G__bindreferencemember(const G__vartable* table, int index, long object, const char* text) {
  const std::string t = text;
  return bindReferenceMember(table, index, object, &t);
}

namespace {
bool bindReferenceMember(const G__vartable* v, int i, long address, const std::string* text) {
  const char* name = v->name[i];
  if (!text) {
    G__fprinterr(G__errstream, "Erreur: Pas d'initialisation pour la référence %s", name);
    G__genericerror(nullptr);
    return false;
  }
  const G__value value = G__getexpr(text->c_str());
  if (G__returnstate >= 2 || value.type == 0) return false;
  const int letter = v->type[i];
  long target = 0;
  if (letter == 'u' && value.type == 'u' && value.obj.i) {
    const long offset = G__baseoffset(value.tagnum, v->tagnum[i], nullptr, false, value.obj.i);
    if (offset >= 0) target = value.obj.i + offset;
  } else if (value.type == letter && value.ref &&
             (!G__isupperletter(letter) || value.obj.reftype.reftype == v->reftype[i] ||
              (value.obj.reftype.reftype <= 1 && v->reftype[i] <= 1))) {
    target = value.ref;
  }
  if (!target) {
    G__fprinterr(G__errstream, "Erreur: la référence %s demande un objet de type %s", name,
                 G__type2string(letter, v->tagnum[i], v->typenum[i], v->reftype[i], 0).c_str());
    G__genericerror(nullptr);
    return false;
  }
  std::memcpy(reinterpret_cast<void*>(address + v->address[i]), &target, sizeof target);
  return true;
}

// The arguments of one initialiser-list entry.
bool evalArguments(const std::string& text, G__param* args) {
  args->paran = 0;
  if (trim(text).empty()) return true;
  return G__evalargumenttext(text.c_str(), args);
}

// The entries "name(args)" of a constructor's initialiser list.
std::vector<std::pair<std::string, std::string>> readInitList(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t p = 0;
  const size_t n = text.size();
  while (p < n) {
    while (p < n && (text[p] == ' ' || text[p] == ',' || text[p] == ':')) ++p;
    if (p >= n) break;
    size_t q = p;
    while (q < n && text[q] != '(' && text[q] != '{') ++q;
    std::string name = trim(text.substr(p, q - p));
    if (q >= n) break;
    const size_t end = G__groupend(text.c_str(), q);
    if (!end) break;
    out.emplace_back(name, text.substr(q + 1, end - q - 2));
    p = end;
  }
  return out;
}

const std::string* initFor(const std::vector<std::pair<std::string, std::string>>& list, const char* name) {
  for (const auto& e : list)
    if (e.first == name) return &e.second;
  return nullptr;
}

// Builds a base part (a part with virtual bases leaves them to the whole object).
bool buildBasePart(int base, long at, const std::vector<std::pair<std::string, std::string>>& list) {
  G__param args;
  // The base is named by its class name, or by its full template-id ("Base<T>(v)" read as
  // "Base<int>(v)"), possibly with blanks inside.
  const std::string* text = initFor(list, className(base));
  if (!text) {
    std::string full;
    for (char ch : G__fulltagname(base, 1))
      if (ch != ' ') full.push_back(ch);
    for (const auto& e : list) {
      std::string written;
      for (char ch : e.first)
        if (ch != ' ') written.push_back(ch);
      if (written == full || written == std::string(G__classes.name[base] ? G__classes.name[base] : "")) text = &e.second;
    }
  }
  if (text)
    if (!evalArguments(*text, &args) || G__returnstate >= 2) return false;
  BasePartMark mark(base, at);
  return G__constructobject(base, at, &args) && G__returnstate < 2;
}

void destroyBasePart(int base, long at) {
  BasePartMark mark(base, at);
  G__destroybuilt(base, at, 1);
}

bool buildParts(int tag, long address, const std::vector<std::pair<std::string, std::string>>& list) {
  // The parts built so far: a part that fails destroys them, last first, and only them.
  std::vector<std::pair<int, long>> built;
  size_t baseparts = 0;  // the first entries are base parts, the others members
  auto fail = [&] {
    for (size_t k = built.size(); k > 0; --k) {
      if (k <= baseparts) destroyBasePart(built[k - 1].first, built[k - 1].second);
      else G__destroybuilt(built[k - 1].first, built[k - 1].second, 1);
    }
    return false;
  };
  // The temporaries of an initialiser end once its part is built (the list exists only in
  // a constructor's own frame).
  auto endEntry = [&list] {
    if (!list.empty()) G__destroytemps(G__calldepth, true);
  };
  WholeObjectMark whole(tag, address);
  if (whole.marked) {
    // A whole object builds its virtual bases first, once each.
    const ClassExtra& e = extra(tag);
    const std::vector<int> vbases = e.vbases;
    const std::vector<long> offsets = e.vbaseoffset;
    for (size_t k = 0; k < vbases.size() && k < offsets.size(); ++k) {
      if (!buildBasePart(vbases[k], address + offsets[k], list)) return fail();
      built.emplace_back(vbases[k], address + offsets[k]);
      endEntry();
      baseparts = built.size();
    }
  }
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k) {
    if (!(bases->property[k] & 1) || (bases->property[k] & 2)) continue;
    const int base = bases->basetagnum[k];
    if (!buildBasePart(base, address + bases->baseoffset[k], list)) return fail();
    built.emplace_back(base, address + bases->baseoffset[k]);
    endEntry();
    baseparts = built.size();
  }
  for (const MemberSlot& m : dataMembers(tag)) {
    G__vartable* v = m.table;
    const int i = m.index;
    const long at = address + v->address[i];
    const std::string* text = initFor(list, v->name[i]);
    if (isReferenceMember(v, i)) {
      if (!bindReferenceMember(v, i, address, text)) return fail();
      continue;
    }
    if (isObjectMember(v, i)) {
      const long count = elementCount(v, i);
      for (long k = 0; k < count; ++k) {
        G__param args;
        const long element = at + k * G__classes.size[v->tagnum[i]];
        if (text && k == 0 && (!evalArguments(*text, &args) || G__returnstate >= 2)) return fail();
        if (!G__constructobject(v->tagnum[i], element, &args) || G__returnstate >= 2) return fail();
        built.emplace_back(v->tagnum[i], element);
      }
      if (text) endEntry();
      continue;
    }
    if (!text || v->bitwidth[i]) continue;
    G__value value = G__getexpr(text->c_str());
    if (G__returnstate >= 2) return fail();
    if (value.type == 0) continue;
    if (v->dimcount[i]) {
      G__genericerror("Erreur: Mauvais type dans l'initialisation");
      return false;
    }
    G__writestorage(v->type[i], v->reftype[i], at, G__convertvaluetype(value, v->type[i], v->reftype[i]));
    endEntry();
  }
  setDynamicTag(tag, address);
  return true;
}

bool needsBuilding(int tag) {
  if (!isClassTag(tag)) return false;
  if (G__classes.voffset[tag] >= 0 || G__classes.hasctor[tag]) return true;
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k)
    if ((bases->property[k] & 1) && needsBuilding(bases->basetagnum[k])) return true;
  for (const MemberSlot& m : dataMembers(tag))
    if (isObjectMember(m.table, m.index) && needsBuilding(m.table->tagnum[m.index])) return true;
  return false;
}

}  // namespace
namespace objects_internal {
std::string argumentTypes(const G__param* args) {
  std::string out;
  for (int k = 0; k < args->paran; ++k) {
    if (k) out += ",";
    const G__value& a = args->para[k];
    out += G__type2string(a.type, a.tagnum, a.typenum, G__isfloatingletter(a.type) ? 0 : a.obj.reftype.reftype, 0);
  }
  return out;
}
}  // namespace objects_internal
namespace {

// ---- Implicit copy constructor and copy assignment ---------------------------------------

// A function whose first parameter is an object or a reference of the class and whose other
// parameters have defaults: a copy constructor, or a copy assignment for "operator=".
bool isCopySignature(const G__functable* t, int i, int tag) {
  if (t->paramcount[i] < 1 || t->paramtype[i][0] != 'u' || t->paramtagnum[i][0] != tag) return false;
  for (int p = 1; p < t->paramcount[i]; ++p)
    if (!t->paramdefault[i][p]) return false;
  return true;
}

// Whether the class itself declares the copy operation (its name, or "operator=").
bool declaresCopy(int tag, const char* name) {
  const int hash = G__namehash(name);
  for (G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i)
      if (b->hash[i] == hash && b->name[i] && std::strcmp(b->name[i], name) == 0 && isCopySignature(b, i, tag))
        return true;
  return false;
}

const char* copyName(int tag, bool assign) { return assign ? "operator=" : className(tag); }

// Whether copying the class part by part differs from copying its bytes: a copy operation
// declared by the class, a base or a member, or a hidden word that names the class.
bool copyNeedsParts(int tag, bool assign) {
  if (!isClassTag(tag)) return false;
  if (G__classes.voffset[tag] >= 0 || declaresCopy(tag, copyName(tag, assign))) return true;
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k)
    if ((bases->property[k] & 1) && copyNeedsParts(bases->basetagnum[k], assign)) return true;
  for (const MemberSlot& m : dataMembers(tag)) {
    if (assign && isReferenceMember(m.table, m.index)) return true;
    if (isObjectMember(m.table, m.index) && copyNeedsParts(m.table->tagnum[m.index], assign)) return true;
  }
  return false;
}

G__param* objectArgument(G__param* args, int tag, long address) {
  args->paran = 1;
  G__value& v = args->para[0];
  v = G__nullvalue;
  v.type = 'u';
  v.tagnum = tag;
  v.typenum = -1;
  v.obj.i = address;
  v.ref = address;
  std::snprintf(args->parameter[0], G__ONELINE, "@");
  return args;
}

bool copyConstructParts(int tag, long to, long from);

// Copy-constructs one object: its own copy constructor, else part by part.
bool copyConstruct(int tag, long to, long from) {
  if (declaresCopy(tag, className(tag))) {
    G__param args;
    return G__constructobject(tag, to, objectArgument(&args, tag, from));
  }
  return copyConstructParts(tag, to, from);
}

// The implicit copy constructor: the bytes, then the bases and the members in declaration
// order through their own copy constructors. A part that fails destroys the parts already
// copied, last first.
bool copyConstructParts(int tag, long to, long from) {
  // A part with virtual bases holds them elsewhere: only its own bytes are copied here.
  const bool vbased = hasVirtualBases(tag);
  if (to != from)
    std::memmove(reinterpret_cast<void*>(to), reinterpret_cast<const void*>(from),
                 static_cast<size_t>(vbased ? partSize(tag) : G__classes.size[tag]));
  if (!copyNeedsParts(tag, false)) return true;
  std::vector<std::pair<int, long>> built;
  size_t baseparts = 0;  // the first entries are base parts, the others members
  auto fail = [&] {
    for (size_t k = built.size(); k > 0; --k) {
      if (k <= baseparts) destroyBasePart(built[k - 1].first, built[k - 1].second);
      else G__destroybuilt(built[k - 1].first, built[k - 1].second, 1);
    }
    return false;
  };
  auto copyBase = [&](int base, long at, long source) {
    if (at != source)
      std::memmove(reinterpret_cast<void*>(at), reinterpret_cast<const void*>(source),
                   static_cast<size_t>(partSize(base)));
    BasePartMark mark(base, at);
    if (copyNeedsParts(base, false) && (!copyConstruct(base, at, source) || G__returnstate >= 2)) return false;
    built.emplace_back(base, at);
    baseparts = built.size();
    return true;
  };
  WholeObjectMark whole(tag, to);
  if (whole.marked) {
    const std::vector<int> vbases = extra(tag).vbases;
    const std::vector<long> offsets = extra(tag).vbaseoffset;
    for (size_t k = 0; k < vbases.size() && k < offsets.size(); ++k) {
      const long source = G__baseoffset(tag, vbases[k], nullptr, false, from);
      if (source < 0 || !copyBase(vbases[k], to + offsets[k], from + source)) return fail();
    }
  }
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k) {
    if (!(bases->property[k] & 1) || (bases->property[k] & 2)) continue;
    const long offset = bases->baseoffset[k];
    if (!copyBase(bases->basetagnum[k], to + offset, from + offset)) return fail();
  }
  for (const MemberSlot& m : dataMembers(tag)) {
    if (!isObjectMember(m.table, m.index)) continue;
    const int member = m.table->tagnum[m.index];
    const long size = G__classes.size[member];
    const long count = elementCount(m.table, m.index);
    for (long e = 0; e < count; ++e) {
      const long at = m.table->address[m.index] + e * size;
      if (copyNeedsParts(member, false) && (!copyConstruct(member, to + at, from + at) || G__returnstate >= 2))
        return fail();
      built.emplace_back(member, to + at);
    }
  }
  setDynamicTag(tag, to);
  return true;
}

// The implicit copy assignment: bases, then members in declaration order, each through
// its own copy assignment when it has one; the hidden words keep naming the target's class.
bool assignParts(int tag, long to, long from) {
  if (declaresCopy(tag, "operator=")) {
    G__param args;
    G__value result;
    G__callmember(&result, to, tag, "operator=", objectArgument(&args, tag, from), false);
    return G__returnstate < 2;
  }
  if (to == from) return true;
  if (!copyNeedsParts(tag, true)) {
    std::memmove(reinterpret_cast<void*>(to), reinterpret_cast<const void*>(from),
                 static_cast<size_t>(G__classes.size[tag]));
    return true;
  }
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k)
    if ((bases->property[k] & 1) &&
        !assignParts(bases->basetagnum[k], to + entryOffset(tag, k, to), from + entryOffset(tag, k, from)))
      return false;
  for (const MemberSlot& m : dataMembers(tag)) {
    G__vartable* v = m.table;
    const int i = m.index;
    const long at = v->address[i];
    if (isReferenceMember(v, i)) {
      // A reference is never re-bound: the class has no implicit copy assignment.
      G__fprinterr(G__errstream, "Erreur: Pas d'affectation implicite pour %s, qui a le membre référence %s",
                   className(tag), v->name[i]);
      G__genericerror(nullptr);
      return false;
    }
    if (isObjectMember(v, i)) {
      const long size = G__classes.size[v->tagnum[i]];
      for (long e = 0; e < elementCount(v, i); ++e)
        if (!assignParts(v->tagnum[i], to + at + e * size, from + at + e * size)) return false;
      continue;
    }
    const long unit = G__elementsize(v->type[i], v->reftype[i], v->tagnum[i], v->typenum[i]);
    const long bytes = v->bitwidth[i] ? unit : unit * elementCount(v, i);
    if (bytes > 0)
      std::memmove(reinterpret_cast<void*>(to + at), reinterpret_cast<const void*>(from + at),
                   static_cast<size_t>(bytes));
  }
  return true;
}

}  // namespace

namespace {
// Objects whose constructor built the members and bases and now runs its body.
std::vector<std::pair<int, long>>& builtPrologues() {
  static std::vector<std::pair<int, long>> list;
  return list;
}

// Whether the constructor that just ran on the object had built its parts; forgets it.
bool takeBuiltPrologue(int tagnum, long address) {
  auto& list = builtPrologues();
  for (size_t k = list.size(); k > 0; --k)
    if (list[k - 1].first == tagnum && list[k - 1].second == address) {
      list.erase(list.begin() + static_cast<long>(k - 1));
      return true;
    }
  return false;
}

void destroyParts(int tagnum, long address);
}  // namespace

bool G__needsconstruction(int tagnum) { return needsBuilding(tagnum); }

bool G__constructorprologue(int tagnum, long address) {
  char text[G__LONGLINE];
  // The blank after "new" stays: ": p(new double[n])".
  if (G__fgetstream_new(text, sizeof text, "{") != '{') return false;
  if (!isClassTag(tagnum) || !address) return true;
  if (!buildParts(tagnum, address, readInitList(text))) return false;
  builtPrologues().emplace_back(tagnum, address);
  return true;
}

bool G__constructobject(int tagnum, long address, G__param* args) {
  if (!isClassTag(tagnum) || !address || G__skipexec) return true;
  const char* name = className(tagnum);
  if (G__classes.hasctor[tagnum]) {
    G__functable* t = nullptr;
    int i = -1;
    const int chosen = G__choosefunction(name, args, G__classes.memfunc[tagnum], &t, &i, G__CALL_CONSTRUCTOR);
    if (chosen < 0) return false;
    if (chosen > 0) {
      G__value result;
      runOn(&result, t, i, address, args);
      if (takeBuiltPrologue(tagnum, address) && G__returnstate == G__EXCEPTIONSTATE) {
        // A body that threw: its members and bases were built, the object was not.
        const G__value exception = G__exceptionvalue;
        G__returnstate = 0;
        destroyParts(tagnum, address);
        if (G__returnstate == 0) {
          G__returnstate = G__EXCEPTIONSTATE;
          G__exceptionvalue = exception;
        }
      }
      return G__returnstate < 2;
    }
  }
  if (args->paran == 0) {
    if (G__classes.hasctor[tagnum]) {
      G__fprinterr(G__errstream, "Erreur: pas de constructeur par défaut pour %s", name);
      G__genericerror(nullptr);
      return false;
    }
    return buildParts(tagnum, address, {});
  }
  const G__value& a = args->para[0];
  // An object reached through a null pointer (*p): reported as any read through it is.
  if (args->paran == 1 && a.type == 'u' && !a.obj.i && a.tagnum >= 0)
    return G__checkaccess(0, G__classes.size[tagnum], G__READACCESS) != 0;
  if (args->paran == 1 && a.type == 'u' && a.obj.i) {
    // The implicit copy constructor, from an object of the class or of a derived class,
    // which must lie in a live block (not one already freed).
    const long offset = G__baseoffset(a.tagnum, tagnum, nullptr, false, a.obj.i);
    if (offset >= 0) {
      if (!G__checkaccess(a.obj.i + offset, G__classes.size[tagnum], G__READACCESS)) return false;
      return copyConstructParts(tagnum, address, a.obj.i + offset);
    }
  }
  if (args->paran == 1 && a.type == 'u' && a.obj.i && isClassTag(a.tagnum)) {
    // An object of another class whose conversion operator gives one of this class
    // ("operator Meter()"): the object is built from what it gives.
    std::string conversion = conversionNamedByType(a.tagnum, 'u', tagnum, 0);
    const G__baseclasstable* bases = G__classes.baseclass[a.tagnum];
    for (int k = 0; k < bases->count && conversion.empty(); ++k)
      conversion = conversionNamedByType(bases->basetagnum[k], 'u', tagnum, 0);
    if (!conversion.empty()) {
      G__param none;
      none.paran = 0;
      G__value converted = G__nullvalue;
      if (!G__callmember(&converted, a.obj.i, a.tagnum, conversion.c_str(), &none, true, a.isconst & 1) ||
          G__returnstate >= 2 || converted.type != 'u' || converted.tagnum != tagnum)
        return false;
      return G__initobjectfrom(tagnum, address, converted);
    }
  }
  G__fprinterr(G__errstream, "Erreur: pas de constructeur %s(%s)", name, argumentTypes(args).c_str());
  G__genericerror(nullptr);
  return false;
}

bool G__needsdestruction(int tagnum) {
  if (!isClassTag(tagnum)) return false;
  G__functable* t = nullptr;
  int i = 0;
  if (findNamed(tagnum, (std::string("~") + className(tagnum)).c_str(), &t, &i)) return true;
  const G__baseclasstable* bases = G__classes.baseclass[tagnum];
  for (int k = 0; k < bases->count; ++k)
    if ((bases->property[k] & 1) && G__needsdestruction(bases->basetagnum[k])) return true;
  for (const MemberSlot& m : dataMembers(tagnum))
    if (isObjectMember(m.table, m.index) && G__needsdestruction(m.table->tagnum[m.index])) return true;
  return false;
}

namespace {
// The members, last first, then the direct bases, last first.
void destroyParts(int tagnum, long address) {
  std::vector<MemberSlot> members = dataMembers(tagnum);
  for (size_t k = members.size(); k > 0; --k) {
    const MemberSlot& m = members[k - 1];
    if (isObjectMember(m.table, m.index))
      G__destructarray(m.table->tagnum[m.index], address + m.table->address[m.index], elementCount(m.table, m.index));
  }
  const G__baseclasstable* bases = G__classes.baseclass[tagnum];
  for (int k = bases->count - 1; k >= 0; --k)
    if ((bases->property[k] & 1) && !(bases->property[k] & 2)) {
      BasePartMark mark(bases->basetagnum[k], address + bases->baseoffset[k]);
      G__destructobject(bases->basetagnum[k], address + bases->baseoffset[k]);
    }
  if (!hasVirtualBases(tagnum) || isBasePart(tagnum, address)) return;
  // A whole object destroys its virtual bases last, in the reverse order of their building.
  const std::vector<int> vbases = extra(tagnum).vbases;
  const std::vector<long> offsets = extra(tagnum).vbaseoffset;
  for (size_t k = vbases.size() < offsets.size() ? vbases.size() : offsets.size(); k > 0; --k) {
    BasePartMark mark(vbases[k - 1], address + offsets[k - 1]);
    G__destructobject(vbases[k - 1], address + offsets[k - 1]);
  }
}
}  // namespace

void G__destructobject(int tagnum, long address) {
  if (!isClassTag(tagnum) || !address || G__returnstate == 4 || G__returnstate >= 5) return;
  const int savedstate = G__returnstate;
  const G__value savedexception = G__exceptionvalue;
  if (savedstate == G__EXCEPTIONSTATE) G__returnstate = 0;
  WholeObjectMark whole(tagnum, address);
  setDynamicTag(tagnum, address);
  G__functable* t = nullptr;
  int i = 0;
  if (findNamed(tagnum, (std::string("~") + className(tagnum)).c_str(), &t, &i)) {
    // An object left by a goto is destroyed while the label is looked for: the
    // destructor's body runs as a body of its own, and the search goes on after it.
    std::string label;
    label.swap(G__gotolabel);
    const int seekmode = G__seekmode;
    G__seekmode = 0;
    G__value result;
    G__param none;
    runOn(&result, t, i, address, &none);
    G__gotolabel.swap(label);
    G__seekmode = seekmode;
  }
  if (G__returnstate == G__EXCEPTIONSTATE && savedstate == G__EXCEPTIONSTATE) {
    // A second exception while one unwinds ends the program.
    G__fprinterr(G__errstream, "Erreur: exception levée par le destructeur de %s pendant la propagation d'une exception",
                 className(tagnum));
    G__genericerror(nullptr);
    G__returnstate = 4;
    return;
  }
  const int state = G__returnstate;
  if (state == G__EXCEPTIONSTATE) G__returnstate = 0;  // the members and bases still go
  // A compiled class's destructor already destroyed its members and bases.
  if (G__classes.iscompiled[tagnum] != -1) destroyParts(tagnum, address);
  if (state == G__EXCEPTIONSTATE && G__returnstate == 0) G__returnstate = state;
  if (savedstate == G__EXCEPTIONSTATE && G__returnstate == 0) {
    G__returnstate = savedstate;
    G__exceptionvalue = savedexception;
  }
}

void G__destroybuilt(int tagnum, long address, long count) {
  const int state = G__returnstate;
  const G__value exception = G__exceptionvalue;
  if (state == G__EXCEPTIONSTATE) G__returnstate = 0;
  G__destructarray(tagnum, address, count);
  if (G__returnstate == 0) {
    G__returnstate = state;
    G__exceptionvalue = exception;
  }
}

void G__destructarray(int tagnum, long address, long count) {
  if (!G__needsdestruction(tagnum)) return;
  const long size = G__classes.size[tagnum];
  for (long k = count; k > 0; --k) G__destructobject(tagnum, address + (k - 1) * size);
}

bool G__initobjectfrom(int tagnum, long address, const G__value& value) {
  if (value.type == 'u' && value.tagnum == tagnum && value.obj.i && G__istempobject(value.obj.i)) {
    // A temporary of the same class becomes the object itself.
    std::memmove(reinterpret_cast<void*>(address), reinterpret_cast<const void*>(value.obj.i),
                 static_cast<size_t>(G__classes.size[tagnum]));
    G__taketempobject(value.obj.i, -1);
    return true;
  }
  G__param args;
  args.paran = 1;
  args.para[0] = value;
  std::snprintf(args.parameter[0], G__ONELINE, "@");
  return G__constructobject(tagnum, address, &args);
}

int G__assignobject(long address, int tagnum, const G__value& value) {
  const long offset =
      value.type == 'u' && value.obj.i ? G__baseoffset(value.tagnum, tagnum, nullptr, false, value.obj.i) : -1;
  if (hasFunctionNamed(tagnum, "operator=") && (offset < 0 || declaresCopy(tagnum, "operator="))) {
    G__value result;
    G__param args;
    args.paran = 1;
    args.para[0] = value;
    std::snprintf(args.parameter[0], G__ONELINE, "@");
    G__callmember(&result, address, tagnum, "operator=", &args, false);
    return G__returnstate < 2 ? 1 : 0;
  }
  if (value.type == 'u' && !value.obj.i && value.tagnum >= 0)
    return G__checkaccess(0, G__classes.size[tagnum], G__READACCESS);
  // An object of the class or of a derived class: the implicit copy assignment.
  if (offset >= 0 && (!G__checkaccess(value.obj.i + offset, G__classes.size[tagnum], G__READACCESS) ||
                      !G__checkaccess(address, G__classes.size[tagnum], G__WRITEACCESS)))
    return 0;
  if (offset >= 0) return assignParts(tagnum, address, value.obj.i + offset) ? 1 : 0;
  if (G__hasconstructor(tagnum)) {
    // Another type: a temporary built by a converting constructor, then assigned.
    const long temp = G__newtempobject(tagnum);
    if (!G__initobjectfrom(tagnum, temp, value)) return 0;
    return assignParts(tagnum, address, temp) ? 1 : 0;
  }
  G__assignerror(className(tagnum), &value);
  return 0;
}

// ---- Temporary objects ------------------------------------------------------------------

namespace {

// Storage of a temporary: a registered block, freed into the registry's quarantine.
struct BlockRelease {
  void operator()(unsigned char* p) const { G__freeblock(reinterpret_cast<long>(p)); }
};

struct TempObject {
  int depth;          // call depth of the frame that owns it
  bool statement;     // made by the statement now running at that depth
  bool named;         // the storage of a parameter: never moved from
  int tagnum;
  std::unique_ptr<unsigned char[], BlockRelease> bytes;
};

std::vector<TempObject>& temps() {
  static std::vector<TempObject> list;
  return list;
}

}  // namespace

long G__newtempobject(int tagnum, bool named) {
  const long size = isClassTag(tagnum) && G__classes.size[tagnum] > 0 ? G__classes.size[tagnum] : 1;
  const long address = G__allocblock(size, G__BLOCK_VARIABLE);
  if (!address) {
    G__mallocerror(className(tagnum));
    return 0;
  }
  TempObject t{G__calldepth, true, named, tagnum,
               std::unique_ptr<unsigned char[], BlockRelease>(reinterpret_cast<unsigned char*>(address))};
  temps().push_back(std::move(t));
  return address;
}

bool G__istempobject(long address) {
  for (const TempObject& t : temps())
    if (reinterpret_cast<long>(t.bytes.get()) == address) return !t.named;
  return false;
}

void G__taketempobject(long address, int newdepth) {
  auto& list = temps();
  for (size_t k = 0; k < list.size(); ++k)
    if (reinterpret_cast<long>(list[k].bytes.get()) == address) {
      if (newdepth < 0) {
        list.erase(list.begin() + static_cast<long>(k));  // its bytes were moved: no destructor
      } else {
        list[k].depth = newdepth;
      }
      return;
    }
}

void G__marktempstatement() {
  for (TempObject& t : temps())
    if (t.depth == G__calldepth) t.statement = false;
}

void G__destroytemps(int depth, bool statementonly) {
  // Newest first; a destructor may make temporaries of its own, so the list is re-read.
  for (;;) {
    auto& list = temps();
    size_t k = list.size();
    while (k > 0 && !(list[k - 1].depth > depth || (statementonly && list[k - 1].depth == depth && list[k - 1].statement)))
      --k;
    if (k == 0) return;
    TempObject t = std::move(list[k - 1]);
    list.erase(list.begin() + static_cast<long>(k - 1));
    if (G__showsource)
      G__fprinterr(G__errstream, "!!!Destroy temp object (%s)0x%lx createlevel=%d destroylevel=%d\n", className(t.tagnum),
                   reinterpret_cast<long>(t.bytes.get()), t.depth, depth);
    // A return in progress does not stop the destructor's body: the state is put back after.
    const int state = G__returnstate;
    if (state == 1) G__returnstate = 0;
    G__destructobject(t.tagnum, reinterpret_cast<long>(t.bytes.get()));
    if (state == 1 && G__returnstate == 0) G__returnstate = state;
    if (G__showsource && temps().empty()) G__fprinterr(G__errstream, "!!!No more temp object\n");
  }
}

void G__display_tempobject(const char* heading) {
  G__fprinterr(G__errstream, "\n%s ", heading ? heading : "");
  const auto& list = temps();
  for (size_t k = list.size(); k > 0; --k) {
    const TempObject& t = list[k - 1];
    G__fprinterr(G__errstream, "%d:(%s)0x%lx ", t.depth, G__type2string('u', t.tagnum, -1, 0, 0).c_str(),
                 reinterpret_cast<long>(t.bytes.get()));
  }
  // The bottom of the list, which holds no object.
  G__fprinterr(G__errstream, "0:(NULL)0x0 \n");
}

void G__showtempobjects(FILE* out) {
  G__fprintf(out, "!Affichage de la pile d'objet temporaire\n");
  G__fprintf(out, "current tempobj stack level = %d\n", G__calldepth);
  // Newest first; the number is the object's place in the list, the oldest being 1.
  const auto& list = temps();
  for (size_t k = list.size(); k > 0; --k) {
    const TempObject& t = list[k - 1];
    char text[G__ONELINE];
    std::snprintf(text, sizeof text, "(%s)0x%lx", G__type2string('u', t.tagnum, -1, 0, 0).c_str(),
                  reinterpret_cast<long>(t.bytes.get()));
    G__fprintf(out, "level%-3d %2d %s\n", t.depth, static_cast<int>(k), text);
  }
}

// ---- new and delete -------------------------------------------------------------------

namespace {

// A block that new made (kind G__BLOCK_NEW in the block registry, or compiled code's
// operator new): only these are ever released by delete.
const G__memblock* findBlock(long address) {
  const G__memblock* b = G__liveblockat(address);
  return b && (b->kind == G__BLOCK_NEW || (b->kind == G__BLOCK_COMPILED && b->fromnew)) ? b : nullptr;
}

// Whether delete clears the pointer it was given: only under the allocation tracking.
bool nullsDeletedPointer() { return (G__securitymask & 0x80) != 0; }

G__value nullPointer(const G__typedesc& type) {
  G__value v = G__nullvalue;
  v.type = G__upperletter(type.letter);
  v.tagnum = type.tagnum;
  v.typenum = -1;
  return v;
}

// Objects whose storage a script's own operator new gave: their operator delete gives it
// back (the storage is not a block of new).
struct UserAllocation {
  int tagnum;
  long count;
  bool array;
};
std::map<long, UserAllocation>& userAllocations() {
  static std::map<long, UserAllocation> all;
  return all;
}

// Whether the script defines a global function of that name.
bool scriptGlobalFunction(const char* name) {
  const int hash = G__namehash(name);
  for (G__functable* t = &G__globalfuncs; t; t = t->next)
    for (int i = 0; i < t->funccount; ++i)
      if (t->hash[i] == hash && t->name[i] && std::strcmp(t->name[i], name) == 0 && t->entryref[i] &&
          t->entryref[i]->filenum >= 0)
        return true;
  return false;
}

// The class (itself or a base) whose member of that name a new or delete of the class calls;
// -1 for none.
int memberOperatorOwner(int tag, const char* name) {
  if (!isClassTag(tag)) return -1;
  if (hasFunctionNamed(tag, name)) return tag;
  const G__baseclasstable* list = G__classes.baseclass[tag];
  for (int k = 0; k < list->count; ++k)
    if (hasFunctionNamed(list->basetagnum[k], name)) return list->basetagnum[k];
  return -1;
}

// Calls the script's operator new or delete that applies (the class's own, else the global
// one); false when the script defines none.
bool callUserOperator(int tag, const char* name, const G__value& argument, G__value* result) {
  G__param args;
  args.paran = 1;
  args.para[0] = argument;
  *result = G__nullvalue;
  if (memberOperatorOwner(tag, name) >= 0) return G__callmember(result, 0, tag, name, &args, false, 0) != 0;
  if (!scriptGlobalFunction(name)) return false;
  int found = 0;
  G__evalcallwithargs(result, name, &args, &found, G__CALL_PLAIN);
  return found != 0;
}

}  // namespace

G__value G__newoperator(const char* text) {
  if (G__securityrefuses(0x100000)) return G__nullvalue;
  std::string t = trim(text);
  // "new (address) type": the object is built in storage the script gives.
  long placement = 0;
  const bool placed = !t.empty() && t[0] == '(';
  if (placed) {
    const size_t end = G__groupend(t.c_str(), 0);
    if (!end) {
      G__syntaxerror(t.c_str());
      return G__nullvalue;
    }
    const G__value where = G__getexpr(t.substr(1, end - 2).c_str());
    if (G__returnstate >= 2 || where.type == 0) return G__nullvalue;
    if (!G__isupperletter(where.type) || G__int(where) == 0) {
      G__fprinterr(G__errstream, "Erreur: new avec placement demande une adresse: %s", t.substr(0, end).c_str());
      G__genericerror(nullptr);
      return G__nullvalue;
    }
    placement = G__int(where);
    t = trim(t.substr(end));
  }
  // The type up to '(' or '[' at depth 0.
  size_t p = 0;
  while (p < t.size() && t[p] != '(' && t[p] != '[') {
    const size_t end = t[p] == '<' ? G__templateargsend(t, p) : std::string::npos;
    p = end != std::string::npos ? end : p + 1;
  }
  const std::string typetext = trim(t.substr(0, p));
  G__typedesc type;
  if (typetext.empty() || !G__parsetypetext(typetext.c_str(), &type) || type.reference) {
    G__fprinterr(G__errstream, "Erreur: Type %s non défini Fichier:%s Ligne:%d\n", typetext.c_str(),
                 G__stripfilename(G__ifile.name.c_str()).c_str(), G__ifile.line);
    G__securityerror = 1;
    G__aborttest();
    return G__nullvalue;
  }
  bool array = false;
  bool zeroed = false;
  long count = 1;
  std::string inittext;
  bool hasinit = false;
  if (p < t.size() && t[p] == '[') {
    const size_t end = G__groupend(t.c_str(), p);
    if (!end) {
      G__syntaxerror(t.c_str());
      return G__nullvalue;
    }
    G__value n = G__getexpr(t.substr(p + 1, end - p - 2).c_str());
    if (n.type == 0 || G__isfloatingvalue(n) || G__isupperletter(n.type)) {
      G__fprinterr(G__errstream, "Erreur: Mauvaise dimension de tableau %s", t.c_str());
      G__genericerror(nullptr);
      return G__nullvalue;
    }
    count = G__int(n);
    array = true;
    p = end;
    // "new int[n]()": the elements are value-initialised (zero, or default-constructed).
    const size_t open = t.find_first_not_of(" \t", p);
    if (open != std::string::npos && t[open] == '(') {
      const size_t close = t.find_first_not_of(" \t", open + 1);
      if (close != std::string::npos && t[close] == ')') {
        p = close + 1;
        zeroed = true;
      }
    }
  } else if (p < t.size() && t[p] == '(') {
    const size_t end = G__groupend(t.c_str(), p);
    if (!end) {
      G__syntaxerror(t.c_str());
      return G__nullvalue;
    }
    inittext = t.substr(p + 1, end - p - 2);
    hasinit = true;
    p = end;
  }
  if (trim(t.substr(p)).size()) {
    G__syntaxerror(t.c_str());
    return G__nullvalue;
  }
  const bool object = type.letter == 'u' && type.reftype == 0 && isClassTag(type.tagnum);
  if (object && !G__instantiable(type.tagnum)) return G__nullvalue;
  const long size = G__elementsize(type.letter, type.reftype, type.tagnum, type.typenum);
  if (size <= 0 || (type.letter == 'y' && type.reftype == 0)) {
    G__fprinterr(G__errstream, "Erreur: Type %s non défini Fichier:%s Ligne:%d\n", typetext.c_str(),
                 G__stripfilename(G__ifile.name.c_str()).c_str(), G__ifile.line);
    G__securityerror = 1;
    G__aborttest();
    return G__nullvalue;
  }
  if (count < 0 || count > (1L << 31) / size) {
    G__fprinterr(G__errstream, "Erreur: allocation mémoire pour %s %s taille=%ld pinc=%ld Fichier:%s Ligne:%d\n",
                 typetext.c_str(), "new", size, count, G__stripfilename(G__ifile.name.c_str()).c_str(), G__ifile.line);
    G__securityerror = 1;
    G__aborttest();
    return G__nullvalue;
  }
  if (placed && G__writableroom(placement) < size * count) {
    // Only storage of the script that holds the whole object may take it.
    G__fprinterr(G__errstream, "Erreur: new avec placement: %ld octets demandés à 0x%lx, %ld disponibles", size * count,
                 placement, G__writableroom(placement) < 0 ? 0L : G__writableroom(placement));
    G__genericerror(nullptr);
    return G__nullvalue;
  }
  // The script's own operator new, when it defines one, gives the storage.
  bool user = false;
  long address = 0;
  if (!placed && !G__skipexec && !G__compileonly) {
    G__value given = G__nullvalue;
    user = callUserOperator(object ? type.tagnum : -1, array ? "operator new[]" : "operator new",
                            G__makeint('k', count > 0 ? size * count : 0), &given);
    if (user) {
      if (G__returnstate >= 2) return G__nullvalue;
      address = G__int(given);
      if (!address) return nullPointer(type);
      if (G__writableroom(address) < size * count) {
        G__fprinterr(G__errstream, "Erreur: operator new a donné %ld octets à 0x%lx, %ld demandés",
                     G__writableroom(address) < 0 ? 0L : G__writableroom(address), address, size * count);
        G__genericerror(nullptr);
        return G__nullvalue;
      }
    }
  }
  if (!user) address = placed ? placement : G__allocblock(count > 0 ? size * count : 0, G__BLOCK_NEW);
  if (!address) {
    G__mallocerror(typetext.c_str());
    return G__nullvalue;
  }
  if (user) {
    userAllocations()[address] = UserAllocation{object ? type.tagnum : -1, count, array};
  } else if (!placed) {
    G__setobjectinfo(address, count, object ? type.tagnum : -1, array);
  }
  // Storage of the script is released by its owner, never here.
  auto release = [&] {
    if (user) {
      userAllocations().erase(address);
      G__value ignored;
      callUserOperator(object ? type.tagnum : -1, array ? "operator delete[]" : "operator delete",
                       G__makeint('Y', address), &ignored);
    } else if (!placed) {
      G__freeblock(address);
    }
  };
  G__value result = nullPointer(type);
  result.obj.i = address;
  result.obj.reftype.reftype = type.reftype;
  if (G__skipexec) return result;
  if (zeroed && placed) std::memset(reinterpret_cast<void*>(address), 0, static_cast<size_t>(size * count));
  if (object) {
    G__param args;
    if (hasinit && !evalArguments(inittext, &args)) {
      release();
      return G__nullvalue;
    }
    for (long k = 0; k < count; ++k) {
      if (!G__constructobject(type.tagnum, address + k * size, &args) || G__returnstate >= 2) {
        // A constructor that failed: the elements already built go, then the storage.
        G__destroybuilt(type.tagnum, address, k);
        release();
        return G__nullvalue;
      }
    }
  } else if (hasinit && !trim(inittext).empty()) {
    G__value v = G__getexpr(inittext.c_str());
    if (v.type == 0) {
      release();
      return G__nullvalue;
    }
    G__writestorage(type.letter, type.reftype, address, G__convertvaluetype(v, type.letter, type.reftype));
  }
  if (G__tracking() && !placed && !user) G__addalloctable(address, result.type, object ? type.tagnum : -1);
  return result;
}

int G__deleteoperator(const char* text, bool array) {
  if (G__securityrefuses(0x100000)) return 0;
  const std::string operand = trim(text);
  G__value v = G__getexpr(operand.c_str());
  if (G__returnstate >= 2) return 0;
  if (v.type == 0 || !G__isupperletter(v.type)) {
    G__fprinterr(G__errstream, "Erreur: %s Impossible d'effacer ", operand.c_str());
    G__genericerror(nullptr);
    return 0;
  }
  long address = v.obj.i;
  if (address == 0 || G__skipexec) return 0;
  const bool object = v.type == 'U' && v.obj.reftype.reftype == 0 && isClassTag(v.tagnum);
  int tag = object ? v.tagnum : -1;
  if (object && !array) {
    // A base pointer into a derived object: the whole object goes.
    const int dyn = dynamicTag(tag, address);
    if (dyn != tag) {
      address = wholeAddress(tag, address);
      tag = dyn;
    }
  }
  auto userMade = userAllocations().find(address);
  if (userMade != userAllocations().end()) {
    // Storage of the script's operator new: the object is destroyed here and the storage
    // given back through the script's operator delete.
    const UserAllocation made = userMade->second;
    if (array != made.array) {
      G__fprinterr(G__errstream, array ? "Erreur: delete[] sur mauvais objet 0x%lx"
                                       : "Erreur: delete sur le tableau 0x%lx alloué par new[] (delete[] attendu)",
                   address);
      G__genericerror(nullptr);
      return 0;
    }
    userAllocations().erase(userMade);
    if (made.tagnum >= 0) {
      if (array) G__destructarray(made.tagnum, address, made.count);
      else G__destructobject(tag, address);
    }
    // Without an operator delete of the script, the storage stays with whoever gave it.
    G__value ignored;
    callUserOperator(made.tagnum >= 0 && !array ? tag : made.tagnum, array ? "operator delete[]" : "operator delete",
                     G__makeint('Y', address), &ignored);
    if (nullsDeletedPointer() && v.ref && !G__skipexec && G__accesschainlength(operand.c_str()) == operand.size() &&
        operand.find('[') == std::string::npos)
      G__letvariable(operand.c_str(), G__makeint('i', 0));
    return 0;
  }
  const G__memblock* block = findBlock(address);
  if (!block) {
    G__fprinterr(G__errstream, "Erreur: Impossible de libérer 0x%lx, pas alloué.", address);
    G__genericerror(nullptr);
    return 0;
  }
  if (array && !block->array) {
    G__fprinterr(G__errstream, "Erreur: delete[] sur mauvais objet 0x%lx", address);
    G__genericerror(nullptr);
    return 0;
  }
  if (!array && block->array) {
    G__fprinterr(G__errstream, "Erreur: delete sur le tableau 0x%lx alloué par new[] (delete[] attendu)", address);
    G__genericerror(nullptr);
    return 0;
  }
  const G__memblock taken = *block;
  // The tracked pointers that still refer to the object become null.
  if (G__tracking() && G__istrackedalloc(address)) G__delalloctable(address);
  // An object compiled code made with new is destroyed by its class's destructor as well.
  if (taken.tagnum >= 0 || (object && !array && taken.kind == G__BLOCK_COMPILED)) {
    if (array) G__destructarray(taken.tagnum, address, taken.count);
    else G__destructobject(tag, address);
  }
  G__freeblock(address);
  // Under the allocation tracking, the deleted pointer variable no longer points anywhere;
  // otherwise it keeps its value, as compiled C++ leaves it.
  if (!nullsDeletedPointer()) return 0;
  if (v.ref && !G__skipexec && G__accesschainlength(operand.c_str()) == operand.size() &&
      operand.find('[') == std::string::npos) {
    G__value zero = G__makeint('i', 0);
    G__letvariable(operand.c_str(), zero);
  } else if (v.ref && !G__skipexec && G__checkaccess(v.ref, static_cast<long>(sizeof(long)), G__WRITEACCESS)) {
    // An element ("delete v[i]", also through an operator[]): its storage is cleared.
    *reinterpret_cast<long*>(v.ref) = 0;
  }
  return 0;
}

void G__freenewblocks() {
  G__resetalloctable();
  builtPrologues().clear();
  memberFunctions().clear();
  G__freeblocksof(G__BLOCK_NEW);
  userAllocations().clear();
  temps().clear();
  friendFunctions().clear();
  extras().clear();
}
