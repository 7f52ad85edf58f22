// Allocation calls of loaded libraries sent through the interpreter: the library's slots for
// the allocation functions it imports (its global offset table) are set to the functions
// here once it is loaded, so that every block it makes or releases is known to the block
// registry.

#include "api/dictalloc.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "storage/blocks.h"

namespace {

// The thread that loads libraries runs the scripts and owns the registry: calls made on other
// threads (threads compiled code started) go straight to the C library.
pthread_t interpreterThread;

bool onInterpreterThread() { return pthread_equal(pthread_self(), interpreterThread) != 0; }

void note(void* p, size_t size, bool fromnew = false, bool array = false) {
  if (p && onInterpreterThread())
    G__addcompiledblock(reinterpret_cast<long>(p), static_cast<long>(size), fromnew, array);
}

// Whether the script's block at base is one the library may release or move: one the
// script's malloc or new made.
bool scriptHeapBlock(long base) {
  const G__memblock* b = G__liveblockat(base);
  return b && (b->kind == G__BLOCK_HEAP || b->kind == G__BLOCK_NEW);
}

// A release by compiled code: memory of the script goes back through the registry (true, the
// caller does nothing more; a block freed already stays freed, and the storage of a variable
// stays the script's); a block compiled code made is forgotten and the caller releases it.
bool releasedByRegistry(void* p) {
  if (!p || !onInterpreterThread()) return false;
  const long base = reinterpret_cast<long>(p);
  if (G__ownsblockat(base)) {
    if (scriptHeapBlock(base)) G__freeblock(base);
    return true;
  }
  G__forgetcompiledblock(base);
  return false;
}

void* hookMalloc(size_t n) {
  void* p = std::malloc(n);
  note(p, n);
  return p;
}

void* hookCalloc(size_t n, size_t each) {
  void* p = std::calloc(n, each);
  note(p, n * each);  // calloc gives null when the product overflows
  return p;
}

void* hookRealloc(void* p, size_t n) {
  if (!p) return hookMalloc(n);
  const long base = reinterpret_cast<long>(p);
  if (onInterpreterThread() && G__ownsblockat(base)) {
    // The script's block moves as the script's own realloc moves it; a size of 0 frees it.
    if (!scriptHeapBlock(base)) return nullptr;
    if (n == 0) {
      G__freeblock(base);
      return nullptr;
    }
    return reinterpret_cast<void*>(G__reallocblock(base, static_cast<long>(n)));
  }
  void* moved = std::realloc(p, n);
  if ((moved || n == 0) && onInterpreterThread()) G__forgetcompiledblock(base);
  note(moved, n);
  return moved;
}

void hookFree(void* p) {
  if (!releasedByRegistry(p)) std::free(p);
}

char* hookStrdup(const char* s) {
  char* p = strdup(s);
  if (p) note(p, std::strlen(p) + 1);
  return p;
}

char* hookStrndup(const char* s, size_t n) {
  char* p = strndup(s, n);
  if (p) note(p, std::strlen(p) + 1);
  return p;
}

int hookPosixMemalign(void** out, size_t alignment, size_t n) {
  const int error = posix_memalign(out, alignment, n);
  if (error == 0) note(*out, n);
  return error;
}

void* hookAlignedAlloc(size_t alignment, size_t n) {
  void* p = aligned_alloc(alignment, n);
  note(p, n);
  return p;
}

void* hookNew(size_t n) {
  void* p = ::operator new(n);
  note(p, n, true);
  return p;
}

void* hookNewArray(size_t n) {
  void* p = ::operator new[](n);
  note(p, n, true, true);
  return p;
}

void* hookNewNothrow(size_t n, const std::nothrow_t& tag) noexcept {
  void* p = ::operator new(n, tag);
  note(p, n, true);
  return p;
}

void* hookNewArrayNothrow(size_t n, const std::nothrow_t& tag) noexcept {
  void* p = ::operator new[](n, tag);
  note(p, n, true, true);
  return p;
}

void hookDelete(void* p) noexcept {
  if (!releasedByRegistry(p)) ::operator delete(p);
}

void hookDeleteArray(void* p) noexcept {
  if (!releasedByRegistry(p)) ::operator delete[](p);
}

void hookDeleteSized(void* p, size_t n) noexcept {
  if (!releasedByRegistry(p)) ::operator delete(p, n);
}

void hookDeleteArraySized(void* p, size_t n) noexcept {
  if (!releasedByRegistry(p)) ::operator delete[](p, n);
}

void hookDeleteNothrow(void* p, const std::nothrow_t& tag) noexcept {
  if (!releasedByRegistry(p)) ::operator delete(p, tag);
}

void hookDeleteArrayNothrow(void* p, const std::nothrow_t& tag) noexcept {
  if (!releasedByRegistry(p)) ::operator delete[](p, tag);
}

struct Hook {
  const char* symbol;
  void* function;
};

template <class F>
void* address(F* f) {
  return reinterpret_cast<void*>(f);
}

const Hook hooks[] = {
    {"malloc", address(hookMalloc)},
    {"calloc", address(hookCalloc)},
    {"realloc", address(hookRealloc)},
    {"free", address(hookFree)},
    {"strdup", address(hookStrdup)},
    {"__strdup", address(hookStrdup)},
    {"strndup", address(hookStrndup)},
    {"posix_memalign", address(hookPosixMemalign)},
    {"aligned_alloc", address(hookAlignedAlloc)},
    {"_Znwm", address(hookNew)},
    {"_Znam", address(hookNewArray)},
    {"_ZnwmRKSt9nothrow_t", address(hookNewNothrow)},
    {"_ZnamRKSt9nothrow_t", address(hookNewArrayNothrow)},
    {"_ZdlPv", address(hookDelete)},
    {"_ZdaPv", address(hookDeleteArray)},
    {"_ZdlPvm", address(hookDeleteSized)},
    {"_ZdaPvm", address(hookDeleteArraySized)},
    {"_ZdlPvRKSt9nothrow_t", address(hookDeleteNothrow)},
    {"_ZdaPvRKSt9nothrow_t", address(hookDeleteArrayNothrow)},
};

// Relocations that fill a slot of the offset table with a function's address.
bool slotRelocation(unsigned type) {
#if defined(__x86_64__)
  return type == R_X86_64_JUMP_SLOT || type == R_X86_64_GLOB_DAT;
#elif defined(__aarch64__)
  return type == R_AARCH64_JUMP_SLOT || type == R_AARCH64_GLOB_DAT;
#else
  (void)type;
  return false;
#endif
}

const void* hookFor(const char* symbol) {
  for (const Hook& h : hooks)
    if (std::strcmp(h.symbol, symbol) == 0) return h.function;
  return nullptr;
}

// The range the loader made read-only after relocation (PT_GNU_RELRO) in the object loaded
// at `base`; [0, 0) when it has none.
void relroOf(ElfW(Addr) base, long* start, long* end) {
  struct Search {
    ElfW(Addr) base;
    long start, end;
  } search{base, 0, 0};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_addr != s->base) return 0;
        for (int k = 0; k < info->dlpi_phnum; ++k)
          if (info->dlpi_phdr[k].p_type == PT_GNU_RELRO) {
            s->start = static_cast<long>(info->dlpi_addr + info->dlpi_phdr[k].p_vaddr);
            s->end = s->start + static_cast<long>(info->dlpi_phdr[k].p_memsz);
          }
        return 1;
      },
      &search);
  *start = search.start;
  *end = search.end;
}

