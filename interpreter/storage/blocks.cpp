// The block registry: a word for each 16-byte granule of the region small blocks are cut
// from, which describes the block there (such a block has no other record); records in a
// pool for the blocks elsewhere, found by an index from each 4 KB page to the blocks that
// reach into it, or, for a block reaching over many pages, in a table of large blocks; a
// small cache of the blocks hit last, and a quarantine of freed blocks whose memory is
// released later.
#include "storage/blocks.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <sanitizer/asan_interface.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <pthread.h>
#include <sys/mman.h>

#include "exec/alloctrack.h"
#include "frontend/diagnostics.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "frontend/value.h"
#include "storage/largepages.h"

G__blockcacheentry G__blockcache[G__BLOCKCACHESIZE] = {};
unsigned long G__blockcacheemptied = 0;
unsigned long G__blockdeaths = 0;

namespace {

// Set once a pointer was tagged with a block (see G__movepointer): from then on a block that
// dies tells the tags naming it (originDies).
bool anyTagged = false;
void originDies(long base);
void originResized(long base, long size);

// The record of a block outside the small-block region. Records never move (callers keep
// pointers to their blocks) and serve again once neither the index nor the quarantine holds
// them.
struct Record {
  G__memblock block;
  bool indexed = false;  // lookups find it
  bool queued = false;   // it has a place in the quarantine
  // The pages of the mapping of its own an owned block's memory is (see LargePages), 0 when
  // its memory is no such mapping.
  uint32_t reserved = 0;
  // The bytes of an owned block's memory from its base, the gap after them aside, when
  // realloc made more than the block's size, for the block to grow into in place.
  long room = 0;
  // G__blockcacheemptied when the block's range was last handed out (to G__blockcache or
  // to a native check site): while it is the current value, some cache may hold the range.
  unsigned long handed = ~0UL;
};
static_assert(std::is_standard_layout_v<Record> && offsetof(Record, block) == 0);
static_assert(sizeof(Record) <= 64, "a record per block outside the small-block region");
// The record of a block the registry handed out.
Record& recordOf(G__memblock& b) { return *reinterpret_cast<Record*>(&b); }
// The bytes an owned record's memory holds from its base, its gap aside.
long roomOf(const Record& r) { return std::max(r.block.size, r.room); }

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
// The quarantine's bytes at most. Small blocks leave it by their count first (4096 of the
// largest small size hold less); it bounds how long the larger ones keep memory nothing may
// use. Memory served again costs a store, where memory never written costs a page fault a page
// (on a virtual machine, a great deal more than the store): a vector grown and freed over and
// over by a loop serves again the pages its predecessors wrote after a few turns.
constexpr long kQuarantineBytes = 4L << 20;

// What new made of a block of the small-block region, when more than plain storage (its
// granule's word has no room for it).
struct ObjectInfo {
  long count;
  int tagnum;
  bool array;
};

// A place in the quarantine: a record, or the base of a block of the small-block region with
// its lowest bit set (records and bases are aligned).
using Queued = uintptr_t;

struct Registry {
  std::deque<Record> records;  // every record made
  std::vector<Record*> spare;  // records free for a new block
  PageTable pages;
  // Blocks reaching into more pages than kPagedPages, by base: indexed here rather than in
  // each of their pages, so that a block of gigabytes costs one entry.
  std::map<long, Record*> large;
  // The page looked up last, while the table makes or removes none.
  unsigned long lastPage = ~0UL, lastMoves = 0;
  Page* lastPageFound = nullptr;
  // The live blocks of the small-block region new made objects in, by base.
  std::unordered_map<long, ObjectInfo> objects;
};

// Freed blocks whose memory the registry still holds, oldest first from `oldest` in a ring
// of kQuarantineBlocks places, their count and bytes. Trivially destroyed.
struct Quarantine {
  Queued ring[kQuarantineBlocks] = {};
  size_t oldest = 0, count = 0;
  long bytes = 0;
  static constexpr size_t kMask = kQuarantineBlocks - 1;
};
constinit Quarantine held;

// Made once and never destroyed: blocks are freed by the lists of other files when the
// process ends.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

// A block with its gap at most this size takes a slot of a multiple of 16 bytes.
constexpr long kSmallSlot = 1024;

// The gap after a small block: a granule, and one more for each 128 bytes of the block, so
// that a slot costs about what the C library would take for the block.
constexpr long smallGap(long size) { return 16 + size / 128 * 16; }
// Whether a block of the size is a small one, cut with its gap from a slot.
constexpr bool smallSize(long size) { return size >= 0 && size + smallGap(size) <= kSmallSlot; }
// The largest small block.
constexpr long kSmallMax = [] {
  long size = 0;
  while (size + 1 + 16 + (size + 1) / 128 * 16 <= kSmallSlot) ++size;
  return size;
}();
static_assert(smallSize(kSmallMax) && !smallSize(kSmallMax + 1));
static_assert(static_cast<long>(kQuarantineBlocks) * kSmallSlot <= kQuarantineBytes, "small blocks leave the quarantine by their count");

// The gap left after a block made here: small overruns fall into it and into no block. A
// large block, from the C library, has a granule: its neighbours lie past the C library's
// own header besides.
long gapAfter(long size) { return smallSize(size) ? smallGap(size) : 16; }

// Small blocks are cut from one region of address space reserved at the first, whose
// 16-byte granules each have a word saying which block's slot holds them: finding the block
// of an address there is one load, and the word is the block's only record. When the region
// is used up (or the system refused it), small blocks are made like large ones, with a
// record.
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
// The same for a small block: its size, a granule for the gap, one more per 128 bytes.
inline unsigned long smallSlotGranules(unsigned long size) { return (size + (size >> 7 << 4) + 31) >> 4; }
inline long wordSize(uint32_t word) { return word >> granule::kSizeShift & granule::kSizeMask; }
inline G__blockkind wordKind(uint32_t word) { return static_cast<G__blockkind>(word >> granule::kKindShift & 7); }

// The region and its words are one reservation, touched only where slots are cut.
void reserveRegion() {
  if (region.tried) return;
  region.tried = true;
  const unsigned long granules = kRegionBytes / 16;
  const size_t total = kRegionBytes + granules * sizeof(uint32_t);
  void* m = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (m != MAP_FAILED) {
    char* c = static_cast<char*>(m);
    region.start = reinterpret_cast<long>(c);
    region.words = reinterpret_cast<uint32_t*>(c + kRegionBytes);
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

// Slots of at least this many granules have their words written by vector stores and their
// memory zeroed by memset.
constexpr unsigned long kWideWords = 8;

uint32_t handedNow() { return static_cast<uint32_t>(G__blockcacheemptied) & granule::kHandedMask; }

// Stores value, value + step, value + 2 * step... into n words (n >= 1). Most slots have a
// few granules: plain stores cost less than a call of memset. A slot of many (a local
// array) takes four words a store.
inline void fillWords(uint32_t* w, unsigned long n, uint32_t value, uint32_t step) {
  // Two to four words (most slots): two stores of a pair of words, the second overlapping
  // the first when they are fewer than four.
  if (n - 2 <= 2) {
    const auto pair = [value, step](unsigned long k) {
      return (value + static_cast<uint32_t>(k) * step) | static_cast<uint64_t>(value + static_cast<uint32_t>(k + 1) * step) << 32;
    };
    const uint64_t first = pair(0), last = pair(n - 2);
    std::memcpy(w, &first, sizeof first);
    std::memcpy(w + n - 2, &last, sizeof last);
    return;
  }
  uint32_t* const end = w + n;
#if defined(__SSE2__)
  if (n >= kWideWords) {
    const __m128i add = _mm_set1_epi32(static_cast<int>(4 * step));
    __m128i v = _mm_setr_epi32(static_cast<int>(value), static_cast<int>(value + step),
                               static_cast<int>(value + 2 * step), static_cast<int>(value + 3 * step));
    for (unsigned long k = n >> 2; k; --k, w += 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v);
      v = _mm_add_epi32(v, add);
    }
    value += static_cast<uint32_t>(n & ~3UL) * step;
  }
#endif
  for (; w != end; ++w) {
    *w = value;
    value += step;
    asm("" : "+r"(w));
  }
}

// Clears bits in the n words from w (n >= 1), four words an instruction where there are many.
inline void clearWordBits(uint32_t* w, unsigned long n, uint32_t bits) {
  // Two to four words (most slots): two pairs of words, overlapping when fewer than four.
  if (n - 2 <= 2) {
    const uint64_t keep = ~(bits | static_cast<uint64_t>(bits) << 32);
    uint64_t pair = 0;
    std::memcpy(&pair, w, sizeof pair);
    pair &= keep;
    std::memcpy(w, &pair, sizeof pair);
    std::memcpy(&pair, w + n - 2, sizeof pair);
    pair &= keep;
    std::memcpy(w + n - 2, &pair, sizeof pair);
    return;
  }
  uint32_t* const end = w + n;
#if defined(__SSE2__)
  if (n >= kWideWords) {
    const __m128i keep = _mm_set1_epi32(static_cast<int>(~bits));
    for (unsigned long k = n >> 2; k; --k, w += 4) {
      __m128i* const q = reinterpret_cast<__m128i*>(w);
      _mm_storeu_si128(q, _mm_and_si128(_mm_loadu_si128(q), keep));
    }
  }
#endif
  for (; w != end; ++w) {
    *w &= ~bits;
    asm("" : "+r"(w));
  }
}

// The words of a slot's n granules for a new live block.
inline void markSlot(long base, long size, G__blockkind kind, unsigned long n) {
  using namespace granule;
  const uint32_t word = kPresent | static_cast<uint32_t>(size) << kSizeShift | kLive |
                        static_cast<uint32_t>(kind) << kKindShift | ((handedNow() - 1) & kHandedMask) << kHandedShift;
  fillWords(&region.words[granuleOf(base)], n, word, 1);  // the distance back grows by one
}

// A slot of n granules that no block holds: its words are 0.
inline void unmarkSlot(long base, unsigned long n) { fillWords(&region.words[granuleOf(base)], n, 0, 0); }

// The slot holding the address: its block's base and its first granule's word; false when
// no slot holds it.
inline bool slotHolding(long address, long* base, uint32_t* word) {
  const unsigned long g = granuleOf(address);
  const uint32_t w = region.words[g];
  if (!w) return false;
  const unsigned long first = g - (w & granule::kBack);
  *base = granuleAddress(first);
  *word = region.words[first];
  return true;
}

// The first granule's word of the block of the region starting at base; 0 when none does.
inline uint32_t slotStartingAt(long base) {
  long at = 0;
  uint32_t word = 0;
  return slotHolding(base, &at, &word) && at == base ? word : 0;
}

// A block of the region described as a record would: a copy, which holds until eight more
// were made (callers look at a block, then let it go).
G__memblock* view(long base, uint32_t word) {
  static G__memblock views[8];
  static unsigned next = 0;
  G__memblock& v = views[next++ & 7];
  v = G__memblock{};
  v.base = base;
  v.size = wordSize(word);
  v.kind = wordKind(word);
  v.live = (word & granule::kLive) != 0;
  v.owned = true;
  if (v.kind == G__BLOCK_NEW && v.live) {
    const auto& objects = registry().objects;
    if (const auto it = objects.find(base); it != objects.end()) {
      v.count = it->second.count;
      v.tagnum = it->second.tagnum;
      v.array = it->second.array;
    }
  }
  return &v;
}

// The caches of live blocks that checks read first, emptied when a block dies.
[[gnu::noinline]] void clearLiveCache() {
  for (G__blockcacheentry& e : G__blockcache) e = {0, 0};
  ++G__blockcacheemptied;
  ++G__cachesepoch;
}

// The range of the region's block whose slot starts at the granule is handed out.
void markSlotHanded(unsigned long first) {
  uint32_t& word = region.words[first];
  word = (word & ~(granule::kHandedMask << granule::kHandedShift)) | handedNow() << granule::kHandedShift;
}

// A block dies (freed, retired or dropped): the caches that may hold its range are emptied.
// A region block's mark keeps low bits only: it may empty them needlessly, never miss.
void forgetRange(const Record& r) {
  ++G__blockdeaths;
  if (r.handed == G__blockcacheemptied) clearLiveCache();
}
void forgetSlotRange(long base) {
  ++G__blockdeaths;
  using namespace granule;
  if ((region.words[granuleOf(base)] >> kHandedShift & kHandedMask) == handedNow()) clearLiveCache();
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

// A block reaching into more pages than this is indexed in the table of large blocks.
constexpr unsigned long kPagedPages = 4;
bool isLarge(const G__memblock& b) { return pageOf(b.base + b.size) - pageOf(b.base) >= kPagedPages; }

// The block gets an entry in each page its range reaches into, or one among the large.
void index(Registry& reg, Record* r) {
  r->indexed = true;
  const long base = r->block.base;
  if (isLarge(r->block)) {
    reg.large[base] = r;
    return;
  }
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
  const long base = r->block.base;
  if (isLarge(r->block)) {
    const auto it = reg.large.find(base);
    if (it != reg.large.end() && it->second == r) reg.large.erase(it);
    return;
  }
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
  if (inRegion(b.base)) markSlotHanded(granuleOf(b.base));
  else recordOf(b).handed = G__blockcacheemptied;
  if (readOnly(b) || b.kind == G__BLOCK_FILE) return;
  enterCache(b.base, b.base + b.size);
}

// Zeroes n granules (n >= 1). Most slots are a few granules: stores in line cost less than a
// call of memset, which takes the slots of many.
void zeroGranules(void* p, size_t n) {
  if (n >= kWideWords) {
    std::memset(p, 0, n * 16);
    return;
  }
  char* c = static_cast<char*>(p);
  char* const end = c + n * 16;
  do {
    __builtin_memset(c, 0, 16);
    c += 16;
    asm("" : "+r"(c));  // a loop of stores, not turned into a call of memset
  } while (c != end);
}

// The memory of the blocks made here. A small block with its gap takes a slot of a multiple
// of 16 bytes cut from pieces of 64 KB of the region (or, once it is used up, of the C
// library); a slot whose block left the quarantine serves again for a block of the same slot
// size, without the C library's bookkeeping: the free slots of a size are a list linked
// through their first word. Larger blocks use the C library. Under the address sanitizer the
// gaps and the free slots are poisoned, so that its checks see them as the C library's.
class SlotPool {
 public:
  // Memory for a block of `size` bytes and its gap, zero-filled but for the first `kept`
  // bytes, which the caller fills, and past `zero` bytes in a mapping of its own (whose block
  // grows into them with a store of zeros): then `*reserved` is the mapping's length in pages,
  // else 0. Null when memory is short.
  void* take(long size, long kept, long zero, size_t* reserved) {
    *reserved = 0;
    if (!smallSize(size)) {
      const long bytes = size + gapAfter(size);
      if (LargePages::mapped(bytes))
        if (void* p = large_.take(bytes, kept, zero, reserved)) return p;
      return std::calloc(1, static_cast<size_t>(bytes));
    }
    return takeSlot(slotGranules(size), size);
  }

  // The same from the slots of n granules already free in [start, start + bytes); null
  // when there is none.
  void* takeFreeSlot(size_t n, long size, long start, unsigned long bytes) {
    void* p = free_[n];
    if (!p || static_cast<unsigned long>(reinterpret_cast<long>(p) - start) >= bytes) return nullptr;
    ASAN_UNPOISON_MEMORY_REGION(p, sizeof(void*));
    std::memcpy(&free_[n], p, sizeof(void*));
    ASAN_UNPOISON_MEMORY_REGION(p, n * 16);
    zeroGranules(p, n);
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(p) + size, n * 16 - static_cast<size_t>(size));
    return p;
  }

  // The same for a small block, whose slot has n granules.
  void* takeSlot(size_t n, long size) {
    void* p = free_[n];
    if (__builtin_expect(p != nullptr, 1)) {
      ASAN_UNPOISON_MEMORY_REGION(p, sizeof(void*));
      std::memcpy(&free_[n], p, sizeof(void*));
    } else {
      if (left_ < n * 16) {
        piece_ = static_cast<char*>(regionPiece(kPiece));
        if (!piece_) piece_ = static_cast<char*>(std::malloc(kPiece));
        left_ = piece_ ? kPiece : 0;
        if (!piece_) return nullptr;
      }
      p = piece_;
      piece_ += n * 16;
      left_ -= n * 16;
    }
    ASAN_UNPOISON_MEMORY_REGION(p, n * 16);
    zeroGranules(p, n);
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(p) + size, n * 16 - static_cast<size_t>(size));
    return p;
  }

  // The memory at p taken for a block of `size` bytes (in a mapping of `reserved` pages when
  // not 0) serves again.
  void give(void* p, long size, size_t reserved = 0) {
    if (reserved) {
      large_.give(p, reserved, size + gapAfter(size));
      return;
    }
    if (!smallSize(size)) {
      std::free(p);
      return;
    }
    giveSlot(p, slotGranules(size));
  }

  // A small block's slot of n granules is free.
  void giveSlot(void* p, size_t n) {
    ASAN_UNPOISON_MEMORY_REGION(p, sizeof(void*));
    std::memcpy(p, &free_[n], sizeof(void*));
    free_[n] = p;
    ASAN_POISON_MEMORY_REGION(p, n * 16);
  }

 private:
  static constexpr size_t kPiece = 64 * 1024;

  void* free_[kSmallSlot / 16 + 1] = {};  // the first slot free, by their size in 16 bytes
  char* piece_ = nullptr;                 // what is left of the piece cut last
  size_t left_ = 0;
  LargePages large_;
};

// Trivially destroyed and made before any code runs: blocks are made and freed by the
// statics of other files too.
constinit SlotPool pool;
SlotPool& slotPool() { return pool; }

size_t hintOf(long address) {
  return static_cast<size_t>((static_cast<unsigned long>(address) >> 4) * 0x9E3779B97F4A7C15UL >> (64 - kHintBits));
}

// The large block whose range [base, base + size] holds the address, or null.
Record* largeAround(long address) {
  const auto& large = registry().large;
  if (large.empty()) return nullptr;
  auto it = large.upper_bound(address);
  if (it == large.begin()) return nullptr;
  Record* r = (--it)->second;
  return address <= r->block.base + r->block.size ? r : nullptr;
}

// The block that holds the address, by a search of its page and of the large blocks.
Record* searchAround(long address, Hint& hint) {
  Record* r = nullptr;
  if (Page* p = pageAt(registry(), pageOf(address))) {
    const size_t k = notAbove(*p, address);
    if (k > 0 && address <= p->records[k - 1]->block.base + p->records[k - 1]->block.size) r = p->records[k - 1];
  }
  // A block of the page only ends at the address: a large block may start there.
  if (!r || address == r->block.base + r->block.size)
    if (Record* l = largeAround(address); l && (!r || address < l->block.base + l->block.size)) r = l;
  if (r && address < r->block.base + r->block.size) {
    hint = r;
    lastFound = r;
  }
  return r;
}

// The block outside the small-block region whose range [base, base + size] holds the
// address (its end included: a pointer one past the end still names its block); the freed
// ones too.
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

// The block whose range [base, base + size] holds the address; the freed ones too.
G__memblock* around(long address) {
  if (inRegion(address)) {
    long base = 0;
    uint32_t word = 0;
    if (!slotHolding(address, &base, &word) || address > base + wordSize(word)) return nullptr;
    return view(base, word);
  }
  Record* r = recordAround(address);
  return r ? &r->block : nullptr;
}

// The record of the block outside the region starting at base (live or freed), or null.
Record* startingAt(long base) {
  if (inRegion(base)) return nullptr;
  Record* r = recordAround(base);
  return r && r->block.base == base ? r : nullptr;
}

// A block leaves the index: a freed one stays in the quarantine until its place comes.
void drop(Registry& reg, Record* r) {
  if (r->block.live) {
    forgetRange(*r);
    if (__builtin_expect(anyTagged, 0)) originDies(r->block.base);
  }
  unindex(reg, r);
  recycle(reg, r);
}

// Whether a large block reaches into [base, end).
bool largeOverlaps(long base, long end) {
  const auto& large = registry().large;
  if (large.empty()) return false;
  const auto it = large.lower_bound(end);
  if (it == large.begin()) return false;
  const G__memblock& b = std::prev(it)->second->block;
  return b.base >= base || b.base + b.size > base;
}

// Entries overlapping a new block are stale (their memory went back elsewhere): dropped.
void dropOverlapping(long base, long size) {
  Registry& reg = registry();
  const long end = base + (size > 0 ? size : 1);
  static std::vector<Record*> stale;
  stale.clear();
  auto consider = [base](Record* r) {
    // Memory of ours still quarantined cannot be handed out again: this cannot happen.
    if (r->block.owned && !r->block.live && r->block.base != base) return;
    if (std::find(stale.begin(), stale.end(), r) == stale.end()) stale.push_back(r);
  };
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
    for (; k < p->records.size() && p->records[k]->block.base < end; ++k) consider(p->records[k]);
  }
  if (!reg.large.empty()) {
    auto it = reg.large.upper_bound(base);
    if (it != reg.large.begin()) {
      const G__memblock& b = std::prev(it)->second->block;
      if (b.base == base || b.base + b.size > base) --it;
    }
    for (; it != reg.large.end() && it->first < end; ++it) consider(it->second);
  }
  for (Record* r : stale) drop(reg, r);
}

