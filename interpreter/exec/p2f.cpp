// Function-pointer values of interpreted functions.
#include "exec/p2f.h"

#include <cstdio>
#include <cstring>

#include "exec/functable.h"
#include "frontend/state.h"

G__value G__functionaddressvalue(const char* name, int* found) {
  *found = 0;
  const int hash = G__namehash(name);
  for (G__functable* t = &G__globalfuncs; t; t = t->next) {
    for (int i = 0; i < t->funccount; ++i) {
      if (t->hash[i] != hash || !t->name[i] || std::strcmp(t->name[i], name) != 0) continue;
      *found = 1;
      G__value v = G__makeint('Y', reinterpret_cast<long>(t->entryref[i]->p2f));
      return v;
    }
  }
  return G__nullvalue;
}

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
  if (!G__isinterpretedp2f(address, &t, &i)) return 0;
  char name[G__ONELINE];
  std::snprintf(name, sizeof name, "%s", t->name[i]);
  for (int level = 1; level <= 4; ++level)
    if (G__runinterpretedfunction(result, name, args, t->hash[i], &G__globalfuncs, level, G__CALL_PLAIN)) return 1;
  return 1;
}