// Writes a function's address into a slot of the offset table, making its page writable
// for the time of the write when the loader protected it.
void setSlot(long slot, const void* function, long relroStart, long relroEnd) {
  const long page = sysconf(_SC_PAGESIZE);
  void* first = reinterpret_cast<void*>(slot & ~(page - 1));
  const bool guarded = slot >= relroStart && slot < relroEnd;
  if (guarded && mprotect(first, static_cast<size_t>(page), PROT_READ | PROT_WRITE) != 0) return;
  std::memcpy(reinterpret_cast<void*>(slot), &function, sizeof function);
  if (guarded) mprotect(first, static_cast<size_t>(page), PROT_READ);
}

}  // namespace

void G__hookcompiledallocations(void* handle) {
  link_map* map = nullptr;
  if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld) return;
  interpreterThread = pthread_self();
  // The loader leaves the addresses of the dynamic section relocated on most systems and
  // relative to the load address on others.
  const ElfW(Addr) base = map->l_addr;
  auto at = [base](ElfW(Addr) p) { return p >= base ? p : base + p; };
  const ElfW(Sym)* symbols = nullptr;
  const char* names = nullptr;
  const ElfW(Rela)* tables[2] = {nullptr, nullptr};
  size_t sizes[2] = {0, 0};
  bool rela = true;
  for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d) {
    switch (d->d_tag) {
      case DT_SYMTAB: symbols = reinterpret_cast<const ElfW(Sym)*>(at(d->d_un.d_ptr)); break;
      case DT_STRTAB: names = reinterpret_cast<const char*>(at(d->d_un.d_ptr)); break;
      case DT_RELA: tables[0] = reinterpret_cast<const ElfW(Rela)*>(at(d->d_un.d_ptr)); break;
      case DT_RELASZ: sizes[0] = d->d_un.d_val; break;
      case DT_JMPREL: tables[1] = reinterpret_cast<const ElfW(Rela)*>(at(d->d_un.d_ptr)); break;
      case DT_PLTRELSZ: sizes[1] = d->d_un.d_val; break;
      case DT_PLTREL: rela = d->d_un.d_val == DT_RELA; break;
      default: break;
    }
  }
  if (!symbols || !names || !rela) return;
  long relroStart = 0, relroEnd = 0;
  relroOf(base, &relroStart, &relroEnd);
  for (int t = 0; t < 2; ++t) {
    if (!tables[t]) continue;
    for (size_t k = 0; k < sizes[t] / sizeof(ElfW(Rela)); ++k) {
      const ElfW(Rela)& r = tables[t][k];
      const size_t symbol = ELF64_R_SYM(r.r_info);
      // Only functions the library imports: one it defines itself stays its own.
      if (!slotRelocation(static_cast<unsigned>(ELF64_R_TYPE(r.r_info))) || symbol == 0 ||
          symbols[symbol].st_shndx != SHN_UNDEF)
        continue;
      if (const void* hook = hookFor(names + symbols[symbol].st_name))
        setSlot(static_cast<long>(base + r.r_offset), hook, relroStart, relroEnd);
    }
  }
}
