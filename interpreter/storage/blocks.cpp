// The block registry: an ordered map from base address to block, a small cache of the
// blocks hit last, and a quarantine of freed blocks whose memory is released later.
#include "storage/blocks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

#include "exec/alloctrack.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"

G__blockcacheentry G__blockcache[G__BLOCKCACHESIZE] = {};
unsigned long G__blockcacheemptied = 0;

namespace {

// Freed blocks whose memory the registry still holds, oldest first, and their bytes.
std::deque<long>& quarantine() {
  static std::deque<long> freed;
  return freed;
}

std::map<long, G__memblock>& registry() {
  // The quarantine is made first, so that both outlive the lists of other files that free
  // blocks when the process ends (temporary objects, made after their block).
  quarantine();
  static std::map<long, G__memblock> blocks;
  return blocks;
}
long quarantinedBytes = 0;
constexpr size_t kQuarantineBlocks = 4096;
constexpr long kQuarantineBytes = 16L << 20;

int cacheNext = 0;

// What around() found lately, by a hash of the address's 16-byte granule: the block (its
// map entry, which stays where it is until erased), which holds for every address inside
// it. An entry holds only while the registry keeps the generation it was found in: a block
// dropped or freed makes a new one. Only blocks holding the address are kept (not an
// address one past a block's end, nor one in no block), and blocks never overlap, so that
// a new block changes none of them.
struct AroundHit {
  G__memblock* block;
  unsigned generation;
};
constexpr int kAroundHits = 1 << 14;
AroundHit aroundHits[kAroundHits];
unsigned aroundGeneration = 1;
// The map entry found last, in the same generation: a walk through neighbouring blocks (a
// list built in order, an array of structures) finds the next one beside it.
std::map<long, G__memblock>::iterator lastFound;
unsigned lastGeneration = 0;

// Blocks dropped: what around() found before no longer holds.
void forgetAround() {
  if (++aroundGeneration == 0) {
    for (AroundHit& h : aroundHits) h = {nullptr, 0};
    lastGeneration = 0;
    aroundGeneration = 1;
  }
}

// The caches of live blocks that checks read first, emptied when a block dies.
void clearLiveCache() {
  for (G__blockcacheentry& e : G__blockcache) e = {0, 0};
  ++G__blockcacheemptied;
}

void clearCache() {
  clearLiveCache();
  forgetAround();
}

// The registry's entry for a block is about to be erased: what around() found of it no
// longer holds (a freed block keeps its entry, and what was found of it, until then).
void forgetEntry(std::map<long, G__memblock>::iterator it) {
  const G__memblock* b = &it->second;
  const unsigned long first = static_cast<unsigned long>(b->base) >> 4;
  const unsigned long last = static_cast<unsigned long>(b->base + (b->size > 0 ? b->size - 1 : 0)) >> 4;
  if (last - first >= kAroundHits) {
    forgetAround();
    return;
  }
  for (unsigned long key = first; key <= last; ++key) {
    AroundHit& hit = aroundHits[(key ^ key >> 16) & (kAroundHits - 1)];
    if (hit.block == b) hit = {nullptr, 0};
  }
  if (lastGeneration == aroundGeneration && lastFound == it) lastGeneration = 0;
}

// Blocks a script may read but not write: string constants and the C library's objects.
bool readOnly(const G__memblock& b) { return b.kind == G__BLOCK_LITERAL || b.kind == G__BLOCK_HOST; }

// Only blocks a script may read and write enter the cache, which serves both alike.
void remember(const G__memblock& b) {
  if (readOnly(b) || b.kind == G__BLOCK_FILE) return;
  G__blockcache[cacheNext] = {b.base, b.base + b.size};
  cacheNext = (cacheNext + 1) % G__BLOCKCACHESIZE;
}

// The gap left after a block made here: small overruns fall into it and into no block.
long gapAfter(long size) {
  const long g = 64 + size / 4;
  return g > 4096 ? 4096 : g;
}

// The block whose range [base, base + size] holds the address (its end included: a pointer
// one past the end still names its block); the freed ones too.
G__memblock* around(long address) {
  const unsigned long key = static_cast<unsigned long>(address) >> 4;
  AroundHit& hit = aroundHits[(key ^ key >> 16) & (kAroundHits - 1)];
  if (hit.generation == aroundGeneration && address >= hit.block->base && address < hit.block->base + hit.block->size)
    return hit.block;
  static std::map<long, G__memblock>& blocks = registry();
  auto it = blocks.end();
  // The entry with the greatest base not above the address: the last one found or one of
  // its neighbours when it is, else a search.
  if (lastGeneration == aroundGeneration) {
    if (lastFound->first <= address) {
      const auto next = std::next(lastFound);
      if (next == blocks.end() || next->first > address) it = lastFound;
      else if (std::next(next) == blocks.end() || std::next(next)->first > address) it = next;
    } else if (lastFound != blocks.begin() && std::prev(lastFound)->first <= address) {
      it = std::prev(lastFound);
    }
  }
  if (it == blocks.end()) {
    it = blocks.upper_bound(address);
    if (it == blocks.begin()) return nullptr;
    --it;
  }
  lastFound = it;
  lastGeneration = aroundGeneration;
  G__memblock& b = it->second;
  if (address > b.base + b.size) return nullptr;
  if (address < b.base + b.size) hit = {&b, aroundGeneration};
  return &b;
}

// Entries overlapping a new block are stale (their memory went back elsewhere): dropped.
void dropOverlapping(long base, long size) {
  auto& blocks = registry();
  auto it = blocks.upper_bound(base);
  if (it != blocks.begin()) {
    auto prev = std::prev(it);
    if (prev->second.base + prev->second.size > base || prev->first == base) it = prev;
  }
  bool dropped = false;
  while (it != blocks.end() && it->first < base + (size > 0 ? size : 1)) {
    if (it->second.owned && !it->second.live) {
      // Memory of ours still quarantined cannot be handed out again: this cannot happen.
      ++it;
      continue;
    }
    it = blocks.erase(it);
    dropped = true;
  }
  // The cache holds copies of entries of the registry: when none overlapped the new block,
  // none of them does.
  if (dropped) clearCache();
}

void releaseOldest() {
  auto& q = quarantine();
  const long base = q.front();
  q.pop_front();
  auto& blocks = registry();
  auto it = blocks.find(base);
  if (it == blocks.end() || it->second.live) return;
  quarantinedBytes -= it->second.size;
  if (it->second.owned) std::free(reinterpret_cast<void*>(base));
  forgetEntry(it);
  blocks.erase(it);
}

void enterQuarantine(G__memblock& b) {
  b.live = false;
  clearLiveCache();
  quarantine().push_back(b.base);
  quarantinedBytes += b.size;
  while (quarantine().size() > kQuarantineBlocks || (quarantinedBytes > kQuarantineBytes && quarantine().size() > 1))
    releaseOldest();
}

const char* accessWord(int write) { return write ? "écriture" : "lecture"; }
const char* bytesWord(long n) { return n == 1 || n == -1 ? "octet" : "octets"; }

// "à la position 20 " for an access into or beside a block. An index or offset that left
// the address space (G__offsetaddress gives the lowest word, a member offset may follow) has
// no position: no address of a script's block is negative.
void printPosition(FILE* err, long address, long base) {
  if (address < 0) G__fprinterr(err, "hors de l'espace d'adresses ");
  else G__fprinterr(err, "à la position %ld ", static_cast<long>(static_cast<unsigned long>(address) - static_cast<unsigned long>(base)));
}

// "d'une variable de 12 octets" and the like.
void describe(FILE* err, const G__memblock& b) {
  switch (b.kind) {
    case G__BLOCK_VARIABLE: G__fprinterr(err, "d'une variable de %ld %s", b.size, bytesWord(b.size)); break;
    case G__BLOCK_LITERAL: G__fprinterr(err, "d'une chaîne constante de %ld %s", b.size, bytesWord(b.size)); break;
    case G__BLOCK_HEAP: G__fprinterr(err, "d'un bloc de %ld %s alloué par malloc", b.size, bytesWord(b.size)); break;
    case G__BLOCK_NEW: G__fprinterr(err, "d'un objet de %ld %s alloué par new", b.size, bytesWord(b.size)); break;
    case G__BLOCK_FILE: G__fprinterr(err, "d'un enregistrement FILE"); break;
    case G__BLOCK_HOST: G__fprinterr(err, "d'un objet de la bibliothèque C de %ld %s", b.size, bytesWord(b.size)); break;
  }
}

int reportOutside(const G__memblock* b, long address, long size, int write) {
  if (!b) {
    if (address >= 0 && address < 4096) {
      G__genericerror("Erreur: Mauvaise opération de pointeur");
      return 0;
    }
    G__fprinterr(G__errstream, "Erreur: accès hors de tout objet : %s de %ld %s", accessWord(write), size, bytesWord(size));
    G__genericerror(nullptr);
    return 0;
  }
  if (!b->live) {
    if (b->kind == G__BLOCK_VARIABLE)
      G__fprinterr(G__errstream, "Erreur: variable qui n'existe plus : %s de %ld %s ", accessWord(write), size,
                   bytesWord(size));
    else
      G__fprinterr(G__errstream, "Erreur: bloc déjà libéré : %s de %ld %s ", accessWord(write), size,
                   bytesWord(size));
  } else {
    G__fprinterr(G__errstream, "Erreur: accès hors de l'objet : %s de %ld %s ", accessWord(write), size,
                 bytesWord(size));
  }
  printPosition(G__errstream, address, b->base);
  describe(G__errstream, *b);
  G__genericerror(nullptr);
  return 0;
}

// The block an access outside every live block was meant for: the one it overruns (into
// the gap after it) or underruns by a little.
const G__memblock* intendedBlock(long address) {
  auto& blocks = registry();
  auto it = blocks.upper_bound(address);
  if (it != blocks.begin()) {
    const G__memblock& b = std::prev(it)->second;
    const long reach = b.owned ? gapAfter(b.size) : 0;
    if (address < b.base + b.size + reach) return &b;
  }
  if (it != blocks.end() && address >= it->first - 64) return &it->second;
  return nullptr;
}

}  // namespace