// Registers a block outside the region whose memory is [base, base + size + reach): entries
// that memory overlaps are stale (it went back elsewhere) and are dropped first.
Record* place(long base, long size, long reach, G__blockkind kind, bool owned) {
  Registry& reg = registry();
  Record* r = newRecord(reg, base, size, kind, owned);
  const long end = base + (size + reach > 0 ? size + reach : 1);
  // Most blocks lie in one page beside no stale entry: one search places them.
  if (pageOf(base) == pageOf(end - 1) && pageOf(base) == pageOf(base + size) && !largeOverlaps(base, end)) {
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

// A block of the region leaves the quarantine: its slot serves again.
inline void releaseSlot(long base) {
  const long size = wordSize(region.words[granuleOf(base)]);
  const unsigned long n = smallSlotGranules(static_cast<unsigned long>(size));
  held.bytes -= size;
  pool.giveSlot(reinterpret_cast<void*>(base), n);
  unmarkSlot(base, n);
}

// Memory compiled code allocated goes back the way it was allocated.
void releaseCompiled(const G__memblock& b) {
  void* p = reinterpret_cast<void*>(b.base);
  if (b.fromnew && b.array) ::operator delete[](p);
  else if (b.fromnew) ::operator delete(p);
  else std::free(p);
}

// A block with a record leaves the quarantine: its memory goes back, unless its entry was
// dropped meanwhile (memory released elsewhere).
[[gnu::noinline]] void releaseRecord(Record* r) {
  Registry& reg = registry();
  r->queued = false;
  held.bytes -= r->block.size;
  if (r->indexed) {
    if (r->block.owned) pool.give(reinterpret_cast<void*>(r->block.base), roomOf(*r), r->reserved);
    else if (r->block.kind == G__BLOCK_COMPILED) releaseCompiled(r->block);
    unindex(reg, r);
  }
  recycle(reg, r);
}

// A block whose place in the quarantine was taken or given up leaves it.
[[gnu::always_inline]] inline void release(Queued q) {
  if (q & 1) releaseSlot(static_cast<long>(q & ~Queued{1}));
  else releaseRecord(reinterpret_cast<Record*>(q));
}

// The oldest leave while the quarantine holds too many bytes.
[[gnu::noinline]] void releaseOverBytes() {
  while (held.bytes > kQuarantineBytes && held.count > 1) {
    const Queued q = held.ring[held.oldest];
    held.oldest = (held.oldest + 1) & Quarantine::kMask;
    --held.count;
    release(q);
  }
}

// A freed block takes the newest place of the quarantine; the oldest leave while it holds
// too many blocks or bytes.
[[gnu::always_inline]] inline void enqueue(Queued q, long size) {
  held.bytes += size;
  if (__builtin_expect(held.count == kQuarantineBlocks, 1)) {
    // One in, one out: the block freed takes the oldest's place, next to the newest.
    Queued& place = held.ring[held.oldest];
    const Queued out = place;
    place = q;
    held.oldest = (held.oldest + 1) & Quarantine::kMask;
    release(out);
    // The block to leave next was freed thousands of blocks ago: fetched ahead of its turn.
    const Queued next = held.ring[held.oldest];
    if (next & 1) {
      const long base = static_cast<long>(next & ~Queued{1});
      __builtin_prefetch(&region.words[granuleOf(base)], 1);
      __builtin_prefetch(reinterpret_cast<const void*>(base), 1);
    } else {
      __builtin_prefetch(reinterpret_cast<const void*>(next), 1);
    }
  } else {
    held.ring[(held.oldest + held.count++) & Quarantine::kMask] = q;
  }
  if (__builtin_expect(held.bytes > kQuarantineBytes, 0)) releaseOverBytes();
}

void enterQuarantine(Record* r) {
  forgetRange(*r);
  if (__builtin_expect(anyTagged, 0)) originDies(r->block.base);
  r->block.live = false;
  r->queued = true;
  // The pages of a freed block of a megabyte or more go back to the system at once (its
  // addresses stay reserved until it leaves the quarantine).
  if (r->reserved && roomOf(*r) >= (1L << 20))
    madvise(reinterpret_cast<void*>(r->block.base), r->reserved * LargePages::kPage, MADV_DONTNEED);
  enqueue(reinterpret_cast<Queued>(r), r->block.size);
}

// What new made in a block of the region is forgotten when the block dies.
[[gnu::noinline]] void forgetObject(long base) {
  auto& objects = registry().objects;
  if (!objects.empty()) objects.erase(base);
}

// A live block of the region dies: its granules' words say it is freed.
[[gnu::always_inline]] inline void killSlot(long base, uint32_t word) {
  ++G__blockdeaths;
  if (__builtin_expect((word >> granule::kHandedShift & granule::kHandedMask) == handedNow(), 0)) clearLiveCache();
  clearWordBits(&region.words[granuleOf(base)], smallSlotGranules(static_cast<unsigned long>(wordSize(word))), granule::kLive);
  if (wordKind(word) == G__BLOCK_NEW) forgetObject(base);
  if (__builtin_expect(anyTagged, 0)) originDies(base);
}

// The frames' ring: a piece of the region that the blocks of compiled functions' frames
// (their local arrays and the locals whose address is taken) are cut from one after the
// other, each slot right after the one cut before, going back to the start at the end. A
// frame's block dies in place as the call ends and its slot is taken again only when the
// ring comes round to it, a live block in the way being stepped over. So a block costs no
// search and no quarantine, and a pointer kept to a dead one is refused until as many bytes
// of frame blocks were made as the ring holds: the quarantine's count of slots of 128 bytes.
// A larger ring would keep them longer, but calls would then keep reaching memory the caches
// no longer hold. The ring is always cut into whole slots (a granule no slot holds has the
// word 0), a slot's end being where the next one starts.
struct FrameRing {
  long start = 0, end = 0;  // [start, end): none when equal
  long head = 0;            // where the next slot is cut
  bool tried = false;
};
FrameRing ring;
constexpr unsigned long kRingBytes = kQuarantineBlocks * 128;

inline bool inRing(long address) {
  return static_cast<unsigned long>(address - ring.start) < static_cast<unsigned long>(ring.end - ring.start);
}

// A live block of the region goes into the quarantine; one of the frames' ring stays where
// it is, dead.
[[gnu::always_inline]] inline void enterQuarantineSlot(long base, uint32_t word) {
  killSlot(base, word);
  if (!inRing(base)) enqueue(static_cast<Queued>(base) | 1, wordSize(word));
}

// A live block goes into the quarantine, and the pointer slots into it are let go.
void quarantine(Record* r) {
  const long base = r->block.base, size = r->block.size;
  enterQuarantine(r);
  G__releaseslotsin(base, size);
}
// The same for a block of the region, whose first granule's word is given.
[[gnu::always_inline]] inline void quarantineSlot(long base, uint32_t word) {
  enterQuarantineSlot(base, word);
  G__releaseslotsin(base, wordSize(word));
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
    case G__BLOCK_COMPILED:
      G__fprinterr(err, "d'un bloc de %ld %s alloué par le code compilé", b.size, bytesWord(b.size));
      break;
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
    long base = 0;
    uint32_t word = 0;
    if (slotHolding(address, &base, &word) && address < base + wordSize(word) + gapAfter(wordSize(word)))
      return view(base, word);
    const unsigned long from = offsetIn(address);
    for (unsigned long at = (from + 15) & ~15UL; at <= from + 64 && at < region.size; at += 16) {
      const long start = region.start + static_cast<long>(at);
      if (const uint32_t w = slotStartingAt(start)) return view(start, w);
    }
  }
  Registry& reg = registry();
  // The block before the address ends at most a gap of a few hundred bytes before it, the
  // block after it starts at most 64 bytes after it: their pages are those of the address
  // and its neighbours, or they are large blocks.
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
  if (!reg.large.empty()) {
    const auto it = reg.large.upper_bound(address);
    if (it != reg.large.begin() && (!before || std::prev(it)->first > before->block.base)) before = std::prev(it)->second;
    if (it != reg.large.end() && (!after || it->first < after->block.base)) after = it->second;
  }
  if (before) {
    const G__memblock& b = before->block;
    const long reach = b.owned ? roomOf(*before) - b.size + gapAfter(roomOf(*before)) : 0;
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
long originBase(long pointer, long address);

struct LibraryRange {
  long base, end;
  bool writable;
  const void* owner;
};
constinit std::vector<LibraryRange> libraryRanges;

// The static range of a loaded library that holds the pointer (or ends at it) and the
// whole access, or null.
const LibraryRange* libraryRangeFor(long pointer, long address, long size) {
  for (const LibraryRange& r : libraryRanges)
    if (size >= 0 && pointer >= r.base && pointer <= r.end && address >= r.base && address <= r.end - size) return &r;
  return nullptr;
}

// A pointer just past a block of a library's global is also the start of what the library
// keeps after it in its static data (a static array a global points to): what no block
// holds is then measured against the library's range, as for a pointer that starts no block.
bool pastLibraryBlock(const G__memblock& b, long pointer, long address, long size) {
  return pointer == b.base + b.size && libraryRangeFor(pointer, address, size) != nullptr;
}

// An access no block holds, allowed when a library's static range holds it.
int libraryAccess(long pointer, long address, long size, int write, bool report) {
  const LibraryRange* r = libraryRangeFor(pointer, address, size);
  if (r && (r->writable || !write)) return 1;
  if (!report) return 0;
  if (!r) return reportOutside(intendedBlock(address), address, size, write);
  G__fprinterr(G__errstream, "Erreur: écriture dans un objet constant : écriture de %ld %s dans les données constantes d'une bibliothèque",
               size, bytesWord(size));
  G__genericerror(nullptr);
  return 0;
}
}  // namespace

void G__addlibraryrange(long base, long end, bool writable, const void* owner) {
  if (base < end) libraryRanges.push_back({base, end, writable, owner});
}

void G__droplibraryranges(const void* owner) {
  const auto gone = std::remove_if(libraryRanges.begin(), libraryRanges.end(),
                                   [owner](const LibraryRange& r) { return r.owner == owner; });
  if (gone == libraryRanges.end()) return;
  libraryRanges.erase(gone, libraryRanges.end());
  ++G__blockdeaths;
  clearLiveCache();  // native code may hold one of their ranges
}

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
  return libraryAccess(address, address, size, write, true);
}

int G__checkaccessfromslow(long pointer, long address, long size, int write) {
  if (tagged(pointer)) {
    const long base = originBase(pointer, address);
    if (!base) return reportTagged(pointer, address, size, write);
    pointer = base;
  }
  G__memblock* b = around(pointer);
  if ((!b || pastLibraryBlock(*b, pointer, address, size)) && libraryAccess(pointer, address, size, write, false))
    return 1;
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
  if (tagged(pointer) && !(pointer = originBase(pointer, address))) return nullptr;
  G__memblock* b = around(pointer);
  if (!b || !b->live || size < 0 || address < b->base || address > b->base + b->size - size) return nullptr;
  // A FILE record is the library's alone; a read-only block is never written.
  if (b->kind == G__BLOCK_FILE || (write && readOnly(*b))) return nullptr;
  remember(*b);
  return b;
}

}  // namespace

