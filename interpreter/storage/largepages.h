// The mappings of the checked heap's largest blocks, kept for reuse once their blocks are gone.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The memory of the largest blocks: a mapping of whole pages each, the block at its start, reserving four times the pages the block asks
// for and at least a megabyte: addresses the block grows into in place (realloc), which cost
// nothing until written. When a freed block leaves the quarantine its mapping is kept, with
// the pages the process already has, for a later large block: pages written before are
// served again at the same addresses with a store of zeros, where new ones cost a fault each
// (and, on a virtual machine that shadows the page tables, a great deal more). New pages a
// block of less than a megabyte takes are had from the system at once (see prefault).
class LargePages {
 public:
  // Blocks whose memory (with its gap) takes at least this many bytes (as many as the C
  // library gives a mapping of their own).
  static constexpr long kMin = 128L << 10;
  static constexpr size_t kPage = 4096;
  static bool mapped(long bytes) { return bytes >= kMin; }

  // The pages of [p, p + bytes) are made present, in one call rather than a fault each as
  // they are first written, when the block they are for has less than a megabyte (a larger
  // one may be written sparsely, and its pages go back to the system as soon as it is freed).
  // Nothing when the system cannot.
  static void prefault(char* p, long bytes, long block) {
    if (bytes <= 0 || block >= (1L << 20)) return;
    char* const from = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(p) & ~(kPage - 1));
    madvise(from, static_cast<size_t>(p + bytes - from), MADV_POPULATE_WRITE);
  }

  // A mapping of at least `bytes` (its length in `*reserved`, a number of pages) whose bytes
  // [from, to) read zero (the others whatever a block before wrote there): a kept mapping
  // when one is long enough, else a new one. Null when there is none (memory short, or
  // mappings so many that the system's limit on them comes near).
  void* take(long bytes, long from, long to, size_t* reserved) {
    const size_t need = pagesOf(static_cast<size_t>(bytes));
    if (need > kMostPages) return nullptr;
    const size_t want = std::min(std::max(4 * need, kLeastPages), kMostPages);
    int best = -1;
    for (int k = 0; k < count_; ++k)
      if (kept_[k].pages >= need && (best < 0 || kept_[k].pages < kept_[best].pages)) best = k;
    if (best < 0) {
      if (mappings_ >= kMappings) return nullptr;
      void* m = mmap(nullptr, want * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (m == MAP_FAILED) return nullptr;
      ++mappings_;
      *reserved = want;
      prefault(static_cast<char*>(m), to, to);
      return m;
    }
    Kept& k = kept_[best];
    char* const p = k.base;
    if (k.pages >= 2 * want) {
      // Much longer: its start serves, the rest stays kept.
      const size_t written = std::min(k.written, want);
      k.base += want * kPage;
      k.pages -= want;
      k.written -= written;
      written_ -= written;
      ++mappings_;  // two pieces to give back
      *reserved = want;
    } else {
      *reserved = k.pages;
      written_ -= k.written;
      drop(best);
    }
    prefault(p, to, to);
    if (to > from) std::memset(p + from, 0, static_cast<size_t>(to - from));
    return p;
  }

  // A mapping of `pages` pages at p made by take, whose block left the quarantine (or was
  // released live), its memory (block and gap) `bytes` long: kept for a later block, the
  // oldest kept going back to the system while those kept hold too many pages written. A
  // block of a megabyte or more gave its pages back when it was freed: its mapping goes too.
  void give(void* p, size_t pages, long bytes) {
    if (bytes >= (1L << 20)) {
      unmap(p, pages);
      return;
    }
    const size_t written = pagesOf(static_cast<size_t>(bytes));
    while (count_ > 0 && (count_ == kKept || written_ + written > kKeptPages)) {
      unmap(kept_[0].base, kept_[0].pages);
      written_ -= kept_[0].written;
      drop(0);
    }
    kept_[count_++] = {static_cast<char*>(p), pages, written};
    written_ += written;
  }

  static size_t pagesOf(size_t bytes) { return (bytes + kPage - 1) / kPage; }

 private:
  // Pages written (those of the blocks that had the mappings) kept at most; the others
  // cost nothing.
  static constexpr size_t kKeptPages = (16UL << 20) / kPage;
  static constexpr int kKept = 32;
  // Pages a mapping reserves at least, and at most (a record counts them in 32 bits).
  static constexpr size_t kLeastPages = (1UL << 20) / kPage;
  static constexpr size_t kMostPages = UINT32_MAX;
  // Mappings made at most at once (the system allows some 65000 to a process, its own and
  // the C library's included); a block is then made by the C library.
  static constexpr long kMappings = 16384;
  // Counted by the pieces given back one by one: a kept mapping split in two counts twice.
  void unmap(void* p, size_t pages) {
    munmap(p, pages * kPage);
    --mappings_;
  }
  struct Kept {
    char* base;
    size_t pages;
    size_t written;  // of the first pages, those a block may have written
  };
  void drop(int k) {
    for (int j = k + 1; j < count_; ++j) kept_[j - 1] = kept_[j];
    --count_;
  }

  Kept kept_[kKept] = {};  // oldest first
  int count_ = 0;
  size_t written_ = 0;
  long mappings_ = 0;
};
