// The block registry: block records in a pool, a map from each 16-byte granule of the
// region small blocks are cut from to the block there, an index from each 4 KB page of other
// memory to the blocks that reach into it, a small cache of the blocks hit last, and a
// quarantine of freed blocks whose memory is released later.
#include "storage/blocks.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>
#include <vector>

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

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
  // (A block of the small-block region keeps this in its granule's word instead.)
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

// The gap left after a block made here: small overruns fall into it and into no block.
long gapAfter(long size) {
  const long g = 64 + size / 4;
  return g > 4096 ? 4096 : g;
}

// A block with its gap at most this size takes a slot of a multiple of 16 bytes.
constexpr long kSmallSlot = 1024;

// Small blocks are cut from one region of address space reserved at the first, whose
// 16-byte granules each have a word saying which block's slot holds them: finding the block
// of an address there is one load, and a check needs no record. The record of a slot's block
// is kept beside its first granule. When the region is used up (or the system refused it),
// small blocks are made like large ones and indexed by page.
//
// A granule's word: 0 when no slot holds it; else its distance in granules from the slot's
// first, the block's size, whether it is live, its kind, and, in the first granule's word
// only, the low bits of G__blockcacheemptied when its range was last handed out.
namespace granule = G__granule;
static_assert(kSmallSlot / 16 <= granule::kBack + 1 && kSmallSlot <= granule::kSizeMask, "a small slot fits a granule's word");

struct Region {
  long start = 0;
  unsigned long size = 0;  // 0 until reserved (and when the system refuses it)
  unsigned long cut = 0;   // bytes handed to the slot pool so far
  uint32_t* words = nullptr;
  Record** owners = nullptr;
  bool tried = false;
};
Region region;

constexpr unsigned long kRegionBytes = 512UL << 20;

inline unsigned long offsetIn(long address) {
  return static_cast<unsigned long>(address) - static_cast<unsigned long>(region.start);
}
inline bool inRegion(long address) { return offsetIn(address) < region.size; }
inline unsigned long granuleOf(long address) { return offsetIn(address) >> 4; }
inline long granuleAddress(unsigned long g) { return region.start + static_cast<long>(g << 4); }
inline unsigned long slotGranules(long size) { return static_cast<unsigned long>(size + gapAfter(size) + 15) / 16; }

// The region, its words and its records are one reservation, touched only where slots are
// cut.
void reserveRegion() {
  if (region.tried) return;
  region.tried = true;
  const unsigned long granules = kRegionBytes / 16;
  const size_t total = kRegionBytes + granules * (sizeof(uint32_t) + sizeof(Record*));
  void* m = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (m != MAP_FAILED) {
    char* c = static_cast<char*>(m);
    region.start = reinterpret_cast<long>(c);
    region.owners = reinterpret_cast<Record**>(c + kRegionBytes);
    region.words = reinterpret_cast<uint32_t*>(c + kRegionBytes + granules * sizeof(Record*));
    region.size = kRegionBytes;
  }
}

// A piece of the region for the slot pool, or null when it is used up.
void* regionPiece(size_t bytes) {
  reserveRegion();
  if (region.cut + bytes > region.size) return nullptr;
  void* p = reinterpret_cast<void*>(region.start + static_cast<long>(region.cut));
  region.cut += bytes;
  return p;
}

uint32_t handedNow() { return static_cast<uint32_t>(G__blockcacheemptied) & granule::kHandedMask; }

// The words of a slot's granules for its block (a record of the region's).
void markSlot(Record* r) {
  using namespace granule;
  const G__memblock& b = r->block;
  const unsigned long first = granuleOf(b.base), n = slotGranules(b.size);
  const uint32_t word = kPresent | static_cast<uint32_t>(b.size) << kSizeShift | (b.live ? kLive : 0) |
                        static_cast<uint32_t>(b.kind) << kKindShift |
                        ((handedNow() - 1) & kHandedMask) << kHandedShift;
  for (unsigned long k = 0; k < n; ++k) region.words[first + k] = word | static_cast<uint32_t>(k);
  region.owners[first] = r;
}

void unmarkSlot(const Record* r) {
  const unsigned long first = granuleOf(r->block.base), n = slotGranules(r->block.size);
  std::memset(&region.words[first], 0, n * sizeof(uint32_t));
  region.owners[first] = nullptr;
}

// The block of the region's slot holding the address, or null.
Record* slotOwner(long address) {
  const unsigned long g = granuleOf(address);
  const uint32_t word = region.words[g];
  return word ? region.owners[g - (word & granule::kBack)] : nullptr;
}

// The caches of live blocks that checks read first, emptied when a block dies.
void clearLiveCache() {
  for (G__blockcacheentry& e : G__blockcache) e = {0, 0};
  ++G__blockcacheemptied;
}

