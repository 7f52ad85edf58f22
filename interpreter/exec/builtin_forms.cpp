// sizeof, offsetof and va_arg as call-like forms, and the va_list state.
#include "exec/builtin_forms.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <map>
#include <string>

#include "exec/functable.h"
#include "exec/infobuiltins.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/macros.h"
#include "frontend/state.h"
#include "storage/arrayrows.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/tables.h"
#include "storage/varaccess.h"
#include "storage/variables.h"

namespace {

// What a script's va_list variable designates: the argument list of a running call and
// the index of its next variadic argument. Keyed by the variable's address, so a stray
// or stale variable can never reach a list that has gone.
struct VaState {
  const G__param* args;
  int next;
};
std::map<long, VaState>& vaStates() {
  static std::map<long, VaState> states;
  return states;
}

std::string joinArguments(const G__param* args) {
  std::string text;
  for (int i = 0; i < args->paran; ++i) {
    if (i) text += ",";
    text += args->parameter[i];
  }
  return text;
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Offset of a member in a class named by text; -1 when either is unknown.
long memberOffset(const std::string& type, const std::string& member) {
  std::string name = type;
  for (const char* kw : {"struct ", "union ", "class "})
    if (name.compare(0, std::strlen(kw), kw) == 0) name = trimmed(name.substr(std::strlen(kw)));
  int tag = -1;
  for (int t = 0; t < G__classes.alltag; ++t)
    if (G__classes.name[t] && name == G__classes.name[t]) tag = t;
  if (tag < 0) {
    int td = G__search_typename_exact(name.c_str(), -1);
    if (td >= 0) tag = G__typedefs.tagnum[td];
  }
  if (tag < 0 || !G__classes.memvar[tag]) return -1;
  for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->name[i] && member == v->name[i]) return v->address[i];
  return -1;
}

// The letter of the macro constant a text starts with ('p' integer, 'P' floating, 'T'
// string), or 0; *whole tells whether the name is the whole text.
int leadingMacroConstant(const std::string& text, bool* whole, long* address) {
  size_t e = 0;
  while (e < text.size() && (std::isalnum(static_cast<unsigned char>(text[e])) || text[e] == '_' || text[e] == '$')) ++e;
  if (e == 0 || std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
  const std::string name = text.substr(0, e);
  int index = 0;
  G__vartable* v = G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), &G__globalvars, &index);
  if (!v) return 0;
  const int letter = v->type[index];
  if (letter != 'p' && letter != 'P' && letter != 'T') return 0;
  *whole = e == text.size();
  *address = v->address[index];
  return letter;
}

// Size of a value's type; -1 for none.
long sizeOfValue(const G__value& v) {
  if (!v.type) return -1;
  if (G__isupperletter(v.type)) return static_cast<long>(sizeof(void*));
  if (v.type == 'u' && v.tagnum >= 0 && v.tagnum < G__classes.alltag) return G__classes.size[v.tagnum];
  const int size = G__sizeofletter(v.type);
  return size > 0 ? size : -1;
}

// A variable access whose indexes would act ("m[i++]", "s.v[f()]") measured with every
// index 0: the element's type, arrays included, is the same; -1 when it is not one.
long sizeOfAccessByType(const std::string& text) {
  const std::string t = trimmed(text);
  if (t.empty() || G__accesschainlength(t.c_str()) != t.size()) return -1;
  std::string zeroed;
  for (size_t i = 0; i < t.size();) {
    if (t[i] != '[') {
      zeroed.push_back(t[i++]);
      continue;
    }
    const size_t end = G__groupend(t.c_str(), i);
    if (!end) return -1;
    zeroed += "[0]";
    i = end;
  }
  // An object's operator[] or operator-> is a call still: no access to measure.
  int effects = 0;
  G__typeofexpression(zeroed.c_str(), &effects);
  if (effects) return -1;
  const long size = G__sizeofdeclared(zeroed.c_str());
  return size > 0 ? size : -1;
}

}  // namespace

long G__sizeoftext(const char* text) {
  // A macro constant measures as the literal it stands for: an integer as the int (or the
  // long) it holds, a floating one as a double, a string as its characters and their zero.
  // An expression that starts with one is measured by its value.
  bool whole = false;
  long address = 0;
  const int macro = leadingMacroConstant(trimmed(text), &whole, &address);
  if (macro && whole && address) {
    // The literal the macro was defined with gives the type ("5L" a long, "2.5f" a float,
    // 'x' an int in C); a macro made otherwise has only its value.
    const std::string body = G__constantmacrobody(trimmed(text));
    if (!body.empty() && macro != 'T') {
      if (body[0] == '\'' && !G__cppmode) return static_cast<long>(sizeof(int));
      const long size = G__sizeoftext(body.c_str());
      if (size > 0) return size;
    }
    if (macro == 'P') return static_cast<long>(sizeof(double));
    long word = 0;
    std::memcpy(&word, reinterpret_cast<const void*>(address), sizeof word);
    if (macro == 'T') return word ? static_cast<long>(std::strlen(reinterpret_cast<const char*>(word))) + 1 : -1;
    return word >= INT_MIN && word <= INT_MAX ? static_cast<long>(sizeof(int)) : static_cast<long>(sizeof(long));
  }
  if (!macro) {
    // A type; the bounds of a variable-length array are computed here, once.
    const std::string t = trimmed(text);
    int letter = 0, reftype = 0, tagnum = -1, typenum = -1;
    if (t.find("(*") != std::string::npos && G__rowpointertypetext(t.c_str(), &letter, &reftype, &tagnum, &typenum))
      return static_cast<long>(sizeof(void*));
    const long typesize = G__sizeoftypetext(t.c_str());
    if (typesize != -1) return typesize < 0 ? -1 : typesize;
  }
  // The operand is not evaluated: one that would call, step or store anything is measured
  // by its type alone.
  int effects = 0;
  long arraybytes = 0;
  const G__value typed = G__typeofexpression(text, &effects, &arraybytes);
  if (arraybytes > 0) return arraybytes;
  if (effects && typed.type) {
    const long size = sizeOfAccessByType(text);
    return size > 0 ? size : sizeOfValue(typed);
  }
  int size = 0;
  if (!macro) {
    // Declared types and variable accesses, arrays included (storage/declare.h).
    const long declared = G__sizeofdeclared(text);
    if (declared == -3 && typed.type) return sizeOfValue(typed);
    if (declared != -1) return declared < 0 ? -1 : declared;
    size = G__sizeoftypename(text);
    if (size > 0) return size;
  }
  // An object reached through a pointer is measured by its class: the pointer may be null
  // ("((struct rec *)0)->in").
  if (typed.type == 'u' && typed.tagnum >= 0 && G__classes.type[typed.tagnum] != 'e') return sizeOfValue(typed);
  const int saved = G__silentnames;
  G__silentnames = 1;
  G__value v = G__getexpr(text);
  G__silentnames = saved;
  return sizeOfValue(v);
}

