// The block registry: block records in a pool, an index from each 4 KB page of memory to
// the blocks that reach into it, a small cache of the blocks hit last, and a quarantine of
// freed blocks whose memory is released later.
#include "storage/blocks.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <type_traits>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "exec/alloctrack.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"

G__blockcacheentry G__blockcache[G__BLOCKCACHESIZE] = {};
unsigned long G__blockcacheemptied = 0;

namespace {

// A block's record. Records never move (callers keep pointers to their blocks) and serve
// again once neither the index nor the quarantine holds them.
struct Record {
  G__memblock block;
  bool indexed = false;  // lookups find it
  bool queued = false;   // it has a place in the quarantine
  // G__blockcacheemptied when the block's range was last handed out (to G__blockcache or
  // to a native check site): while it is the current value, some cache may hold the range.
  unsigned long handed = ~0UL;
};
static_assert(std::is_standard_layout_v<Record> && offsetof(Record, block) == 0);
// The record of a block the registry handed out.
Record& recordOf(G__memblock& b) { return *reinterpret_cast<Record*>(&b); }

// Where blocks lie, by page: every block whose range [base, base + size] (its end included,
// for a pointer one past it) reaches into the page has an entry there, by base. Blocks
// never overlap, so that the entry with the greatest base not above an address is the only
// one that may hold it.
constexpr int kPageBits = 12;
constexpr long kPageMask = (1L << kPageBits) - 1;
struct Page {
  unsigned long key = 0;  // the page's number plus 1; 0: a free slot
  // The entries, by base: where each block starts in the page (0 for one that starts in a
  // page before), and its record.
  std::vector<unsigned short> starts;
  std::vector<Record*> records;
};

unsigned long pageOf(long address) { return static_cast<unsigned long>(address) >> kPageBits; }

// Where a block starting at base starts in the page of the address (0: before it).
unsigned short startIn(long base, long address) {
  return static_cast<unsigned short>((base & ~kPageMask) == (address & ~kPageMask) ? base & kPageMask : 0);
}

// The pages in use, by a hash of their number in a table of open addressing.
class PageTable {
 public:
  PageTable() : slots_(64) {}

  Page* find(unsigned long page) {
    const unsigned long key = page + 1;
    for (size_t i = home(key);; i = (i + 1) & mask()) {
      if (slots_[i].key == key) return &slots_[i];
      if (slots_[i].key == 0) return nullptr;
    }
  }

  // The page, made empty when missing.
  Page& make(unsigned long page) {
    if (Page* p = find(page)) return *p;
    if (2 * (used_ + 1) > slots_.size()) grow();
    ++used_;
    ++moves;
    const unsigned long key = page + 1;
    size_t i = home(key);
    while (slots_[i].key != 0) i = (i + 1) & mask();
    slots_[i].key = key;
    return slots_[i];
  }

  // Removes an empty page, moving back the pages probed past it.
  void remove(Page* p) {
    size_t hole = static_cast<size_t>(p - slots_.data());
    --used_;
    ++moves;
    for (size_t i = (hole + 1) & mask(); slots_[i].key != 0; i = (i + 1) & mask()) {
      const size_t h = home(slots_[i].key);
      // The page at i stays when its home lies cyclically in (hole, i].
      const bool stays = hole < i ? (h > hole && h <= i) : (h > hole || h <= i);
      if (stays) continue;
      slots_[hole] = std::move(slots_[i]);
      hole = i;
    }
    slots_[hole].key = 0;
    slots_[hole].starts.clear();
    slots_[hole].records.clear();
  }

  // Counts the times pages were made or removed: a pointer to a page holds until it changes.
  unsigned long moves = 0;

 private:
  size_t mask() const { return slots_.size() - 1; }
  size_t home(unsigned long key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15UL) >> 40) & mask(); }
  void grow() {
    std::vector<Page> old(slots_.size() * 2);
    old.swap(slots_);
    for (Page& p : old) {
      if (p.key == 0) continue;
      size_t i = home(p.key);
      while (slots_[i].key != 0) i = (i + 1) & mask();
      slots_[i] = std::move(p);
    }
  }

  std::vector<Page> slots_;  // a power of two, at most half used
  size_t used_ = 0;
};

