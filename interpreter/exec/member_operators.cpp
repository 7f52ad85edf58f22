// Operators on class objects: the overloaded operators of a class, and its conversion
// operators to other types.
#include "exec/objects.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exec/objects_internal.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/classes.h"
#include "storage/templates.h"

using namespace objects_internal;

// ---- Operators on objects ---------------------------------------------------------------

G__value G__objectoperator(const G__value& object, const char* name, G__value* values, int count) {
  G__param args;
  args.paran = count;
  for (int k = 0; k < count; ++k) {
    args.para[k] = values[k];
    std::snprintf(args.parameter[k], G__ONELINE, "@");
  }
  G__value result = G__nullvalue;
  if (!G__callmember(&result, object.obj.i, object.tagnum, name, &args, true, object.isconst & 1)) {
    G__fprinterr(G__errstream, "Erreur: %s non defini pour %s", name, G__fulltagname(object.tagnum, 1).c_str());
    G__genericerror(nullptr);
    return G__nullvalue;
  }
  return result;
}

namespace {

// The one conversion operator of the class (or of a base) to a type that is not a class,
// by name; empty when it has none or more than one.
std::string builtinConversion(int tag) {
  std::string found;
  auto scan = [&found](int t) {
    for (G__functable* b = G__classes.memfunc[t]; b; b = b->next)
      for (int i = 0; i < b->funccount; ++i) {
        const char* name = b->name[i];
        if (!name || std::strncmp(name, "operator ", 9) != 0 || b->paramcount[i] != 0 || b->rettype[i] == 'u')
          continue;
        if (found.empty()) found = name;
        else if (found != name) return false;
      }
    return true;
  };
  if (!scan(tag)) return std::string();
  const G__baseclasstable* list = G__classes.baseclass[tag];
  for (int k = 0; k < list->count; ++k)
    if (!scan(list->basetagnum[k])) return std::string();
  return found;
}

// Whether a member function of that name of the class (or of the first base that has one)
// takes the arguments; true too when only a member template may, for the call to decide.
bool memberTakes(int tag, const char* name, G__param* args) {
  int owner = hasFunctionNamed(tag, name) ? tag : -1;
  const G__baseclasstable* list = G__classes.baseclass[tag];
  for (int k = 0; k < list->count && owner < 0; ++k)
    if (hasFunctionNamed(list->basetagnum[k], name)) owner = list->basetagnum[k];
  return owner < 0 || G__viablefunctions(name, args, G__classes.memfunc[owner]) > 0;
}

// A class operand of a built-in operator: the value of its conversion operator. True when
// the operand is not an object or was converted.
bool toBuiltinOperand(G__value* v) {
  if (v->type != 'u' || !isClassTag(v->tagnum)) return true;
  const std::string name = builtinConversion(v->tagnum);
  if (name.empty() || !v->obj.i) return false;
  G__param none;
  none.paran = 0;
  G__value converted = G__nullvalue;
  if (!G__callmember(&converted, v->obj.i, v->tagnum, name.c_str(), &none, true, v->isconst & 1) ||
      converted.type == 0 || G__returnstate)
    return false;
  *v = converted;
  return true;
}

}  // namespace