// The range of the region's block whose slot starts at the granule is handed out.
void markSlotHanded(unsigned long first) {
  uint32_t& word = region.words[first];
  word = (word & ~(granule::kHandedMask << granule::kHandedShift)) | handedNow() << granule::kHandedShift;
}

// The block's range is handed out (to G__blockcache or a native check site).
void markHanded(Record& r) {
  if (inRegion(r.block.base)) markSlotHanded(granuleOf(r.block.base));
  else r.handed = G__blockcacheemptied;
}

// A block dies (freed, retired or dropped): the caches that may hold its range are emptied.
// A region block's mark keeps low bits only: it may empty them needlessly, never miss.
void forgetRange(const Record& r) {
  using namespace granule;
  const bool handed = inRegion(r.block.base)
                          ? (region.words[granuleOf(r.block.base)] >> kHandedShift & kHandedMask) == handedNow()
                          : r.handed == G__blockcacheemptied;
  if (handed) clearLiveCache();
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
  r->indexed = true;
  if (inRegion(r->block.base)) return markSlot(r);
  const long base = r->block.base;
  for (unsigned long page = pageOf(base), last = pageOf(base + r->block.size); page <= last; ++page) {
    Page& p = reg.pages.make(page);
    const long address = static_cast<long>(page << kPageBits);
    const unsigned short start = startIn(base, address);
    insertEntry(p, notAbove(p, address + start), start, r);
  }
}

// A record neither indexed nor quarantined serves again.
void recycle(Registry& reg, Record* r) {
  if (r->indexed || r->queued) return;
  *r = Record{};
  reg.spare.push_back(r);
}