int G__accessokslow(long pointer, long address, long size, int write) {
  if (allowedBlock(pointer, address, size, write)) return 1;
  if (tagged(pointer)) return 0;
  const G__memblock* b = around(pointer);
  return (!b || pastLibraryBlock(*b, pointer, address, size)) && libraryAccess(pointer, address, size, write, false);
}

G__smallregion G__smallblockregion() {
  reserveRegion();
  return {region.start, region.size, region.words};
}

int G__accessrange(long pointer, long address, long size, int write, long* base, long* end) {
  if (tagged(pointer) && !(pointer = originBase(pointer, address))) return 0;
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
  if (!r || pastLibraryBlock(r->block, pointer, address, size)) {
    const LibraryRange* range = libraryRangeFor(pointer, address, size);
    if (!range || (write && !range->writable)) return 0;
    *base = range->base;
    *end = range->end;
    return 1;
  }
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
  if (!b || pastLibraryBlock(*b, address, address, 1)) {
    const LibraryRange* r = libraryRangeFor(address, address, 1);
    const void* zero = r ? std::memchr(reinterpret_cast<const void*>(address), 0, static_cast<size_t>(r->end - address)) : nullptr;
    if (zero) return static_cast<const char*>(zero) - reinterpret_cast<const char*>(address);
  }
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

// Bytes from the address to the end of the library range holding it, -1 when none does or
// (when `write`) the range is not writable.
static long libraryRoom(long address, bool write) {
  const LibraryRange* r = libraryRangeFor(address, address, 1);
  return r && (r->writable || !write) ? r->end - address : -1;
}

long G__blockroom(long address) {
  const G__memblock* b = around(address);
  if (!b) return libraryRoom(address, false);
  if (!b->live || address >= b->base + b->size || b->kind == G__BLOCK_FILE) return -1;
  return b->base + b->size - address;
}

long G__writableroom(long address) {
  const G__memblock* b = around(address);
  if (!b) return libraryRoom(address, true);
  if (!b->live || address >= b->base + b->size || readOnly(*b) || b->kind == G__BLOCK_FILE) return -1;
  return b->base + b->size - address;
}

namespace {

// A block of `size` bytes made by the slot pool or the C library, in memory of `room` bytes
// (no small size when more than `size`) that it may grow into in place; zero but for its
// first `kept` bytes, which the caller fills.
[[gnu::noinline]] long allocElsewhere(long size, G__blockkind kind, long room, long kept = 0) {
  if (size < 0) return 0;
  size_t reserved = 0;
  void* p = pool.take(room, kept, size, &reserved);
  if (!p) return 0;
  const long base = reinterpret_cast<long>(p);
  if (inRegion(base)) {
    markSlot(base, size, kind, slotGranules(size));
  } else {
    lastFound = place(base, size, room - size + gapAfter(room), kind, true);
    lastFound->room = room;
    lastFound->reserved = static_cast<uint32_t>(reserved);
  }
  return base;
}

}  // namespace

long G__allocblock(long size, G__blockkind kind) {
  // Most blocks are small ones taking a free slot of the region, where the words of their
  // granules are their only record; the others are made by allocElsewhere.
  if (static_cast<unsigned long>(size) <= static_cast<unsigned long>(kSmallMax)) {
    const unsigned long n = smallSlotGranules(static_cast<unsigned long>(size));
    if (void* p = pool.takeFreeSlot(n, size, region.start, region.size)) {
      markSlot(reinterpret_cast<long>(p), size, kind, n);
      return reinterpret_cast<long>(p);
    }
  }
  return allocElsewhere(size, kind, size);
}

namespace {

// The slot of n granules at the ring's head, for a block of `size` bytes: null when a live
// block lies in the way even after stepping over one.
void* takeRingSlot(unsigned long n, long size) {
  for (int tries = 0; tries < 2; ++tries) {
    if (ring.head + static_cast<long>(n * 16) > ring.end) ring.head = ring.start;
    // The slots the new one covers, from the first: each must be dead (or a granule no slot
    // holds); a live one is stepped over.
    const unsigned long first = granuleOf(ring.head), last = first + n;
    unsigned long g = first;
    bool blocked = false;
    while (g < last) {
      const uint32_t word = region.words[g];
      if (!word) {
        ++g;
        continue;
      }
      const unsigned long next = g + smallSlotGranules(static_cast<unsigned long>(wordSize(word)));
      if (word & granule::kLive) {
        ring.head = granuleAddress(next);
        blocked = true;
        break;
      }
      g = next;
    }
    if (blocked) continue;
    ring.head = granuleAddress(last);
    // The rest of a dead slot the new one covers the start of holds no block any more.
    if (g > last) unmarkSlot(ring.head, g - last);
    void* const p = reinterpret_cast<void*>(granuleAddress(first));
    ASAN_UNPOISON_MEMORY_REGION(p, n * 16);
    zeroGranules(p, n);
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(p) + size, n * 16 - static_cast<size_t>(size));
    return p;
  }
  return nullptr;
}

}  // namespace