// Blocks found lately, by a hash of the address's 16-byte granule. An entry is a hint: it
// holds when its record is still indexed and its block holds the address (blocks never
// overlap), whatever happened to the registry meanwhile.
constexpr int kHintBits = 15;
using Hint = Record*;
Hint hints[1 << kHintBits];
Record* lastFound;  // the block found last: a hint for any address inside it

constexpr size_t kQuarantineBlocks = 4096;
static_assert((kQuarantineBlocks & (kQuarantineBlocks - 1)) == 0, "the quarantine ring is indexed by a mask");
constexpr long kQuarantineBytes = 16L << 20;

struct Registry {
  std::deque<Record> records;  // every record made
  std::vector<Record*> spare;  // records free for a new block
  PageTable pages;
  // The page looked up last, while the table makes or removes none.
  unsigned long lastPage = ~0UL, lastMoves = 0;
  Page* lastPageFound = nullptr;
  // Freed blocks whose memory the registry still holds, oldest first from `oldest` in a
  // ring (of a power of two above kQuarantineBlocks), their count and bytes.
  std::vector<Record*> quarantine = std::vector<Record*>(2 * kQuarantineBlocks);
  size_t oldest = 0, quarantined = 0;
  long quarantinedBytes = 0;
};

// Made once and never destroyed: blocks are freed by the lists of other files when the
// process ends.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

int cacheNext = 0;

// The caches of live blocks that checks read first, emptied when a block dies.
void clearLiveCache() {
  for (G__blockcacheentry& e : G__blockcache) e = {0, 0};
  ++G__blockcacheemptied;
}

// A block dies (freed, retired or dropped): the caches that may hold its range are emptied.
void forgetRange(const Record& r) {
  if (r.handed == G__blockcacheemptied) clearLiveCache();
}

Page* pageAt(Registry& reg, unsigned long page) {
  if (page != reg.lastPage || reg.lastMoves != reg.pages.moves) {
    reg.lastPageFound = reg.pages.find(page);
    reg.lastPage = page;
    reg.lastMoves = reg.pages.moves;
  }
  return reg.lastPageFound;
}

// The number of entries of the page whose base is not above the address, which lies in
// the page.
size_t notAbove(const Page& p, long address) {
  const unsigned short at = static_cast<unsigned short>(address & kPageMask);
  const unsigned short* first = p.starts.data();
  size_t n = p.starts.size();
  if (n == 0 || *first > at) return 0;
  // *first <= at: halve the range keeping that true, without branches.
  while (n > 1) {
    const size_t half = n / 2;
    first = first[half] <= at ? first + half : first;
    n -= half;
  }
  return static_cast<size_t>(first - p.starts.data()) + 1;
}

void insertEntry(Page& p, size_t k, unsigned short start, Record* r) {
  p.starts.insert(p.starts.begin() + static_cast<long>(k), start);
  p.records.insert(p.records.begin() + static_cast<long>(k), r);
}

// The block gets an entry in each page its range reaches into.
void index(Registry& reg, Record* r) {
  const long base = r->block.base;
  for (unsigned long page = pageOf(base), last = pageOf(base + r->block.size); page <= last; ++page) {
    Page& p = reg.pages.make(page);
    const long address = static_cast<long>(page << kPageBits);
    const unsigned short start = startIn(base, address);
    insertEntry(p, notAbove(p, address + start), start, r);
  }
  r->indexed = true;
}

// A record neither indexed nor quarantined serves again.
void recycle(Registry& reg, Record* r) {
  if (r->indexed || r->queued) return;
  *r = Record{};
  reg.spare.push_back(r);
}

// The block's entries go (the last of a page takes the page with it).
void unindex(Registry& reg, Record* r) {
  const long base = r->block.base;
  for (unsigned long page = pageOf(base), last = pageOf(base + r->block.size); page <= last; ++page) {
    Page* p = pageAt(reg, page);
    if (!p) continue;
    const long address = static_cast<long>(page << kPageBits);
    for (size_t k = notAbove(*p, address + startIn(base, address)); k > 0; --k)
      if (p->records[k - 1] == r) {
        p->starts.erase(p->starts.begin() + static_cast<long>(k - 1));
        p->records.erase(p->records.begin() + static_cast<long>(k - 1));
        break;
      }
    if (p->records.empty()) reg.pages.remove(p);
  }
  r->indexed = false;
}