int reportReadOnly(const G__memblock& b, long address, long size) {
  G__fprinterr(G__errstream, "Erreur: écriture dans un objet constant : écriture de %ld %s ", size, bytesWord(size));
  printPosition(G__errstream, address, b.base);
  describe(G__errstream, b);
  G__genericerror(nullptr);
  return 0;
}

// A FILE is opaque to scripts: only the library's file functions read or write it.
static int reportFileAccess(const G__memblock& b, long address, long size, int write) {
  G__fprinterr(G__errstream, "Erreur: accès interdit : %s de %ld %s ", accessWord(write), size, bytesWord(size));
  printPosition(G__errstream, address, b.base);
  describe(G__errstream, b);
  G__genericerror(nullptr);
  return 0;
}

int G__checkaccessslow(long address, long size, int write) {
  G__memblock* b = around(address);
  if (b && b->live && b->kind == G__BLOCK_FILE && address < b->base + b->size)
    return reportFileAccess(*b, address, size, write);
  if (b && b->live && size >= 0 && address >= b->base && address <= b->base + b->size - size) {
    if (write && readOnly(*b)) return reportReadOnly(*b, address, size);
    remember(*b);
    return 1;
  }
  if (b && address < b->base + b->size) return reportOutside(b, address, size, write);
  return reportOutside(intendedBlock(address), address, size, write);
}