int G__callnonmemberoperator(G__value* result, const char* name, G__param* args) {
  std::vector<char> fname(name, name + std::strlen(name) + 1);
  // Only an operator function the operands can be passed to: "1 * k" with k converting to
  // int does not go to an operator* taking a class that cannot be built from 1.
  if (G__viablefunctions(name, args, &G__globalfuncs) > 0 &&
      G__runinterpretedfunction(result, fname.data(), args, G__namehash(name), &G__globalfuncs, 4, G__CALL_PLAIN))
    return 1;
  if (G__returnstate >= 2) return 0;
  // An operator function template ("template <class T> ostream& operator<<(ostream&, const Stack<T>&)").
  if (G__callfunctemplate(result, name, args)) return 1;
  if (G__returnstate >= 2) return 0;
  // Operator functions of the namespaces around the running code, of the operands'
  // classes, and of using directives.
  std::vector<int> scopes;
  for (int ns = G__namespacecontext(), guard = 0; ns >= 0 && guard < 64; ns = G__enclosingnamespace(ns), ++guard)
    scopes.push_back(ns);
  for (int k = args->paran - 1; k >= 0; --k)
    if (validTag(args->para[k].tagnum))
      for (int ns = G__enclosingnamespace(args->para[k].tagnum), guard = 0; ns >= 0 && guard < 64;
           ns = G__enclosingnamespace(ns), ++guard)
        scopes.push_back(ns);
  for (int k = 0; k < G__usingnamespacecount(); ++k)
    if (G__usingnamespace(k) >= 0) scopes.push_back(G__usingnamespace(k));
  for (size_t k = 0; k < scopes.size(); ++k) {
    if (std::find(scopes.begin(), scopes.begin() + static_cast<long>(k), scopes[k]) != scopes.begin() + static_cast<long>(k))
      continue;
    if (G__callnamespacefunction(result, scopes[k], name, args)) return 1;
    if (G__returnstate >= 2) return 0;
  }
  return 0;
}

bool G__arrowoperator(G__value* v) {
  for (int depth = 0; v->type == 'u' && isClassTag(v->tagnum) && v->obj.i; ++depth) {
    if (!hasFunctionNamed(v->tagnum, "operator->")) {
      bool inherited = false;
      const G__baseclasstable* list = G__classes.baseclass[v->tagnum];
      for (int k = 0; k < list->count && !inherited; ++k) inherited = hasFunctionNamed(list->basetagnum[k], "operator->");
      if (!inherited) return true;
    }
    if (depth >= 64) {
      G__genericerror("Erreur: operator-> sans fin");
      return false;
    }
    G__param none;
    none.paran = 0;
    G__value next = G__nullvalue;
    if (!G__callmember(&next, v->obj.i, v->tagnum, "operator->", &none, true, v->isconst & 1) || next.type == 0 ||
        G__returnstate)
      return false;
    *v = next;
  }
  return true;
}

std::string G__builtinconversionname(int tagnum) { return isClassTag(tagnum) ? builtinConversion(tagnum) : std::string(); }

bool G__tobuiltinvalue(G__value* v) { return toBuiltinOperand(v) && !(v->type == 'u' && isClassTag(v->tagnum)); }

G__value G__overloadoperator(int op, G__value left, G__value right) {
  const std::string name = std::string("operator") + G__operatorname(op);
  G__value result = G__nullvalue;
  G__param args;
  args.paran = 1;
  args.para[0] = right;
  std::snprintf(args.parameter[0], G__ONELINE, "@");
  const bool leftobject = left.type == 'u' && isClassTag(left.tagnum) && left.obj.i;
  if (leftobject && memberTakes(left.tagnum, name.c_str(), &args) && G__callmember(&result, left.obj.i, left.tagnum, name.c_str(), &args, true, left.isconst & 1))
    return result;
  args.paran = 2;
  args.para[0] = left;
  args.para[1] = right;
  std::snprintf(args.parameter[1], G__ONELINE, "@");
  if (G__callnonmemberoperator(&result, name.c_str(), &args)) return result;
  // No operator function: the built-in operator on the objects' conversions ("m + 1.5"
  // with an operator double()).
  G__value l = left, r = right;
  if (!G__returnstate && toBuiltinOperand(&l) && toBuiltinOperand(&r) && !(l.type == 'u' && isClassTag(l.tagnum)) &&
      !(r.type == 'u' && isClassTag(r.tagnum)))
    return G__evalbinaryop(l, op, r);
  if (G__returnstate) return G__nullvalue;
  if (leftobject)
    G__fprinterr(G__errstream, "Erreur: %s non defini pour %s", name.c_str(), G__fulltagname(left.tagnum, 1).c_str());
  else
    G__fprinterr(G__errstream, "Erreur: %s non defini", name.c_str());
  G__genericerror(nullptr);
  return G__nullvalue;
}

// ---- Conversion operators ---------------------------------------------------------------