Record* newRecord(Registry& reg, long base, long size, G__blockkind kind, bool owned) {
  Record* r;
  if (reg.spare.empty()) {
    r = &reg.records.emplace_back();
  } else {
    r = reg.spare.back();
    reg.spare.pop_back();
  }
  r->block.base = base;
  r->block.size = size;
  r->block.kind = kind;
  r->block.owned = owned;
  return r;
}

// Blocks a script may read but not write: string constants and the C library's objects.
bool readOnly(const G__memblock& b) { return b.kind == G__BLOCK_LITERAL || b.kind == G__BLOCK_HOST; }

// The block's range is handed out; only blocks a script may read and write enter the
// cache, which serves both alike.
void remember(G__memblock& b) {
  recordOf(b).handed = G__blockcacheemptied;
  if (readOnly(b) || b.kind == G__BLOCK_FILE) return;
  G__blockcache[cacheNext] = {b.base, b.base + b.size};
  cacheNext = (cacheNext + 1) % G__BLOCKCACHESIZE;
}

// The gap left after a block made here: small overruns fall into it and into no block.
long gapAfter(long size) {
  const long g = 64 + size / 4;
  return g > 4096 ? 4096 : g;
}

// The memory of the blocks made here. A small block with its gap takes a slot of a multiple
// of 16 bytes cut from pieces of 64 KB taken once from the C library; a slot whose block
// left the quarantine serves again for a block of the same slot size, without the C
// library's bookkeeping. Larger blocks use the C library. Under the address sanitizer the
// gaps and the free slots are poisoned, so that its checks see them as the C library's.
class SlotPool {
 public:
  // Zero-filled memory for a block of `size` bytes and its gap; null when memory is short.
  void* take(long size) {
    const long bytes = size + gapAfter(size);
    if (bytes > kSmall) return std::calloc(1, static_cast<size_t>(bytes));
    const size_t slot = static_cast<size_t>(bytes + 15) / 16;
    std::vector<void*>& spare = free_[slot];
    void* p;
    if (!spare.empty()) {
      p = spare.back();
      spare.pop_back();
    } else {
      if (left_ < slot * 16) {
        piece_ = static_cast<char*>(std::malloc(kPiece));
        left_ = piece_ ? kPiece : 0;
        if (!piece_) return nullptr;
      }
      p = piece_;
      piece_ += slot * 16;
      left_ -= slot * 16;
    }
    ASAN_UNPOISON_MEMORY_REGION(p, slot * 16);
    std::memset(p, 0, slot * 16);
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(p) + size, slot * 16 - static_cast<size_t>(size));
    return p;
  }

  void give(void* p, long size) {
    const long bytes = size + gapAfter(size);
    if (bytes > kSmall) {
      std::free(p);
      return;
    }
    const size_t slot = static_cast<size_t>(bytes + 15) / 16;
    ASAN_POISON_MEMORY_REGION(p, slot * 16);
    free_[slot].push_back(p);
  }

 private:
  static constexpr long kSmall = 1024;
  static constexpr size_t kPiece = 64 * 1024;

  std::vector<void*> free_[kSmall / 16 + 1];  // the slots free, by their size in 16 bytes
  char* piece_ = nullptr;                      // what is left of the piece cut last
  size_t left_ = 0;
};

SlotPool& slotPool() {
  static SlotPool* pool = new SlotPool;
  return *pool;
}

size_t hintOf(long address) {
  return static_cast<size_t>((static_cast<unsigned long>(address) >> 4) * 0x9E3779B97F4A7C15UL >> (64 - kHintBits));
}

// The block that holds the address, by a search of its page.
Record* searchAround(long address, Hint& hint) {
  Page* p = pageAt(registry(), pageOf(address));
  if (!p) return nullptr;
  const size_t k = notAbove(*p, address);
  if (k == 0) return nullptr;
  Record* r = p->records[k - 1];
  if (address > r->block.base + r->block.size) return nullptr;
  if (address < r->block.base + r->block.size) {
    hint = r;
    lastFound = r;
  }
  return r;
}

