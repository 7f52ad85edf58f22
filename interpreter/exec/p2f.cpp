// Function-pointer values of interpreted functions.
#include "exec/p2f.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "exec/clibrary.h"
#include "exec/functable.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "storage/classes.h"

namespace {

// Functions of the C library that the interpreter runs itself rather than through the
// library table.
bool isLibraryBuiltin(const char* name) {
  static const char* const names[] = {"printf", "fprintf", "sprintf", "puts", "putchar", "scanf", "sscanf",
                                      "fscanf", "exit", "qsort", "bsearch"};
  for (const char* n : names)
    if (std::strcmp(n, name) == 0) return true;
  return false;
}

// The names of library functions whose value was taken; an address is one of these texts.
std::deque<std::string>& libraryNames() {
  static std::deque<std::string> names;
  return names;
}

long libraryAddress(const char* name) {
  for (const std::string& n : libraryNames())
    if (n == name) return reinterpret_cast<long>(n.c_str());
  if (!G__clibraryhas(name) && !isLibraryBuiltin(name)) return 0;
  libraryNames().emplace_back(name);
  return reinterpret_cast<long>(libraryNames().back().c_str());
}

}  // namespace

namespace {

// The first function of that name in a table chain (of a class: a static one), as a
// pointer value; false when none.
bool addressIn(G__functable* chain, const char* name, G__value* out, bool staticonly = false) {
  const int hash = G__namehash(name);
  for (G__functable* t = chain; t; t = t->next)
    for (int i = 0; i < t->funccount; ++i) {
      if (t->hash[i] != hash || !t->name[i] || std::strcmp(t->name[i], name) != 0 || !G__functionvisible(t, i)) continue;
      if (staticonly && !t->isstatic[i]) continue;
      *out = G__makeint('Y', reinterpret_cast<long>(t->entryref[i]->p2f));
      return true;
    }
  return false;
}

bool isNamespace(int tag) { return tag >= 0 && tag < G__classes.alltag && G__classes.type[tag] == 'n'; }

}  // namespace

G__value G__functionaddressvalue(const char* name, int* found) {
  *found = 0;
  // While std is the file scope, "std::f" is the file-scope function f.
  if (G__ignorestd && std::strncmp(name, "std::", 5) == 0) name += 5;
  G__value v = G__nullvalue;
  const char* scope = G__cppmode ? std::strstr(name, "::") : nullptr;
  if (scope) {
    // "ns::f": a function of the namespace's table.
    const std::string text = name;
    const size_t at = text.rfind("::");
    std::string prefix = text.substr(0, at);
    std::vector<char> buffer(prefix.begin(), prefix.end());
    buffer.push_back('\0');
    const int tag = at ? G__lookuptagname(buffer.data(), 1) : -1;
    if (isNamespace(tag) && addressIn(G__classes.memfunc[tag], name + at + 2, &v)) {
      *found = 1;
      return v;
    }
    // "S::twice": a static member function is an ordinary function.
    if (tag >= 0 && !isNamespace(tag) && addressIn(G__classes.memfunc[tag], name + at + 2, &v, true)) {
      *found = 1;
      return v;
    }
    if (at == 0) name += 2;
  } else if (G__cppmode) {
    // "&twice" inside a member function of the class: its static member function.
    if (G__memberfunctag >= 0 && addressIn(G__classes.memfunc[G__memberfunctag], name, &v, true)) {
      *found = 1;
      return v;
    }
    // The namespaces around the running code.
    for (int ns = G__namespacecontext(), guard = 0; ns >= 0 && guard < 64; ns = G__enclosingnamespace(ns), ++guard)
      if (addressIn(G__classes.memfunc[ns], name, &v)) {
        *found = 1;
        return v;
      }
  }
  if (addressIn(&G__globalfuncs, name, &v)) {
    *found = 1;
    return v;
  }
  if (!scope && G__cppmode)
    for (int k = 0; k < G__usingnamespacecount(); ++k)
      if (G__usingnamespace(k) >= 0 && addressIn(G__classes.memfunc[G__usingnamespace(k)], name, &v)) {
        *found = 1;
        return v;
      }
  if (const long address = libraryAddress(name)) {
    *found = 1;
    return G__makeint('Y', address);
  }
  return G__nullvalue;
}

const char* G__libraryp2fname(long address) {
  if (!address) return nullptr;
  for (const std::string& n : libraryNames())
    if (reinterpret_cast<long>(n.c_str()) == address) return n.c_str();
  return nullptr;
}

int G__isfunctionp2f(long address) { return G__isinterpretedp2f(address) || G__libraryp2fname(address); }

int G__isinterpretedp2f(long address, G__functable** table, int* index) {
  if (!address) return 0;
  auto scan = [&](G__functable* chain, bool staticonly = false) {
    for (G__functable* t = chain; t; t = t->next)
      for (int i = 0; i < t->funccount; ++i) {
        if (reinterpret_cast<long>(t->entryref[i]->p2f) != address || (staticonly && !t->isstatic[i])) continue;
        if (table) *table = t;
        if (index) *index = i;
        return true;
      }
    return false;
  };
  if (scan(&G__globalfuncs)) return 1;
  // The functions of namespaces and the static member functions of classes.
  for (int tag = 0; tag < G__classes.alltag; ++tag)
    if (scan(G__classes.memfunc[tag], G__classes.type[tag] != 'n')) return 1;
  return 0;
}

const char* G__p2f2funcname(long address) {
  G__functable* t = nullptr;
  int i = 0;
  return G__isinterpretedp2f(address, &t, &i) ? t->name[i] : nullptr;
}

int G__callthroughp2f(G__value* result, long address, G__param* args) {
  G__functable* t = nullptr;
  int i = 0;
  if (const char* library = G__libraryp2fname(address)) {
    const int hash = G__namehash(library);
    if (!G__clibrarycall(result, library, args, hash)) G__callbuiltin(result, library, args, hash);
    return 1;
  }
  if (!G__isinterpretedp2f(address, &t, &i)) return 0;
  // A pointer cast to another function type may pass fewer arguments than the function
  // reads: the missing ones have no value at all.
  int required = 0;
  for (int p = 0; p < t->paramcount[i] && p < G__MAXFUNCPARA; ++p)
    if (!t->paramdefault[i][p]) required = p + 1;
  if (args->paran < required) {
    G__fprinterr(G__errstream, "Erreur: %s() appelée par pointeur avec %d argument(s) au lieu de %d", t->name[i],
                 args->paran, required);
    G__genericerror(nullptr);
    *result = G__nullvalue;
    return 1;
  }
  // Another file's static function cannot be found by its name from here: the pointer
  // names it exactly.
  if (!G__functionvisible(t, i)) {
    G__runfunctionslot(result, t, i, args);
    return 1;
  }
  char name[G__ONELINE];
  std::snprintf(name, sizeof name, "%s", t->name[i]);
  // The chain the function belongs to: the file scope's, or its namespace's or class's.
  G__functable* chain = t->tagnum >= 0 ? G__classes.memfunc[t->tagnum] : &G__globalfuncs;
  for (int level = 1; level <= 4; ++level)
    if (G__runinterpretedfunction(result, name, args, t->hash[i], chain, level, G__CALL_PLAIN)) return 1;
  return 1;
}