G__value G__convertobject(const G__value& object, int letter, int reftype, int tagnum) {
  G__value result = G__nullvalue;
  if (object.type != 'u' || !isClassTag(object.tagnum) || !object.obj.i) return result;
  G__param none;
  std::string name = "operator " + G__type2string(letter, tagnum, -1, reftype, 0);
  if (G__callmember(&result, object.obj.i, object.tagnum, name.c_str(), &none, true)) return result;
  // "operator const char*()" for a char* wanted, and the class's one conversion otherwise.
  const std::string constname = "operator const " + G__type2string(letter, tagnum, -1, reftype, 0);
  if (G__hasmemberfunction(object.tagnum, constname.c_str()) &&
      G__callmember(&result, object.obj.i, object.tagnum, constname.c_str(), &none, true))
    return result;
  // A conversion whose name spells the type otherwise (a nested class by its short name,
  // a member typedef), found by its result type.
  {
    std::string bytype = conversionNamedByType(object.tagnum, letter, tagnum, reftype);
    const G__baseclasstable* list = G__classes.baseclass[object.tagnum];
    for (int k = 0; k < list->count && bytype.empty(); ++k)
      bytype = conversionNamedByType(list->basetagnum[k], letter, tagnum, reftype);
    if (!bytype.empty() && G__callmember(&result, object.obj.i, object.tagnum, bytype.c_str(), &none, true))
      return result;
  }
  if (tagnum < 0) {
    G__value v = object;
    if (G__tobuiltinvalue(&v)) return v;
    if (G__returnstate >= 2) return G__nullvalue;
  }
  // A conversion to another arithmetic type, then the usual conversion.
  static const char* const names[] = {"operator int", "operator bool", "operator long", "operator double",
                                      "operator char", "operator unsigned int", "operator float"};
  if (!G__isupperletter(letter))
    for (const char* n : names)
      if (G__callmember(&result, object.obj.i, object.tagnum, n, &none, true)) return result;
  G__fprinterr(G__errstream, "Erreur: pas de conversion de %s vers %s", className(object.tagnum),
               G__type2string(letter, tagnum, -1, reftype, 0).c_str());
  G__genericerror(nullptr);
  return G__nullvalue;
}

bool G__isclassobject(const G__value& v) { return v.type == 'u' && isClassTag(v.tagnum) && v.obj.i; }

bool G__hasmemberfunction(int tagnum, const char* name) {
  if (!isClassTag(tagnum)) return false;
  if (hasFunctionNamed(tagnum, name)) return true;
  const G__baseclasstable* list = G__classes.baseclass[tagnum];
  for (int k = 0; k < list->count; ++k)
    if (hasFunctionNamed(list->basetagnum[k], name)) return true;
  return false;
}

int G__classtruthvalue(const G__value& object) {
  G__value result = G__nullvalue;
  G__param none;
  // A conversion the class declares decides, as in C++; a stream's operator void* is true
  // while neither failbit nor badbit is set, so a read that met the end of the input but
  // still delivered its value (eofbit alone) leaves it true.
  static const char* const names[] = {"operator int", "operator bool", "operator long", "operator short",
                                      "operator char*", "operator const char*", "operator void*"};
  for (const char* n : names)
    if (G__callmember(&result, object.obj.i, object.tagnum, n, &none, true))
      return G__isfloatingvalue(result) ? G__double(result) != 0 : G__int(result) != 0;
  // The class's one conversion to another built-in type ("operator double", "operator char").
  if (!builtinConversion(object.tagnum).empty()) {
    result = object;
    if (!toBuiltinOperand(&result)) return 0;
    return G__isfloatingvalue(result) ? G__double(result) != 0 : G__int(result) != 0;
  }
  // A stream-like class without a conversion: true while fail() is false, else while
  // rdstate() is 0.
  if (G__callmember(&result, object.obj.i, object.tagnum, "fail", &none, true)) return G__int(result) == 0;
  if (G__callmember(&result, object.obj.i, object.tagnum, "rdstate", &none, true)) return G__int(result) == 0;
  G__genericerror("Limitation: flus d'entrée/sortie non supporté ici");
  return 0;
}
