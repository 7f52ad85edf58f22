// Sizes of known storage.
#include "exec/objectsize.h"

#include <map>

#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "storage/tables.h"

namespace {

std::map<long, long>& blocks() {
  static std::map<long, long> known;
  return known;
}

long variableBytes(const G__vartable* v, int i) {
  const int letter = v->type[i];
  long element;
  if (G__isupperletter(letter) || v->reftype[i] >= 2) element = static_cast<long>(sizeof(void*));
  else if (letter == 'u' && v->tagnum[i] >= 0 && v->tagnum[i] < G__classes.alltag) element = G__classes.size[v->tagnum[i]];
  else element = G__sizeofletter(letter);
  if (element <= 0) return -1;
  long count = 1;
  if (v->dimcount[i] > 0) count = static_cast<long>(v->bounds[i][1]) + 1;
  return count > 0 ? element * count : -1;
}

long searchChain(const G__vartable* chain, long address) {
  for (const G__vartable* v = chain; v; v = v->next) {
    for (int i = 0; i < v->count; ++i) {
      if (!v->name[i] || v->address[i] == 0 || v->storage[i] == G__OUTSIDE_STORAGE) continue;
      const long start = v->address[i];
      if (address < start) continue;
      const long bytes = variableBytes(v, i);
      if (bytes > 0 && address < start + bytes) return start + bytes - address;
    }
  }
  return -1;
}

}  // namespace

long G__writablesize(long address) {
  if (!address) return -1;
  auto& known = blocks();
  auto it = known.upper_bound(address);
  if (it != known.begin()) {
    --it;
    if (address >= it->first && address < it->first + it->second) return it->first + it->second - address;
  }
  for (const G__vartable* l = G__plocal; l; l = l->prevlocal) {
    const long left = searchChain(l, address);
    if (left >= 0) return left;
  }
  return searchChain(&G__globalvars, address);
}

void G__noteblock(long address, long size) {
  if (address) blocks()[address] = size;
}

void G__forgetblock(long address) { blocks().erase(address); }

int G__checkwritesize(const char* name, int index, long address, long needed) {
  const long room = G__writablesize(address);
  if (room < 0 || needed <= room) return 0;
  G__fprinterr(G__errstream, "Erreur: %s param[%d] : %ld octets écrits dans un objet de %ld octets", name, index, needed,
               room);
  G__genericerror(nullptr);
  return 1;
}