// The block whose range [base, base + size] holds the address (its end included: a pointer
// one past the end still names its block); the freed ones too.
inline Record* recordAround(long address) {
  auto holds = [address](const Record* r) {
    return r && r->indexed && address >= r->block.base && address < r->block.base + r->block.size;
  };
  // The block found last (or made last) is met again at once more often than not: by the
  // next access through the same pointer, or its free.
  if (holds(lastFound)) return lastFound;
  Hint& hint = hints[hintOf(address)];
  if (holds(hint)) return lastFound = hint;
  return searchAround(address, hint);
}

G__memblock* around(long address) {
  Record* r = recordAround(address);
  return r ? &r->block : nullptr;
}

// The record of the block starting at base (live or freed), or null.
Record* startingAt(long base) {
  Record* r = recordAround(base);
  return r && r->block.base == base ? r : nullptr;
}

// A block leaves the index: a freed one stays in the quarantine until its place comes.
void drop(Registry& reg, Record* r) {
  if (r->block.live) forgetRange(*r);
  unindex(reg, r);
  recycle(reg, r);
}

// Entries overlapping a new block are stale (their memory went back elsewhere): dropped.
void dropOverlapping(long base, long size) {
  Registry& reg = registry();
  const long end = base + (size > 0 ? size : 1);
  static std::vector<Record*> stale;
  stale.clear();
  for (unsigned long page = pageOf(base), last = pageOf(end - 1); page <= last; ++page) {
    Page* p = pageAt(reg, page);
    if (!p) continue;
    const long address = static_cast<long>(page << kPageBits);
    size_t k = notAbove(*p, address + startIn(base, address));
    // The block before the new one's base, when it reaches into it.
    if (k > 0) {
      const G__memblock& b = p->records[k - 1]->block;
      if (b.base == base || b.base + b.size > base) --k;
    }
    for (; k < p->records.size() && p->records[k]->block.base < end; ++k) {
      Record* r = p->records[k];
      // Memory of ours still quarantined cannot be handed out again: this cannot happen.
      if (r->block.owned && !r->block.live && r->block.base != base) continue;
      if (std::find(stale.begin(), stale.end(), r) == stale.end()) stale.push_back(r);
    }
  }
  for (Record* r : stale) drop(reg, r);
}

// Registers a block whose memory is [base, base + size + reach): entries that memory
// overlaps are stale (it went back elsewhere) and are dropped first.
Record* place(long base, long size, long reach, G__blockkind kind, bool owned) {
  Registry& reg = registry();
  Record* r = newRecord(reg, base, size, kind, owned);
  const long end = base + (size + reach > 0 ? size + reach : 1);
  // Most blocks lie in one page beside no stale entry: one search places them.
  if (pageOf(base) == pageOf(end - 1) && pageOf(base) == pageOf(base + size)) {
    Page& p = reg.pages.make(pageOf(base));
    const size_t k = notAbove(p, base);
    const G__memblock* before = k > 0 ? &p.records[k - 1]->block : nullptr;
    if ((!before || (before->base != base && before->base + before->size <= base)) &&
        (k == p.records.size() || p.records[k]->block.base >= end)) {
      insertEntry(p, k, static_cast<unsigned short>(base & kPageMask), r);
      r->indexed = true;
      return r;
    }
  }
  dropOverlapping(base, end - base);
  index(reg, r);
  return r;
}

// The oldest freed block leaves the quarantine: its memory goes back, unless its entry was
// dropped meanwhile (memory released elsewhere).
void releaseOldest(Registry& reg) {
  Record* r = reg.quarantine[reg.oldest];
  reg.oldest = (reg.oldest + 1) & (reg.quarantine.size() - 1);
  --reg.quarantined;
  r->queued = false;
  reg.quarantinedBytes -= r->block.size;
  if (r->indexed) {
    if (r->block.owned) slotPool().give(reinterpret_cast<void*>(r->block.base), r->block.size);
    unindex(reg, r);
  }
  recycle(reg, r);
}