long G__allocframeblock(long size) {
  if (__builtin_expect(!ring.tried, 0)) {
    ring.tried = true;
    if (void* p = regionPiece(kRingBytes)) {
      ring.start = ring.head = reinterpret_cast<long>(p);
      ring.end = ring.start + static_cast<long>(kRingBytes);
      ASAN_POISON_MEMORY_REGION(p, kRingBytes);
    }
  }
  if (ring.end != ring.start && static_cast<unsigned long>(size) <= static_cast<unsigned long>(kSmallMax)) {
    const unsigned long n = smallSlotGranules(static_cast<unsigned long>(size));
    if (void* p = takeRingSlot(n, size)) {
      markSlot(reinterpret_cast<long>(p), size, G__BLOCK_VARIABLE, n);
      return reinterpret_cast<long>(p);
    }
  }
  return G__allocblock(size, G__BLOCK_VARIABLE);
}

namespace {

// The live owned block at base holds `size` bytes (more than 0) where it lies, when its
// memory lets it: a block of the region within its own slot (its number of granules stays),
// another within its room while it keeps at least half of it (a block much smaller moves, to
// give the memory back). The bytes it gains are zero, those it loses lie in no block. False
// when the block has to move.
bool resizeInPlace(long base, long size) {
  long old = 0;
  if (inRegion(base)) {
    const uint32_t word = slotStartingAt(base);
    old = wordSize(word);
    const unsigned long n = smallSlotGranules(static_cast<unsigned long>(old));
    if (!(word & granule::kLive) || !smallSize(size) || smallSlotGranules(static_cast<unsigned long>(size)) != n)
      return false;
    if (size < old) forgetSlotRange(base);
    constexpr uint32_t kSizeBits = granule::kSizeMask << granule::kSizeShift;
    for (uint32_t *w = &region.words[granuleOf(base)], *const end = w + n; w != end; ++w)
      *w = (*w & ~kSizeBits) | static_cast<uint32_t>(size) << granule::kSizeShift;
    char* const p = reinterpret_cast<char*>(base);
    ASAN_UNPOISON_MEMORY_REGION(p, static_cast<size_t>(size));
    ASAN_POISON_MEMORY_REGION(p + size, n * 16 - static_cast<size_t>(size));
  } else {
    Record* r = startingAt(base);
    if (!r || !r->block.live || !r->block.owned) return false;
    const long room = roomOf(*r);
    // A record whose memory is a slot of the pool (the region used up) has no room. A block
    // in a mapping of its own grows past its room into the rest of the mapping.
    const bool further = size > room;
    if (smallSize(room) || size < room / 2) return false;
    if (further && (!r->reserved || size + gapAfter(size) > static_cast<long>(r->reserved * LargePages::kPage)))
      return false;
    old = r->block.size;
    if (size < old) forgetRange(*r);
    // Its entries reach into the pages of its range, its end included.
    const bool pages = further || pageOf(base + old) != pageOf(base + size);
    if (pages) unindex(registry(), r);
    // Entries where it grows to are stale (their memory went back elsewhere before the
    // mapping was made); its own are out of the way.
    if (further) {
      dropOverlapping(base, size + gapAfter(size));
      LargePages::prefault(reinterpret_cast<char*>(base + old), size - old, size);
    }
    r->room = room;
    r->block.size = size;
    if (pages) index(registry(), r);
  }
  if (size > old) std::memset(reinterpret_cast<void*>(base + old), 0, static_cast<size_t>(size - old));
  if (anyTagged) originResized(base, size);
  if (size < old) G__releaseslotsin(base + size, old - size);
  return true;
}

}  // namespace

