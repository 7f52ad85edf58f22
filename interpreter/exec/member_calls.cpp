// Calls on class objects: member functions with access checks and virtual dispatch, and
// pointers to data members and to member functions.
#include "exec/objects.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exec/objects_internal.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/state.h"
#include "storage/classes.h"
#include "storage/templates.h"

using namespace objects_internal;

// ---- Member calls ---------------------------------------------------------------------

namespace {

// A virtual function called on the part of class owner at *self: the override of the
// object's dynamic class, with *self moved to the part of the class that defines it.
void dispatchVirtual(int owner, G__functable** t, int* i, long* self) {
  if (!(*t)->isvirtual[*i] || !*self || G__classes.voffset[owner] < 0) return;
  const int dyn = dynamicTag(owner, *self);
  if (dyn == owner) return;
  const long complete = wholeAddress(owner, *self);
  G__functable* ot = nullptr;
  int oi = 0;
  if (findSameFunction(dyn, *t, *i, &ot, &oi)) {
    *t = ot;
    *i = oi;
    *self = complete;
    return;
  }
  const G__baseclasstable* list = G__classes.baseclass[dyn];
  for (int k = 0; k < list->count; ++k) {
    // Only a class on the way from the owner to the whole object overrides the owner's.
    const int base = list->basetagnum[k];
    if (base != owner && G__baseoffset(base, owner) < 0) continue;
    if (findSameFunction(base, *t, *i, &ot, &oi)) {
      *t = ot;
      *i = oi;
      *self = complete + entryOffset(dyn, k, complete);
      return;
    }
  }
}

// Whether the running code may call a non-public member of the class.
bool mayAccess(int owner, int access) {
  if (access == 1) return true;
  const int here = G__memberfunctag;
  if (here >= 0) {
    if (here == owner) return true;
    if (access == 2 && G__baseoffset(here, owner) >= 0) return true;
    for (G__friendtag* f = G__classes.friendtag[owner]; f; f = f->next)
      if (f->tagnum == here) return true;
  }
  if (G__plocal && G__plocal->ifunc && G__plocal->ifn >= 0 && static_cast<size_t>(owner) < friendFunctions().size()) {
    const char* running = G__plocal->ifunc->name[G__plocal->ifn];
    for (const std::string& f : friendFunctions()[static_cast<size_t>(owner)])
      if (running && (f == running || (std::strncmp(running, f.c_str(), f.size()) == 0 && running[f.size()] == '<' &&
                                       isNameStart(static_cast<unsigned char>(running[f.size() + 1])))))
        return true;  // the function, or an instance of a function template of that name
  }
  return false;
}

}  // namespace

bool G__mayaccessmember(int owner, int access) { return !isClassTag(owner) || mayAccess(owner, access); }

