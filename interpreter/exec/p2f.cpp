// Function-pointer values of interpreted functions.
#include "exec/p2f.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "exec/clibrary.h"
#include "exec/functable.h"
#include "frontend/state.h"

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

G__value G__functionaddressvalue(const char* name, int* found) {
  *found = 0;
  // While std is the file scope, "std::f" is the file-scope function f.
  if (G__ignorestd && std::strncmp(name, "std::", 5) == 0) name += 5;
  const int hash = G__namehash(name);
  for (G__functable* t = &G__globalfuncs; t; t = t->next) {
    for (int i = 0; i < t->funccount; ++i) {
      if (t->hash[i] != hash || !t->name[i] || std::strcmp(t->name[i], name) != 0) continue;
      *found = 1;
      G__value v = G__makeint('Y', reinterpret_cast<long>(t->entryref[i]->p2f));
      return v;
    }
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
  for (G__functable* t = &G__globalfuncs; t; t = t->next) {
    for (int i = 0; i < t->funccount; ++i) {
      if (reinterpret_cast<long>(t->entryref[i]->p2f) != address) continue;
      if (table) *table = t;
      if (index) *index = i;
      return 1;
    }
  }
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
  char name[G__ONELINE];
  std::snprintf(name, sizeof name, "%s", t->name[i]);
  for (int level = 1; level <= 4; ++level)
    if (G__runinterpretedfunction(result, name, args, t->hash[i], &G__globalfuncs, level, G__CALL_PLAIN)) return 1;
  return 1;
}