int G__checkaccessfromslow(long pointer, long address, long size, int write) {
  G__memblock* b = around(pointer);
  if (!b) return G__checkaccessslow(address, size, write);
  if (b->live && b->kind == G__BLOCK_FILE) return reportFileAccess(*b, address, size, write);
  if (b->live && size >= 0 && address >= b->base && address <= b->base + b->size - size) {
    if (write && readOnly(*b)) return reportReadOnly(*b, address, size);
    remember(*b);
    return 1;
  }
  return reportOutside(b, address, size, write);
}

namespace {

// The live block an access through the pointer lies in and may use, or null.
const G__memblock* allowedBlock(long pointer, long address, long size, int write) {
  G__memblock* b = around(pointer);
  if (!b || !b->live || size < 0 || address < b->base || address > b->base + b->size - size) return nullptr;
  // A FILE record is the library's alone; a read-only block is never written.
  if (b->kind == G__BLOCK_FILE || (write && readOnly(*b))) return nullptr;
  remember(*b);
  return b;
}

}  // namespace

int G__accessokslow(long pointer, long address, long size, int write) {
  return allowedBlock(pointer, address, size, write) != nullptr;
}

int G__accessrange(long pointer, long address, long size, int write, long* base, long* end) {
  for (const G__blockcacheentry& e : G__blockcache)
    if (pointer >= e.base && pointer <= e.end && address >= e.base && address <= e.end - size) {
      *base = e.base;
      *end = e.end;
      return 1;
    }
  const G__memblock* b = allowedBlock(pointer, address, size, write);
  if (!b) return 0;
  *base = b->base;
  *end = b->base + b->size;
  return 1;
}