int G__callmember(G__value* result, long object, int tagnum, const char* name, G__param* args, bool virtualcall,
                  int objectconst) {
  *result = G__nullvalue;
  if (!isClassTag(tagnum)) return 0;
  int owner = -1;
  long offset = 0;
  if (hasFunctionNamed(tagnum, name)) {
    owner = tagnum;
  } else {
    const G__baseclasstable* list = G__classes.baseclass[tagnum];
    for (int k = 0; k < list->count; ++k)
      if (hasFunctionNamed(list->basetagnum[k], name)) {
        owner = list->basetagnum[k];
        offset = entryOffset(tagnum, k, object);
        break;
      }
  }
  // Functions of a base brought in by a using declaration compete with the class's own.
  if (owner == tagnum) {
    const auto declared = usingDeclarations().find(tagnum);
    if (declared != usingDeclarations().end()) {
      unsigned best = G__bestrating(name, args, G__classes.memfunc[tagnum]);
      for (const auto& [base, used] : declared->second) {
        const long part = used == name ? G__baseoffset(tagnum, base, nullptr, false, object) : -1;
        if (part < 0 || !hasFunctionNamed(base, name)) continue;
        const unsigned rating = G__bestrating(name, args, G__classes.memfunc[base]);
        if (rating < best) {
          best = rating;
          owner = base;
          offset = part;
        }
      }
    }
  }
  // A member function template: its instance for these arguments.
  if (owner < 0) return G__callmembertemplate(result, object, tagnum, name, args);
  // A constructor is never called on an existing object by its name.
  if (std::strcmp(name, className(owner)) == 0) return 0;
  G__functable* t = nullptr;
  int i = -1;
  if (objectconst < 0) {
    const bool inconst = G__plocal && G__plocal->ifunc && G__plocal->ifn >= 0 &&
                         (G__plocal->ifunc->constflags[G__plocal->ifn] & G__CONSTFUNC);
    objectconst = object && object == G__memberfuncoffset && inconst ? 1 : 0;
  }
  const int chosen = G__choosefunction(name, args, G__classes.memfunc[owner], &t, &i, G__CALL_MEMBER, objectconst);
  if (chosen < 0) return 1;
  if (chosen == 0) {
    G__fprinterr(G__errstream, "Erreur: %s::%s(%s) non défini", className(owner), name, argumentTypes(args).c_str());
    G__genericerror(nullptr);
    return 1;
  }
  if (!mayAccess(owner, t->access[i])) {
    G__fprinterr(G__errstream, "Erreur: Impossible d'appeler une fonction private ou protected");
    G__genericerror(nullptr);
    G__fprinterr(G__errstream, "  %s::%s()\n", className(owner), name);
    return 1;
  }
  long self = object ? object + offset : 0;
  G__functable* const named = t;
  const int namedindex = i;
  if (virtualcall) dispatchVirtual(owner, &t, &i, &self);
  std::unique_ptr<G__param> withdefaults;
  if ((t != named || i != namedindex) && args->paran < named->paramcount[namedindex]) {
    // Default arguments are those of the function the call names, not of its override.
    withdefaults = std::make_unique<G__param>(*args);
    for (int p = args->paran; p < named->paramcount[namedindex] && p < G__MAXFUNCPARA; ++p) {
      G__value* d = named->paramdefault[namedindex][p];
      if (!d || d == G__DEFAULTMARK) break;
      G__value v = *d;
      if (d->type == 9 && named->paramdefaulttext[namedindex][p]) v = G__getexpr(named->paramdefaulttext[namedindex][p]);
      if (v.type == 0) break;
      withdefaults->para[p] = v;
      std::snprintf(withdefaults->parameter[p], G__ONELINE, "@");
      withdefaults->paran = p + 1;
    }
    args = withdefaults.get();
  }
  if (!t->entryref[i]->impl) {
    G__fprinterr(G__errstream, t->ispurevirtual[i] ? "Erreur: appel de la fonction virtuelle pure %s::%s()"
                                                   : "Erreur: %s::%s() En-tête déclarée mais non définie",
                 className(t->tagnum), name);
    G__genericerror(nullptr);
    return 1;
  }
  if (t->isstatic[i]) self = 0;
  runOn(result, t, i, self, args);
  return 1;
}

void G__virtualoverride(G__functable** block, int* index, long* object) {
  if (isClassTag((*block)->tagnum)) dispatchVirtual((*block)->tagnum, block, index, object);
}

int G__callnamespacefunction(G__value* result, int ns, const char* name, G__param* args) {
  if (!validTag(ns) || G__classes.type[ns] != 'n' || !hasFunctionNamed(ns, name)) return 0;
  std::vector<char> buffer(name, name + std::strlen(name) + 1);
  const int hash = G__namehash(name);
  for (int level = 1; level <= 4; ++level)
    if (G__runinterpretedfunction(result, buffer.data(), args, hash, G__classes.memfunc[ns], level, G__CALL_PLAIN))
      return 1;
  return 0;
}

namespace {

// A class name called: a temporary object built with the arguments.
int temporaryOf(G__value* result, int tag, G__param* args) {
  *result = G__nullvalue;
  if (!G__instantiable(tag)) return 1;
  const long address = G__newtempobject(tag);
  if (!address) return 1;
  if (!G__constructobject(tag, address, args)) return 1;
  result->type = 'u';
  result->tagnum = tag;
  result->typenum = -1;
  result->obj.i = address;
  result->ref = address;
  return 1;
}

}  // namespace