void enterQuarantine(Record* r) {
  Registry& reg = registry();
  forgetRange(*r);
  r->block.live = false;
  r->queued = true;
  reg.quarantine[(reg.oldest + reg.quarantined++) & (reg.quarantine.size() - 1)] = r;
  reg.quarantinedBytes += r->block.size;
  while (reg.quarantined > kQuarantineBlocks || (reg.quarantinedBytes > kQuarantineBytes && reg.quarantined > 1))
    releaseOldest(reg);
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
  Registry& reg = registry();
  // The block before the address ends at most a gap of 4096 bytes before it, the block after
  // it starts at most 64 bytes after it: their pages are those of the address and its
  // neighbours.
  const Record* before = nullptr;
  const Record* after = nullptr;
  for (const unsigned long page : {pageOf(address) - 1, pageOf(address), pageOf(address) + 1}) {
    Page* p = page + 1 ? pageAt(reg, page) : nullptr;
    if (!p) continue;
    // Every entry of a page before the address's lies before it, of a page after it after it.
    const size_t k = page < pageOf(address) ? p->records.size() : page > pageOf(address) ? 0 : notAbove(*p, address);
    if (k > 0 && (!before || p->records[k - 1]->block.base > before->block.base)) before = p->records[k - 1];
    if (k < p->records.size() && (!after || p->records[k]->block.base < after->block.base)) after = p->records[k];
  }
  if (before) {
    const G__memblock& b = before->block;
    const long reach = b.owned ? gapAfter(b.size) : 0;
    if (address < b.base + b.size + reach) return &b;
  }
  if (after && address >= after->block.base - 64) return &after->block;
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
  // A block another check site met lately is in the cache of live blocks: no record is read.
  for (const G__blockcacheentry& e : G__blockcache)
    if (pointer >= e.base && pointer <= e.end && address >= e.base && address <= e.end - size) {
      *base = e.base;
      *end = e.end;
      return 1;
    }
  Record* r = recordAround(pointer);
  if (!r) return 0;
  G__memblock& b = r->block;
  if (!b.live || size < 0 || address < b.base || address > b.base + b.size - size) return 0;
  if (b.kind == G__BLOCK_FILE || (write && readOnly(b))) return 0;
  remember(b);
  *base = b.base;
  *end = b.base + b.size;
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
  void* p = slotPool().take(size);
  if (!p) return 0;
  const long base = reinterpret_cast<long>(p);
  lastFound = place(base, size, gapAfter(size), kind, true);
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
  Record* r = startingAt(base);
  if (!r || !r->block.owned) {
    const long size = r ? r->block.size : 0;
    if (r) drop(registry(), r);
    std::free(reinterpret_cast<void*>(base));
    G__releaseslotsin(base, size);
    return;
  }
  if (!r->block.live) return;  // already quarantined
  const long size = r->block.size;
  enterQuarantine(r);
  G__releaseslotsin(base, size);
}

void G__addblock(long base, long size, G__blockkind kind) {
  if (!base) return;
  place(base, size, 0, kind, false);
}

long G__hosttext(const char* text) {
  const long address = reinterpret_cast<long>(text);
  if (text && G__blockroom(address) < 0) G__addblock(address, static_cast<long>(std::strlen(text)) + 1, G__BLOCK_HOST);
  return address;
}

void G__retireblock(long base) {
  Record* r = startingAt(base);
  if (!r || !r->block.live) return;
  const long size = r->block.size;
  enterQuarantine(r);
  G__releaseslotsin(base, size);
}

const G__memblock* G__findblock(long address) {
  const G__memblock* b = around(address);
  return b && address < b->base + b->size + (b->size == 0 ? 1 : 0) ? b : nullptr;
}

G__memblock* G__liveblockat(long base) {
  Record* r = startingAt(base);
  return r && r->block.live ? &r->block : nullptr;
}

void G__freeblocksof(G__blockkind kind) {
  Registry& reg = registry();
  for (Record& r : reg.records) {
    if (!r.indexed || !r.block.live || r.block.kind != kind) continue;
    if (r.block.owned) slotPool().give(reinterpret_cast<void*>(r.block.base), r.block.size);
    drop(reg, &r);
  }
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