long G__reallocblock(long base, long size) {
  if (size > 0 && resizeInPlace(base, size)) return base;
  const G__memblock* old = G__liveblockat(base);
  if (!old) return 0;
  const G__memblock copy = *old;
  // Memory compiled code allocated becomes the script's own once the script moves it.
  const G__blockkind kind = copy.kind == G__BLOCK_COMPILED ? G__BLOCK_HEAP : copy.kind;
  // A block growing out of its memory takes room for half as much again, so that a block
  // grown a little at a time moves a number of times that goes as the log of its size. The
  // exact size is asked for when that room cannot be had.
  long fresh = 0;
  if (size > copy.size)
    if (const long room = std::max(size, copy.size + copy.size / 2); !smallSize(room))
      fresh = allocElsewhere(size, kind, room, copy.size);
  if (!fresh) fresh = G__allocblock(size, kind);
  if (!fresh) return 0;
  std::memcpy(reinterpret_cast<void*>(fresh), reinterpret_cast<const void*>(base),
              static_cast<size_t>(size < copy.size ? size : copy.size));
  G__moveslots(base, size < copy.size ? size : copy.size, fresh);
  G__freeblock(base);
  return fresh;
}

void G__freeblock(long base) {
  if (!base) return;
  // The region's memory is the registry's own: an address there that starts no live block
  // is never handed to the C library.
  if (inRegion(base)) {
    const uint32_t word = slotStartingAt(base);
    if (word & granule::kLive) quarantineSlot(base, word);
    return;
  }
  Record* r = startingAt(base);
  // Memory compiled code allocated is quarantined as the script's own (see releaseRecord).
  if (r && r->block.kind == G__BLOCK_COMPILED) {
    if (r->block.live) quarantine(r);
    return;
  }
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
  if (inRegion(base)) {
    // The word of the granule at base: a live block of the kind whose slot starts there.
    using namespace granule;
    const uint32_t word = region.words[granuleOf(base)];
    constexpr uint32_t kTested = kLive | 7u << kKindShift | kBack;
    if ((offsetIn(base) & 15) || (word & kTested) != (kLive | static_cast<uint32_t>(kind) << kKindShift)) return 0;
    killSlot(base, word);
    // The frames' ring holds variables only: a block of another kind is always quarantined.
    if (kind != G__BLOCK_VARIABLE || !inRing(base)) enqueue(static_cast<Queued>(base) | 1, wordSize(word));
    G__releaseslotsin(base, wordSize(word));
    return 1;
  }
  Record* r = base ? startingAt(base) : nullptr;
  if (!r || !r->block.live || !r->block.owned || r->block.kind != kind) return 0;
  quarantine(r);
  return 1;
}