// The block's entries go (the last of a page takes the page with it).
void unindex(Registry& reg, Record* r) {
  r->indexed = false;
  if (inRegion(r->block.base)) return unmarkSlot(r);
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
// The newest range comes first, where native code looks before it calls.
void enterCache(long base, long end) {
  for (int k = G__BLOCKCACHESIZE - 1; k > 0; --k) G__blockcache[k] = G__blockcache[k - 1];
  G__blockcache[0] = {base, end};
}

void remember(G__memblock& b) {
  markHanded(recordOf(b));
  if (readOnly(b) || b.kind == G__BLOCK_FILE) return;
  enterCache(b.base, b.base + b.size);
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
        piece_ = static_cast<char*>(regionPiece(kPiece));
        if (!piece_) piece_ = static_cast<char*>(std::malloc(kPiece));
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
  static constexpr long kSmall = kSmallSlot;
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
  if (inRegion(address)) {
    Record* r = slotOwner(address);
    return r && address <= r->block.base + r->block.size ? r : nullptr;
  }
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
  // A slot of the region was free: nothing else lies there.
  if (inRegion(base)) {
    index(reg, r);
    return r;
  }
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
  if (inRegion(r->block.base)) {
    const unsigned long first = granuleOf(r->block.base), n = slotGranules(r->block.size);
    for (unsigned long k = 0; k < n; ++k) region.words[first + k] &= ~granule::kLive;
  }
  r->queued = true;
  reg.quarantine[(reg.oldest + reg.quarantined++) & (reg.quarantine.size() - 1)] = r;
  reg.quarantinedBytes += r->block.size;
  while (reg.quarantined > kQuarantineBlocks || (reg.quarantinedBytes > kQuarantineBytes && reg.quarantined > 1))
    releaseOldest(reg);
  // The record to leave next was freed thousands of blocks ago: fetched ahead of its turn.
  if (reg.quarantined == kQuarantineBlocks) __builtin_prefetch(reg.quarantine[reg.oldest], 1);
}

// A live block goes into the quarantine, and the pointer slots into it are let go.
void quarantine(Record* r) {
  const long base = r->block.base, size = r->block.size;
  enterQuarantine(r);
  G__releaseslotsin(base, size);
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
  // In the region: the slot holding the address (its block and gap), else a block starting
  // at most 64 bytes after it.
  if (inRegion(address)) {
    if (const Record* r = slotOwner(address); r && address < r->block.base + r->block.size + gapAfter(r->block.size))
      return &r->block;
    const unsigned long from = offsetIn(address);
    for (unsigned long at = (from + 15) & ~15UL; at <= from + 64 && at < region.size; at += 16) {
      const long start = region.start + static_cast<long>(at);
      if (const Record* r = slotOwner(start); r && r->block.base == start) return &r->block;
    }
  }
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

namespace {
bool tagged(long value);
int reportTagged(long pointer, long address, long size, int write);
}  // namespace

int G__checkaccessslow(long address, long size, int write) {
  if (tagged(address)) return reportTagged(address, address, size, write);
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
  if (tagged(pointer)) return reportTagged(pointer, address, size, write);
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

G__smallregion G__smallblockregion() {
  reserveRegion();
  return {region.start, region.size, region.words};
}

int G__accessrange(long pointer, long address, long size, int write, long* base, long* end) {
  // A block of the region: its granule's word decides, no record is read.
  if (inRegion(pointer)) {
    using namespace granule;
    const unsigned long g = granuleOf(pointer);
    const uint32_t word = region.words[g];
    if (!(word & kLive) || size < 0) return 0;
    const long b = granuleAddress(g - (word & kBack)), e = b + (word >> kSizeShift & kSizeMask);
    const G__blockkind kind = static_cast<G__blockkind>(word >> kKindShift & 7);
    const bool constant = kind == G__BLOCK_LITERAL || kind == G__BLOCK_HOST;
    if (pointer > e || address < b || address > e - size || kind == G__BLOCK_FILE || (write && constant)) return 0;
    markSlotHanded(g - (word & kBack));
    if (!constant) enterCache(b, e);
    *base = b;
    *end = e;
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
  if (r->block.live) quarantine(r);  // else already quarantined
}

int G__freeliveblock(long base, G__blockkind kind) {
  Record* r = base ? startingAt(base) : nullptr;
  if (!r || !r->block.live || !r->block.owned || r->block.kind != kind) return 0;
  quarantine(r);
  return 1;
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
  if (r && r->block.live) quarantine(r);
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

// ---- Pointers moved into another block --------------------------------------------------

namespace {

constexpr int kTagShift = 48;
constexpr long kTagCount = G__POINTERTAGMASK >> kTagShift;  // tags run from 1 to kTagCount
// Every address of a script lies below this: a move past it left the address space.
constexpr long kAddressLimit = 1L << 47;

// The base of the block each tag names (index 0 unused), and the tags by base. Tags are
// handed out in turn; once all were used the oldest serves again (a pointer still tagged
// with it is still refused, only its report names another block).
struct PointerTags {
  std::vector<long> origins = std::vector<long>(1, 0);
  std::vector<std::pair<long, long>> recent;  // (base, tag) of the last blocks tagged
  long next = 1;
};
PointerTags& pointerTags() {
  static PointerTags* tags = new PointerTags;
  return *tags;
}

long tagOf(long value) { return value >= 0 ? (value & G__POINTERTAGMASK) >> kTagShift : 0; }

// Whether the value is a pointer G__movepointer tagged: its tag was handed out.
bool tagged(long value) {
  const long tag = tagOf(value);
  return tag > 0 && tag < static_cast<long>(pointerTags().origins.size());
}

// The tag naming the block at base.
long tagFor(long base) {
  PointerTags& t = pointerTags();
  for (const auto& [b, tag] : t.recent)
    if (b == base && t.origins[static_cast<size_t>(tag)] == base) return tag;
  long tag;
  if (static_cast<long>(t.origins.size()) <= kTagCount) {
    tag = static_cast<long>(t.origins.size());
    t.origins.push_back(base);
  } else {
    tag = t.next;
    t.next = t.next == kTagCount ? 1 : t.next + 1;
    t.origins[static_cast<size_t>(tag)] = base;
  }
  if (t.recent.size() >= 8) t.recent.erase(t.recent.begin());
  t.recent.emplace_back(base, tag);
  return tag;
}

// The block a tagged value was made from (live or freed), or null.
const G__memblock* originOf(long value) {
  const long tag = tagOf(value);
  const PointerTags& t = pointerTags();
  if (tag <= 0 || tag >= static_cast<long>(t.origins.size())) return nullptr;
  return around(t.origins[static_cast<size_t>(tag)]);
}

bool holdsPointer(const G__memblock& b, long address) { return address >= b.base && address <= b.base + b.size; }

// An access through a tagged pointer, reported as one outside the block the pointer was made
// from: its position there, or that it left the address space.
int reportTagged(long pointer, long address, long size, int write) {
  const long place = address == LONG_MIN ? LONG_MIN : G__untagged(address);
  return reportOutside(originOf(pointer), place, size, write);
}

}  // namespace

long G__movepointerslow(long pointer, long index, long size) {
  if (tagged(pointer)) {
    const G__memblock* origin = originOf(pointer);
    const long address = G__offsetaddress(G__untagged(pointer), index, size);
    if (address < 0 || address >= kAddressLimit) return LONG_MIN;
    if (!origin || holdsPointer(*origin, address)) return address;
    return address | (pointer & G__POINTERTAGMASK);
  }
  const long address = G__offsetaddress(pointer, index, size);
  if (address == LONG_MIN) return address;
  G__memblock* from = around(pointer);
  if (!from) return address;
  if (holdsPointer(*from, address)) {
    if (from->live) remember(*from);
    return address;
  }
  if (address < 0 || address >= kAddressLimit) return LONG_MIN;
  const G__memblock* to = around(address);
  if (!to || !to->live || to == from) return address;
  return address | tagFor(from->base) << kTagShift;
}