int G__callinclassscope(G__value* result, const char* name, G__param* args) {
  const std::string text = name;
  const size_t at = text.rfind("::");
  if (at != std::string::npos && at > 0) {
    const std::string scope = text.substr(0, at), member = text.substr(at + 2);
    const int tag = G__lookuptagname(scope.c_str(), 1);
    if (validTag(tag) && G__classes.type[tag] == 'n') {
      // A function of the namespace, a class of it ("throw k::Error()"), else a function
      // of the file scope of that name.
      if (G__callnamespacefunction(result, tag, member.c_str(), args)) return 1;
      if (G__returnstate >= 2) return 1;
      std::vector<char> full(text.begin(), text.end());
      full.push_back('\0');
      const int cls = G__lookuptagname(full.data(), 1);
      if (isClassTag(cls) && G__classes.size[cls] > 0) return temporaryOf(result, cls, args);
      int found = 0;
      G__evalcallwithargs(result, member.c_str(), args, &found, 0);
      return found;
    }
    if (!isClassTag(tag)) return 0;
    if (member == className(tag)) {
      // "A::A(...)" names the constructor: a temporary.
      return G__callinclassscope(result, scope.c_str(), args);
    }
    {
      // "Stack::Full(7)": a class nested in that class, a temporary of it.
      std::vector<char> full(text.begin(), text.end());
      full.push_back('\0');
      const int nested = G__lookuptagname(full.data(), 1);
      if (nested != tag && isClassTag(nested) && G__classes.size[nested] > 0 && member == className(nested))
        return temporaryOf(result, nested, args);
    }
    // Base::f() from a member function runs that class's function on this object.
    long object = 0;
    if (G__memberfunctag >= 0 && G__memberfuncoffset) {
      const long offset = G__baseoffset(G__memberfunctag, tag, nullptr, false, G__memberfuncoffset);
      if (offset >= 0) object = G__memberfuncoffset + offset;
    }
    return G__callmember(result, object, tag, member.c_str(), args, false);
  }
  if (G__memberfunctag >= 0) {
    if (G__callmember(result, G__memberfuncoffset, G__memberfunctag, name, args, true)) return 1;
  }
  const int tag = G__lookuptagname(name, 1);
  if (isClassTag(tag) && G__classes.size[tag] > 0) return temporaryOf(result, tag, args);
  return 0;
}

// ---- Pointers to members ----------------------------------------------------------------
// A pointer to a data member holds the member's offset in its class plus 1 (0 is the null
// pointer); a pointer to a member function holds the number of the function in a table of
// the functions whose address was taken (0 null), in 16 bytes as the host compiler's.

namespace objects_internal {
std::vector<std::pair<G__functable*, int>>& memberFunctions() {
  static std::vector<std::pair<G__functable*, int>> table;
  return table;
}
}  // namespace objects_internal
namespace {

long memberFunctionNumber(G__functable* t, int i) {
  auto& table = memberFunctions();
  for (size_t k = 0; k < table.size(); ++k)
    if (table[k].first == t && table[k].second == i) return static_cast<long>(k) + 1;
  table.emplace_back(t, i);
  return static_cast<long>(table.size());
}

// The data member at that offset of the class (its own, or of a base part): its slot.
G__vartable* memberAtOffset(int tag, long offset, int* index) {
  for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->name[i] && v->storage[i] != G__STATIC_STORAGE && v->address[i] == offset && !v->bitwidth[i]) {
        *index = i;
        return v;
      }
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k)
    if (bases->property[k] & 1)
      if (G__vartable* v = memberAtOffset(bases->basetagnum[k], offset - bases->baseoffset[k], index)) return v;
  return nullptr;
}

bool memberPointerObject(const G__value& object, bool arrow, long* address) {
  const bool ok = arrow ? object.type == 'U' && object.obj.reftype.reftype == 0 : object.type == 'u';
  if (!ok || !isClassTag(object.tagnum)) {
    G__genericerror(arrow ? "Erreur: ->* sur une valeur qui n'est pas un pointeur d'objet"
                          : "Erreur: .* sur une valeur qui n'est pas un objet");
    return false;
  }
  *address = object.obj.i;
  if (!*address) {
    G__referenceerror(arrow ? "->*" : ".*");
    return false;
  }
  return true;
}

}  // namespace