void G__addblock(long base, long size, G__blockkind kind) {
  // Memory of the region belongs to the registry's own blocks already.
  if (!base || inRegion(base)) return;
  place(base, size, 0, kind, false);
}

void G__addcompiledblock(long base, long size, bool fromnew, bool array) {
  if (!base || inRegion(base)) return;
  G__memblock& b = place(base, size, 0, G__BLOCK_COMPILED, false)->block;
  b.fromnew = fromnew;
  b.array = array;
}

int G__forgetcompiledblock(long base) {
  Record* r = startingAt(base);
  if (!r || r->block.kind != G__BLOCK_COMPILED) return 0;
  drop(registry(), r);
  return 1;
}

bool G__ownsblockat(long base) {
  if (inRegion(base)) return slotStartingAt(base) != 0;
  const Record* r = startingAt(base);
  return r && r->block.owned;
}

long G__hosttext(const char* text) {
  const long address = reinterpret_cast<long>(text);
  if (text && G__blockroom(address) < 0) G__addblock(address, static_cast<long>(std::strlen(text)) + 1, G__BLOCK_HOST);
  return address;
}

void G__retireblock(long base) {
  if (inRegion(base)) {
    const uint32_t word = slotStartingAt(base);
    if (word & granule::kLive) quarantineSlot(base, word);
    return;
  }
  Record* r = startingAt(base);
  if (r && r->block.live) quarantine(r);
}

void G__setblocklive(long base, bool live) {
  if (inRegion(base)) {
    const uint32_t word = slotStartingAt(base);
    // The granules' words do not tell a dead block from a freed one: the caller never names
    // a freed block.
    if (!word || ((word & granule::kLive) != 0) == live) return;
    if (!live) forgetSlotRange(base);
    uint32_t* w = &region.words[granuleOf(base)];
    uint32_t* const end = w + smallSlotGranules(static_cast<unsigned long>(wordSize(word)));
    do *w ^= granule::kLive;
    while (++w != end);
    return;
  }
  Record* r = startingAt(base);
  if (!r || !r->block.owned || r->queued || r->block.live == live) return;
  if (!live) forgetRange(*r);
  r->block.live = live;
}

const G__memblock* G__findblock(long address) {
  const G__memblock* b = around(address);
  return b && address < b->base + b->size + (b->size == 0 ? 1 : 0) ? b : nullptr;
}

const G__memblock* G__liveblockat(long base) {
  if (inRegion(base)) {
    const uint32_t word = slotStartingAt(base);
    return word & granule::kLive ? view(base, word) : nullptr;
  }
  Record* r = startingAt(base);
  return r && r->block.live ? &r->block : nullptr;
}