int G__vastart(long address) {
  if (!address) return 1;
  for (G__vartable* l = G__plocal; l; l = l->prevlocal) {
    if (!l->callargs || !l->ifunc || l->ifn < 0) continue;
    const int first = l->ifunc->paramcount[l->ifn];
    vaStates()[address] = VaState{l->callargs, first < 0 ? 0 : first};
    long word = reinterpret_cast<long>(l->callargs);
    std::memcpy(reinterpret_cast<void*>(address), &word, sizeof word);
    return 0;
  }
  return 1;
}

int G__vacopy(long to, long from) {
  auto it = vaStates().find(from);
  if (!to || it == vaStates().end()) return 1;
  const VaState state = it->second;
  vaStates()[to] = state;
  long word = reinterpret_cast<long>(state.args);
  std::memcpy(reinterpret_cast<void*>(to), &word, sizeof word);
  return 0;
}

const G__param* G__valist(long address, int* next) {
  auto it = vaStates().find(address);
  if (!address || it == vaStates().end()) return nullptr;
  *next = it->second.next;
  return it->second.args;
}

void G__vaend(long address) {
  vaStates().erase(address);
  if (address) {
    long zero = 0;
    std::memcpy(reinterpret_cast<void*>(address), &zero, sizeof zero);
  }
}

void G__vaforget(const G__param* args) {
  auto& states = vaStates();
  for (auto it = states.begin(); it != states.end();) {
    if (it->second.args == args) it = states.erase(it);
    else ++it;
  }
}

int G__specialform(G__value* result, const char* name, G__param* args, int hash) {
  (void)hash;
  if (std::strcmp(name, "sizeof") == 0) {
    const std::string text = joinArguments(args);
    const long size = G__sizeoftext(text.c_str());
    if (size < 0) {
      G__fprinterr(G__errstream, "Erreur: sizeof(%s) indéfini", text.c_str());
      G__genericerror(nullptr);
      *result = G__nullvalue;
      return 1;
    }
    *result = G__makeint('i', size);
    return 1;
  }
  if (std::strcmp(name, "typeid") == 0) {
    // An object of the script's class "type_info"; while only compiling, its class alone.
    *result = G__nullvalue;
    if (G__compileonly) {
      result->type = 'u';
      result->tagnum = G__lookuptagname("type_info", 1);
      result->typenum = -1;
      return 1;
    }
    const std::string text = joinArguments(args);
    if (const long object = G__typeidobject(text.c_str())) {
      G__letint(result, 'u', object);
      result->tagnum = *reinterpret_cast<const int*>(object);
      result->typenum = -1;
      result->ref = object;
    }
    return 1;
  }
  if (std::strcmp(name, "offsetof") == 0) {
    if (args->paran < 2) {
      G__paramcountwarning("offsetof", 2, args->paran);
      *result = G__nullvalue;
      return 1;
    }
    std::string type;
    for (int i = 0; i + 1 < args->paran; ++i) type += (i ? "," : "") + std::string(args->parameter[i]);
    const long offset = memberOffset(trimmed(type), trimmed(args->parameter[args->paran - 1]));
    if (offset < 0) {
      G__fprinterr(G__errstream, "Erreur: offsetof(%s,%s) indéfini", type.c_str(), args->parameter[args->paran - 1]);
      G__genericerror(nullptr);
      *result = G__nullvalue;
      return 1;
    }
    *result = G__makeint('i', offset);
    return 1;
  }
  if (std::strcmp(name, "va_arg") == 0) {
    *result = G__nullvalue;
    if (args->paran < 1) return 1;
    G__value list = args->para[0].type ? args->para[0] : G__getexpr(args->parameter[0]);
    if (G__compileonly) return 1;
    auto it = vaStates().find(list.ref);
    if (!list.ref || it == vaStates().end()) {
      G__fprinterr(G__errstream, "Erreur: va_arg sans va_start");
      G__genericerror(nullptr);
      return 1;
    }
    if (it->second.next >= it->second.args->paran) {
      G__fprinterr(G__errstream, "Erreur: va_arg au-delà des arguments");
      G__genericerror(nullptr);
      return 1;
    }
    *result = it->second.args->para[it->second.next++];
    return 1;
  }
  return 0;
}
