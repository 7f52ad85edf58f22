// Allocation tracking with reference counts.
#include "exec/alloctrack.h"

#include <cstring>
#include <vector>

#include "exec/objects.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/tables.h"

namespace {

struct Allocation {
  long address;
  short letter;            // upper case for a pointer value; 'E' a FILE
  short tagnum;            // -1 when not a class object
  std::vector<long> refs;  // pointer slots holding the address; 0: a value on its way
};

// Initialized before, and destroyed after, the statics of other files that release blocks;
// read on every free, so its test must cost nothing when nothing is tracked.
constinit std::vector<Allocation> allocations;
std::vector<Allocation>& table() { return allocations; }

int destroyedCount = 0;
// Objects that lost their last reference, destroyed one at a time: a destructor may
// release more of them while one is being destroyed.
std::vector<long> pending;
bool draining = false;

Allocation* find(long address) {
  for (Allocation& a : table())
    if (a.address == address) return &a;
  return nullptr;
}

void erase(long address) {
  auto& list = table();
  for (size_t k = 0; k < list.size(); ++k)
    if (list[k].address == address) {
      list.erase(list.begin() + static_cast<long>(k));
      return;
    }
}

// Destroys a tracked object (its record is already gone): a FILE is closed, a class object
// (or array of them) made by new runs its destructors, then the storage is released.
void destroy(long address, int letter, int tagnum) {
  ++destroyedCount;
  if (tagnum < 0 && letter == 'E') {
    if (G__checkrelease(address, G__BLOCK_FILE, "fclose")) {
      G__retireblock(address);
      std::fclose(reinterpret_cast<FILE*>(address));
    }
    return;
  }
  const G__memblock* block = G__liveblockat(address);
  if (!block) return;  // released meanwhile by other means
  const G__memblock made = *block;
  if (made.tagnum >= 0) {
    const int state = G__returnstate;
    if (state == 1) G__returnstate = 0;  // a return under way does not stop the destructor
    if (made.array) G__destructarray(made.tagnum, address, made.count);
    else G__destructobject(made.tagnum, address);
    if (state == 1 && G__returnstate == 0) G__returnstate = state;
  }
  G__freeblock(address);
}

void drain() {
  if (draining) return;
  draining = true;
  while (!pending.empty()) {
    const long address = pending.front();
    pending.erase(pending.begin());
    Allocation* a = find(address);
    if (!a || !a->refs.empty()) continue;
    const int letter = a->letter, tagnum = a->tagnum;
    erase(address);
    destroy(address, letter, tagnum);
  }
  draining = false;
}

}  // namespace

bool G__tracking() { return (G__securitymask & 0x80) && !G__compileonly; }

void G__addalloctable(long address, int letter, int tagnum) {
  if (!address) return;
  erase(address);  // a stale record of the same address (its block went back to the heap)
  table().push_back({address, static_cast<short>(letter), static_cast<short>(tagnum), {}});
}

int G__delalloctable(long address) {
  Allocation* a = find(address);
  if (!a) {
    G__fprinterr(G__errstream, "Erreur: Impossible de libérer 0x%lx, pas alloué.", address);
    G__genericerror(nullptr);
    return 1;
  }
  const std::vector<long> refs = a->refs;
  erase(address);
  // The referring pointers no longer point at released storage.
  for (size_t k = refs.size(); k > 0; --k) {
    const long slot = refs[k - 1];
    if (slot && G__writableroom(slot) >= static_cast<long>(sizeof(long))) {
      const long zero = 0;
      std::memcpy(reinterpret_cast<void*>(slot), &zero, sizeof zero);
    }
  }
  return 0;
}

bool G__istrackedalloc(long address) { return find(address) != nullptr; }

void G__forgetalloc(long address) { erase(address); }

int G__addreferencetoalloc(long address, long slot) {
  if (Allocation* a = find(address)) a->refs.push_back(slot);
  return 0;
}

int G__delreferencetoalloc(long address, long slot) {
  Allocation* a = find(address);
  if (!a) return 0;
  bool removed = false, held = false;
  for (size_t k = a->refs.size(); k > 0; --k) {
    const long s = a->refs[k - 1];
    if (s != slot && s != 0) continue;
    if (s == slot && slot != 0) removed = true;
    else held = true;  // a value on its way keeps the object for this call
    a->refs.erase(a->refs.begin() + static_cast<long>(k - 1));
  }
  // Only a slot that did refer to the object may end it.
  if (removed && !held && a->refs.empty()) {
    pending.push_back(address);
    drain();
  }
  return 0;
}

int G__collectgarbage() {
  std::vector<long> orphans;
  for (Allocation& a : table()) {
    for (size_t k = a.refs.size(); k > 0; --k)
      if (a.refs[k - 1] == 0) a.refs.erase(a.refs.begin() + static_cast<long>(k - 1));
    if (a.refs.empty()) orphans.push_back(a.address);
  }
  pending.insert(pending.end(), orphans.begin(), orphans.end());
  drain();
  G__fprinterr(G__errstream, "! %d objet(s) détruit(s) par cntrôle de référence\n", destroyedCount);
  const int count = destroyedCount;
  destroyedCount = 0;
  return count;
}

void G__resetalloctable() {
  table().clear();
  pending.clear();
  destroyedCount = 0;
}

int G__dispalloctable(FILE* out) {
  G__fprintf(out, "Mémoire allouée =========================================\n");
  G__fprintf(out, "type                : position   : référence(s)\n");
  for (const Allocation& a : table()) {
    const std::string type = G__type2string(a.letter, a.tagnum, -1, 0, 0);
    G__fprintf(out, "%-20s: 0x%lx :", type.c_str(), a.address);
    for (long slot : a.refs) G__fprintf(out, " 0x%lx ,", slot);
    G__fprintf(out, "\n");
  }
  return 0;
}

void G__trackpointerstore(long slot, long oldvalue, long newvalue) {
  if (oldvalue == newvalue) return;
  if (newvalue) G__addreferencetoalloc(newvalue, slot);
  if (oldvalue) G__delreferencetoalloc(oldvalue, slot);
}

void G__moveslots(long base, long size, long newbase) {
  for (Allocation& a : table())
    for (long& s : a.refs)
      if (s >= base && s < base + size) s += newbase - base;
}

namespace {

// Kept out of G__releaseslotsin, so that a free with nothing tracked saves no registers.
[[gnu::noinline]] void releaseSlots(long base, long size) {
  for (Allocation& a : table()) {
    bool removed = false;
    for (size_t k = a.refs.size(); k > 0; --k) {
      const long s = a.refs[k - 1];
      if (s >= base && s < base + size) {
        a.refs.erase(a.refs.begin() + static_cast<long>(k - 1));
        removed = true;
      }
    }
    if (removed && a.refs.empty()) pending.push_back(a.address);
  }
  drain();
}

}  // namespace

void G__releaseslotsin(long base, long size) {
  if (!table().empty() && size > 0) releaseSlots(base, size);
}