void G__setobjectinfo(long base, long count, int tagnum, bool array) {
  if (inRegion(base)) {
    if (!(slotStartingAt(base) & granule::kLive)) return;
    auto& objects = registry().objects;
    if (count || tagnum >= 0 || array) objects[base] = {count, tagnum, array};
    else objects.erase(base);
    return;
  }
  if (Record* r = startingAt(base); r && r->block.live) {
    r->block.count = count;
    r->block.tagnum = tagnum;
    r->block.array = array;
  }
}

void G__freeblocksof(G__blockkind kind) {
  Registry& reg = registry();
  // The region's slots, walked from the first: a free slot's granules have the word 0. The
  // frames' ring, whose slots are never given back, is stepped over.
  for (unsigned long g = 0, n = region.cut / 16; g < n;) {
    const uint32_t word = region.words[g];
    if (inRing(granuleAddress(g))) {
      g = granuleOf(ring.end);
      continue;
    }
    if (!word) {
      ++g;
      continue;
    }
    const long base = granuleAddress(g), size = wordSize(word);
    g += slotGranules(size);
    if (!(word & granule::kLive) || wordKind(word) != kind) continue;
    forgetSlotRange(base);
    if (anyTagged) originDies(base);
    if (kind == G__BLOCK_NEW) reg.objects.erase(base);
    slotPool().give(reinterpret_cast<void*>(base), size);
    unmarkSlot(base, slotGranules(size));
  }
  for (Record& r : reg.records) {
    if (!r.indexed || !r.block.live || r.block.kind != kind) continue;
    if (r.block.owned) slotPool().give(reinterpret_cast<void*>(r.block.base), roomOf(r), r.reserved);
    drop(reg, &r);
  }
}