long G__checktext(long address, const char* name, int index) {
  G__memblock* b = around(address);
  if (b && b->live && b->kind != G__BLOCK_FILE && address < b->base + b->size && address >= b->base) {
    const void* zero = std::memchr(reinterpret_cast<const void*>(address), 0, static_cast<size_t>(b->base + b->size - address));
    if (zero) return static_cast<const char*>(zero) - reinterpret_cast<const char*>(address);
    G__fprinterr(G__errstream, "Erreur: %s param[%d] : texte sans zéro final dans les %ld %s ", name, index,
                 b->base + b->size - address, bytesWord(b->base + b->size - address));
    describe(G__errstream, *b);
    G__genericerror(nullptr);
    return -1;
  }
  if (b && !b->live && address < b->base + b->size) {
    G__fprinterr(G__errstream, "Erreur: %s param[%d] : bloc déjà libéré ", name, index);
    describe(G__errstream, *b);
    G__genericerror(nullptr);
    return -1;
  }
  G__fprinterr(G__errstream, "Erreur: %s param[%d] : texte hors de tout objet", name, index);
  G__genericerror(nullptr);
  return -1;
}

long G__checktextn(long address, long limit, const char* name, int index) {
  if (limit <= 0) return 0;
  const long room = G__blockroom(address);
  if (room >= limit) return limit;
  if (room > 0) {
    const void* zero = std::memchr(reinterpret_cast<const void*>(address), 0, static_cast<size_t>(room));
    if (zero) return static_cast<const char*>(zero) - reinterpret_cast<const char*>(address);
  }
  return G__checktext(address, name, index);
}

int G__checkfile(long address, const char* name, int index) {
  if (address == reinterpret_cast<long>(G__outstream) || address == reinterpret_cast<long>(G__errstream) ||
      address == reinterpret_cast<long>(G__instream) || address == reinterpret_cast<long>(stdout) ||
      address == reinterpret_cast<long>(stderr) || address == reinterpret_cast<long>(stdin))
    return 1;
  const G__memblock* b = G__findblock(address);
  if (b && b->base == address && b->kind == G__BLOCK_FILE) {
    if (b->live) return 1;
    G__fprinterr(G__errstream, "Erreur: %s param[%d] : fichier déjà fermé", name, index);
  } else {
    G__fprinterr(G__errstream, "Erreur: %s param[%d] : pas un fichier ouvert", name, index);
  }
  G__genericerror(nullptr);
  return 0;
}

long G__blockroom(long address) {
  const G__memblock* b = around(address);
  if (!b || !b->live || address >= b->base + b->size || b->kind == G__BLOCK_FILE) return -1;
  return b->base + b->size - address;
}

long G__writableroom(long address) {
  const G__memblock* b = around(address);
  if (!b || !b->live || address >= b->base + b->size || readOnly(*b) || b->kind == G__BLOCK_FILE) return -1;
  return b->base + b->size - address;
}

long G__allocblock(long size, G__blockkind kind) {
  if (size < 0) return 0;
  const long gap = gapAfter(size);
  void* p = std::calloc(1, static_cast<size_t>(size + gap));
  if (!p) return 0;
  const long base = reinterpret_cast<long>(p);
  dropOverlapping(base, size + gap);
  G__memblock b;
  b.base = base;
  b.size = size;
  b.kind = kind;
  b.owned = true;
  registry()[base] = b;
  return base;
}