bool G__memberpointerof(const char* text, size_t* used, G__value* result) {
  size_t p = 0;
  size_t last = std::string::npos;
  while (isNameStart(static_cast<unsigned char>(text[p]))) {
    while (isNameChar(static_cast<unsigned char>(text[p]))) ++p;
    if (text[p] == ':' && text[p + 1] == ':' && isNameStart(static_cast<unsigned char>(text[p + 2]))) {
      last = p;
      p += 2;
      continue;
    }
    break;
  }
  if (last == std::string::npos) return false;
  size_t after = p;
  while (text[after] == ' ' || text[after] == '\t') ++after;
  if (text[after] == '(' || text[after] == '[' || text[after] == '.' || (text[after] == '-' && text[after + 1] == '>'))
    return false;
  const std::string scope(text, last), member(text + last + 2, p - last - 2);
  const int tag = G__lookuptagname(scope.c_str(), 1);
  if (!isClassTag(tag)) return false;
  *result = G__nullvalue;
  result->tagnum = tag;
  result->typenum = -1;
  int index = 0;
  long offset = 0;
  if (G__vartable* v = G__findclassmember(tag, member.c_str(), &index, &offset)) {
    if (v->storage[index] == G__STATIC_STORAGE || isReferenceMember(v, index)) return false;
    result->type = 'j';
    result->obj.i = offset + v->address[index] + 1;
    *used = p;
    return true;
  }
  int owner = hasFunctionNamed(tag, member.c_str()) ? tag : -1;
  const G__baseclasstable* list = G__classes.baseclass[tag];
  for (int k = 0; k < list->count && owner < 0; ++k)
    if (hasFunctionNamed(list->basetagnum[k], member.c_str())) owner = list->basetagnum[k];
  G__functable* t = nullptr;
  int i = 0;
  if (owner < 0 || !findNamed(owner, member.c_str(), &t, &i) || t->isstatic[i]) return false;
  result->type = 'a';
  result->obj.i = memberFunctionNumber(t, i);
  *used = p;
  return true;
}

G__value G__memberpointerapply(const G__value& object, const G__value& pointer, bool arrow) {
  long address = 0;
  if (!memberPointerObject(object, arrow, &address)) return G__nullvalue;
  if ((pointer.type != 'j' && pointer.type != 'a') || !isClassTag(pointer.tagnum)) {
    G__genericerror("Erreur: .* ou ->* demande un pointeur sur membre");
    return G__nullvalue;
  }
  if (pointer.obj.i == 0) {
    G__genericerror("Erreur: pointeur sur membre nul");
    return G__nullvalue;
  }
  // The part of the pointer's class inside the object.
  const long part = G__baseoffset(object.tagnum, pointer.tagnum);
  if (part < 0) {
    G__fprinterr(G__errstream, "Erreur: pointeur sur membre de %s appliqué à un objet de %s", className(pointer.tagnum),
                 className(object.tagnum));
    G__genericerror(nullptr);
    return G__nullvalue;
  }
  address += part;
  if (pointer.type == 'a') {
    G__value bound = pointer;
    bound.ref = address;
    bound.obj.reftype.reftype = -1;  // bound to that object: only a call may follow
    return bound;
  }
  int index = 0;
  const long offset = pointer.obj.i - 1;
  G__vartable* v = memberAtOffset(pointer.tagnum, offset, &index);
  if (!v) {
    G__genericerror("Erreur: pointeur sur membre sans membre");
    return G__nullvalue;
  }
  G__value r = G__readstorage(v->type[index], v->reftype[index], address + offset);
  r.tagnum = v->tagnum[index];
  r.typenum = v->typenum[index];
  r.ref = address + offset;
  r.isconst = static_cast<char>((object.isconst & 1) | (v->constflags[index] & 1));
  return r;
}

int G__callboundmember(G__value* result, const G__value& bound, G__param* args) {
  *result = G__nullvalue;
  if (bound.type != 'a' || bound.obj.reftype.reftype != -1) return 0;
  const auto& table = memberFunctions();
  if (bound.obj.i < 1 || static_cast<size_t>(bound.obj.i) > table.size()) return 0;
  G__functable* t = table[static_cast<size_t>(bound.obj.i - 1)].first;
  int i = table[static_cast<size_t>(bound.obj.i - 1)].second;
  const int owner = t->tagnum;
  long self = bound.ref + G__baseoffset(bound.tagnum, owner, nullptr, false, bound.ref);
  dispatchVirtual(owner, &t, &i, &self);
  if (!t->entryref[i]->impl) {
    G__fprinterr(G__errstream, "Erreur: %s::%s() En-tête déclarée mais non définie", className(t->tagnum), t->name[i]);
    G__genericerror(nullptr);
    return 1;
  }
  runOn(result, t, i, self, args);
  return 1;
}