int G__checkrelease(long base, G__blockkind kind, const char* what) {
  const G__memblock* b = G__findblock(base);
  if (b && b->base == base && b->kind == kind && b->live) return 1;
  // Compiled code's malloc blocks are released by free as the script's are.
  if (b && b->base == base && b->live && b->kind == G__BLOCK_COMPILED && kind == G__BLOCK_HEAP && !b->fromnew)
    return 1;
  const char* maker = kind == G__BLOCK_FILE ? "fopen" : kind == G__BLOCK_NEW ? "new" : "malloc";
  if (b && !b->live && b->base == base) {
    // Named by what the block was: a closed file, or a freed block given to fclose.
    if (b->kind == G__BLOCK_FILE)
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

constexpr int kTagShift = 47;
// Tags run from 1 to kTagCount. The build with the sanitizers, which only runs the tests,
// hands out fewer, so that its tests go past them all with fewer pointers.
#ifdef TAVRIN_FEW_POINTER_TAGS
constexpr long kTagCount = 4095;
#else
constexpr long kTagCount = G__POINTERTAGMASK >> kTagShift;
#endif
static_assert(kTagCount <= (G__POINTERTAGMASK >> kTagShift));
// Every address of a script lies below this: a move past it left the address space.
constexpr long kAddressLimit = 1L << 47;

// A search costs a pass over the script's memory: after one, it is made again only once
// this many more tags were asked for while none was spare.
constexpr long kSearchSpacing = 1024;

// What each tag names (index 0 unused): a copy of the block a pointer was moved out of, as it
// was then, marked dead when that block dies; and the tags of live blocks by base, so that a
// block keeps one tag. A tag is handed out again only once no pointer holds it (see
// reclaimTags): until then an old pointer holding it keeps naming its own block. When every
// tag is held, a pointer leaving its block takes the last tag, which names no block and never
// leads back into one.
struct PointerTags {
  std::vector<G__memblock> origins = std::vector<G__memblock>(1);
  std::unordered_map<long, long> live;  // base of a live origin -> its tag
  std::vector<long> spare;              // tags no pointer held at the last search; the next one last
  long sinceSearch = kSearchSpacing;    // tags asked for while the table was full since then
};
PointerTags& pointerTags() {
  static PointerTags* tags = new PointerTags;
  return *tags;
}
constexpr long kLostTag = kTagCount;

long tagOf(long value) { return value >= 0 ? (value & G__POINTERTAGMASK) >> kTagShift : 0; }

// Whether the value is a pointer G__movepointer tagged: its tag was handed out.
bool tagged(long value) {
  const long tag = tagOf(value);
  return tag > 0 && (tag == kLostTag || tag < static_cast<long>(pointerTags().origins.size()));
}

// ---- Tags handed out again

// Storage outside the blocks searched for the tags pointers hold (G__pointerroot).
struct Root {
  const void* base;
  long bytes;
};
std::vector<Root>& roots() {
  static auto* r = new std::vector<Root>;
  return *r;
}

// The argument lists made on the heap (G__param::operator new), linked through a header
// before each: a call's arguments wait there while the next ones are computed, and a
// variadic function reads its own from there.
struct ParamLink {
  ParamLink* prev;
  ParamLink* next;
};
constexpr size_t kParamHeader = 16;  // keeps the list's alignment
static_assert(sizeof(ParamLink) <= kParamHeader);
constinit ParamLink params = {&params, &params};

// The tags words hold, one bit each.
using HeldTags = uint64_t[(kTagCount + 1) / 64];

void markWord(HeldTags& marks, long word) {
  if (word < kAddressLimit) return;  // most words: no tag (zero, an integer, a plain address)
  const long tag = tagOf(word);
  if (tag > kTagCount) return;  // a tag never handed out (a word that only looks like one)
  marks[tag >> 6] |= 1UL << (tag & 63);
}

// Marks the tags held by the words of [p, p + bytes): at every byte when `everyByte` (a
// script may copy a pointer to any place), else at every aligned word. A word that only
// looks like a tagged pointer (a double) keeps its tag from being handed out: never wrong.
[[gnu::no_sanitize_address]] void markRange(HeldTags& marks, const void* p, long bytes, bool everyByte) {
  const unsigned char* c = static_cast<const unsigned char*>(p);
  if (bytes < static_cast<long>(sizeof(long))) return;
  const unsigned char* const last = c + bytes - sizeof(long);
  if (!everyByte) c += (-reinterpret_cast<uintptr_t>(c)) & (sizeof(long) - 1);
  const size_t step = everyByte ? 1 : sizeof(long);
  // A plain load, which no sanitizer checks (the stack's guard zones lie among the words).
  using Word [[gnu::may_alias, gnu::aligned(1)]] = long;
  for (; c <= last; c += step) markWord(marks, *reinterpret_cast<const Word*>(c));
}

// The running thread's stack from this function's frame up, where the interpreter's and
// compiled code's values in flight lie (the registers its callers saved among them).
[[gnu::noinline, gnu::no_sanitize_address]] void markStackAbove(HeldTags& marks) {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* low = nullptr;
  size_t size = 0;
  const bool known = pthread_attr_getstack(&attr, &low, &size) == 0;
  pthread_attr_destroy(&attr);
  const char* from = static_cast<const char*>(__builtin_frame_address(0));
  const char* top = static_cast<const char*>(low) + size;
  if (known && from < top) markRange(marks, from, top - from, false);
}

// The same, with the registers that callers keep their values in (callee-saved) stored in
// this frame first.
[[gnu::noinline]] void markStack(HeldTags& marks) {
  __builtin_unwind_init();
  markStackAbove(marks);
  asm volatile("" ::: "memory");  // not a tail call: this frame stays below the search
}

// Marks every tag a pointer may hold: in the blocks a script may read (live ones, and the dead
// locals whose storage lives again with their block: not a freed block nor a frame's ended
// one), the static data of loaded libraries, the storage G__pointerroot names, the argument
// lists on the heap and the running thread's stack and registers.
void markHeldTags(HeldTags& marks) {
  static std::vector<long> quarantined;  // the bases of the region's freed blocks, sorted
  quarantined.clear();
  for (size_t k = 0; k < held.count; ++k)
    if (const Queued q = held.ring[(held.oldest + k) & Quarantine::kMask]; q & 1) quarantined.push_back(static_cast<long>(q & ~Queued{1}));
  std::sort(quarantined.begin(), quarantined.end());
  for (unsigned long g = 0, n = region.cut / 16; g < n;) {
    const uint32_t word = region.words[g];
    if (!word || (word & granule::kBack)) {
      ++g;
      continue;
    }
    const long base = granuleAddress(g), size = wordSize(word);
    g += smallSlotGranules(static_cast<unsigned long>(size));
    if ((word & granule::kLive) || (!inRing(base) && !std::binary_search(quarantined.begin(), quarantined.end(), base)))
      markRange(marks, reinterpret_cast<const void*>(base), size, true);
  }
  for (const Record& r : registry().records) {
    const G__blockkind kind = r.block.kind;
    const bool writable = kind == G__BLOCK_VARIABLE || kind == G__BLOCK_HEAP || kind == G__BLOCK_NEW || kind == G__BLOCK_COMPILED;
    if (r.indexed && writable && (r.block.live || (r.block.owned && !r.queued)))
      markRange(marks, reinterpret_cast<const void*>(r.block.base), r.block.size, true);
  }
  for (const LibraryRange& r : libraryRanges)
    if (r.writable) markRange(marks, reinterpret_cast<const void*>(r.base), r.end - r.base, true);
  for (const Root& r : roots()) markRange(marks, r.base, r.bytes, false);
  for (const ParamLink* l = params.next; l != &params; l = l->next) {
    const auto* args = reinterpret_cast<const G__param*>(reinterpret_cast<const char*>(l) + kParamHeader);
    markRange(marks, args->para, sizeof args->para, false);
  }
  markStack(marks);
}

// Makes the tags no pointer holds spare, to be handed out lowest first, those of dead blocks
// before those of live ones (a value the search cannot see, held by the interpreter's own
// code, is most likely one just made, from a live block); false when none is.
bool reclaimTags() {
  PointerTags& t = pointerTags();
  if (t.sinceSearch < kSearchSpacing) return false;
  t.sinceSearch = 0;
  static HeldTags marks;
  std::memset(marks, 0, sizeof marks);
  markHeldTags(marks);
  std::vector<long> dead;
  t.spare.clear();
  for (long tag = kLostTag - 1; tag > 0; --tag) {
    if (marks[tag >> 6] >> (tag & 63) & 1) continue;
    G__memblock& origin = t.origins[static_cast<size_t>(tag)];
    if (origin.live) {
      if (const auto it = t.live.find(origin.base); it != t.live.end() && it->second == tag) t.live.erase(it);
      origin.live = false;
      t.spare.push_back(tag);
    } else {
      dead.push_back(tag);
    }
  }
  t.spare.insert(t.spare.end(), dead.begin(), dead.end());
  return !t.spare.empty();
}

// The tag naming the block b.
long tagFor(const G__memblock& block) {
  PointerTags& t = pointerTags();
  if (block.live)
    if (const auto it = t.live.find(block.base); it != t.live.end()) return it->second;
  const G__memblock b = block;  // a view may be overwritten meanwhile
  long tag;
  if (static_cast<long>(t.origins.size()) < kLostTag) {
    tag = static_cast<long>(t.origins.size());
    t.origins.push_back(b);
  } else {
    ++t.sinceSearch;
    if (t.spare.empty() && !reclaimTags()) return kLostTag;
    tag = t.spare.back();
    t.spare.pop_back();
    t.origins[static_cast<size_t>(tag)] = b;
  }
  if (b.live) t.live[b.base] = tag;
  anyTagged = true;
  return tag;
}

// The live block at base changed its size in place: the tag naming it follows.
void originResized(long base, long size) {
  PointerTags& t = pointerTags();
  if (const auto it = t.live.find(base); it != t.live.end()) t.origins[static_cast<size_t>(it->second)].size = size;
}

void originDies(long base) {
  PointerTags& t = pointerTags();
  const auto it = t.live.find(base);
  if (it == t.live.end()) return;
  t.origins[static_cast<size_t>(it->second)].live = false;
  t.live.erase(it);
}

// The block a tagged value was made from (dead ones too, as they were), or null.
const G__memblock* originOf(long value) {
  const long tag = tagOf(value);
  const PointerTags& t = pointerTags();
  if (tag <= 0 || tag >= static_cast<long>(t.origins.size())) return nullptr;
  return &t.origins[static_cast<size_t>(tag)];
}

// An access through a tagged pointer is checked against the block the pointer was made
// from: while that block lives the pointer stands for its base (a view such as a - 1 indexes
// it). 0 when it is dead, or the address was computed with the tag (which no access may use).
long originBase(long pointer, long address) {
  const G__memblock* origin = originOf(pointer);
  return origin && origin->live && G__untagged(address) == address ? origin->base : 0;
}

bool holdsPointer(const G__memblock& b, long address) { return address >= b.base && address <= b.base + b.size; }

// An access through a tagged pointer, reported as one outside the block the pointer was made
// from: its position there, or that it left the address space.
int reportTagged(long pointer, long address, long size, int write) {
  const long place = address == LONG_MIN ? LONG_MIN : G__untagged(address);
  return reportOutside(originOf(pointer), place, size, write);
}

}  // namespace

void G__pointerroot(const void* base, long bytes) { roots().push_back({base, bytes}); }

std::unique_ptr<G__param> G__newparam() {
  std::unique_ptr<G__param> args(new G__param);
  for (G__value& v : args->para) v = G__value{};
  for (char* text : args->parameter) text[0] = 0;
  return args;
}

void* G__param::operator new(size_t size) {
  char* const m = static_cast<char*>(::operator new(size + kParamHeader));
  auto* l = reinterpret_cast<ParamLink*>(m);
  l->prev = &params;
  l->next = params.next;
  params.next->prev = l;
  params.next = l;
  return m + kParamHeader;
}

void G__param::operator delete(void* p) {
  if (!p) return;
  auto* l = reinterpret_cast<ParamLink*>(static_cast<char*>(p) - kParamHeader);
  l->prev->next = l->next;
  l->next->prev = l->prev;
  ::operator delete(l);
}

long G__movepointerslow(long pointer, long index, long size) {
  if (tagged(pointer)) {
    // Back into a live origin, the address itself; anywhere else it keeps its tag.
    const G__memblock* origin = originOf(pointer);
    const long address = G__offsetaddress(G__untagged(pointer), index, size);
    if (address < 0 || address >= kAddressLimit) return LONG_MIN;
    if (origin && origin->live && holdsPointer(*origin, address)) return address;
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
  if (pastLibraryBlock(*from, pointer, address, 0)) return address;
  // Out of its block, into another, a gap or no block at all: tagged with the block it
  // leaves, so that no later move finds another block to start from.
  if (address < 0 || address >= kAddressLimit) return LONG_MIN;
  return address | tagFor(*from) << kTagShift;
}

long G__holdpointer(long address) {
  const G__memblock* b = around(address);
  if (!b || !b->live) return address;
  return address | tagFor(*b) << kTagShift;
}

long G__heldaddress(long held) {
  if (tagged(held)) {
    const G__memblock* origin = originOf(held);
    if (!origin || !origin->live) return -1;
  }
  return G__untagged(held);
}

long G__heldpointer(long held, const char* name, int index) {
  if (tagged(held)) {
    const G__memblock* origin = originOf(held);
    if (!origin) {
      G__fprinterr(G__errstream, "Erreur: %s param[%d] : texte hors de tout objet", name, index);
      G__genericerror(nullptr);
      return -1;
    }
    if (!origin->live) {
      G__fprinterr(G__errstream, "Erreur: %s param[%d] : bloc déjà libéré ", name, index);
      describe(G__errstream, *origin);
      G__genericerror(nullptr);
      return -1;
    }
  }
  const long address = G__untagged(held);
  return G__checktext(address, name, index) < 0 ? -1 : address;
}