long G__reallocblock(long base, long size) {
  G__memblock* old = G__liveblockat(base);
  if (!old) return 0;
  const G__memblock copy = *old;
  const long fresh = G__allocblock(size, copy.kind);
  if (!fresh) return 0;
  std::memcpy(reinterpret_cast<void*>(fresh), reinterpret_cast<const void*>(base),
              static_cast<size_t>(size < copy.size ? size : copy.size));
  G__moveslots(base, size < copy.size ? size : copy.size, fresh);
  G__freeblock(base);
  return fresh;
}

void G__freeblock(long base) {
  if (!base) return;
  auto& blocks = registry();
  auto it = blocks.find(base);
  if (it == blocks.end() || !it->second.owned) {
    const long size = it != blocks.end() ? it->second.size : 0;
    if (it != blocks.end()) blocks.erase(it);
    clearCache();
    std::free(reinterpret_cast<void*>(base));
    G__releaseslotsin(base, size);
    return;
  }
  if (!it->second.live) return;  // already quarantined
  const long size = it->second.size;
  enterQuarantine(it->second);
  G__releaseslotsin(base, size);
}

void G__addblock(long base, long size, G__blockkind kind) {
  if (!base) return;
  dropOverlapping(base, size);
  G__memblock b;
  b.base = base;
  b.size = size;
  b.kind = kind;
  registry()[base] = b;
}

long G__hosttext(const char* text) {
  const long address = reinterpret_cast<long>(text);
  if (text && G__blockroom(address) < 0) G__addblock(address, static_cast<long>(std::strlen(text)) + 1, G__BLOCK_HOST);
  return address;
}

void G__retireblock(long base) {
  auto& blocks = registry();
  auto it = blocks.find(base);
  if (it == blocks.end() || !it->second.live) return;
  const long size = it->second.size;
  enterQuarantine(it->second);
  G__releaseslotsin(base, size);
}

const G__memblock* G__findblock(long address) {
  const G__memblock* b = around(address);
  return b && address < b->base + b->size + (b->size == 0 ? 1 : 0) ? b : nullptr;
}

G__memblock* G__liveblockat(long base) {
  auto& blocks = registry();
  auto it = blocks.find(base);
  return it != blocks.end() && it->second.live ? &it->second : nullptr;
}

void G__freeblocksof(G__blockkind kind) {
  auto& blocks = registry();
  for (auto it = blocks.begin(); it != blocks.end();) {
    if (it->second.kind == kind && it->second.live) {
      if (it->second.owned) std::free(reinterpret_cast<void*>(it->first));
      it = blocks.erase(it);
    } else {
      ++it;
    }
  }
  clearCache();
}

int G__checkrelease(long base, G__blockkind kind, const char* what) {
  const G__memblock* b = G__findblock(base);
  if (b && b->base == base && b->kind == kind && b->live) return 1;
  const char* maker = kind == G__BLOCK_FILE ? "fopen" : kind == G__BLOCK_NEW ? "new" : "malloc";
  if (b && !b->live && b->base == base) {
    if (kind == G__BLOCK_FILE)
      G__fprinterr(G__errstream, "Erreur: %s() d'un fichier déjà fermé", what);
    else
      G__fprinterr(G__errstream, "Erreur: %s() d'un bloc déjà libéré", what);
  } else if (b && b->base != base && b->kind == kind) {
    G__fprinterr(G__errstream, "Erreur: %s() d'une adresse à la position %ld d'un bloc alloué par %s, pas son début",
                 what, base - b->base, maker);
  } else if (b && b->kind == G__BLOCK_VARIABLE) {
    G__fprinterr(G__errstream, "Erreur: %s() d'une variable, qui n'a pas été allouée par %s", what, maker);
  } else if (b && b->kind == G__BLOCK_LITERAL) {
    G__fprinterr(G__errstream, "Erreur: %s() d'une chaîne constante, qui n'a pas été allouée par %s", what, maker);
  } else {
    G__fprinterr(G__errstream, "Erreur: %s() d'une adresse qui n'a pas été allouée par %s", what, maker);
  }
  G__genericerror(nullptr);
  return 0;
}
