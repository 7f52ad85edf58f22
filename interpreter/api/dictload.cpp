// Loading dictionary libraries: the table of library slots, opening a library, checking its
// revision, calling its setup entry points in the fixed order, symbol lookup for scripts,
// and releasing libraries.
#include "api/dictload.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "api/dictalloc.h"
#include "api/dictsetup.h"
#include "exec/debugger.h"
#include "exec/scriptutil.h"
#include "frontend/diagnostics.h"
#include "frontend/executor.h"
#include "frontend/loader.h"
#include "frontend/reader.h"
#include "frontend/signals.h"
#include "frontend/state.h"
#include "storage/blocks.h"
#include "storage/classes.h"

namespace {

constexpr int kMaxLibraries = 150;
std::array<void*, kMaxLibraries> slots{};
int underscore = 0;
int permanent = 0;
void* currentLibrary = nullptr;  // selected for lookups by source file

using Routine = void (*)();
using Revision = int (*)();

// A symbol of one library (never searched on a null handle, which would search the whole
// process); the underscore rule puts one "_" in front of the name.
void* symbolOf(void* handle, const std::string& name) {
  if (!handle || name.size() > 254) return nullptr;
  const std::string full = underscore ? "_" + name : name;
  return dlsym(handle, full.c_str());
}

void callIfPresent(void* handle, const std::string& name, bool* present = nullptr) {
  auto routine = reinterpret_cast<Routine>(symbolOf(handle, name));
  if (present) *present = routine != nullptr;
  if (routine) routine();
}

// Entry 60 of the interface table: the current input, reachable by no exported name.
FILE* G__currentfilehandle_t() { return G__ifile.stream; }

// The interface table in its fixed order. Each address is taken through the table's own
// type for the entry, so a function whose signature drifts from the table stops the build.
#define G__CI_ADDRESS(n, kind, name, impl, ret, params) reinterpret_cast<void*>(static_cast<ret(*) params>(&impl)),
using InterfaceTable = std::array<void*, G__CI_TABLE_SIZE>;
const InterfaceTable& interfaceTable() {
  static const InterfaceTable table = {G__CI_INTERFACE_TABLE(G__CI_ADDRESS)};
  return table;
}
#undef G__CI_ADDRESS

// Calls a library's table entry point with the 125 addresses as separate arguments.
template <size_t... I>
void handOver(void* entry, std::index_sequence<I...>) {
  using Setter = void (*)(decltype((void)I, static_cast<void*>(nullptr))...);
  reinterpret_cast<Setter>(entry)(interfaceTable()[I]...);
}

// 1 when the ELF file at the path defines `symbol` in its dynamic symbol table. Read from the
// file without loading it: the interpreter's own library defines the interpreter's globals
// again, and opening it would run their constructors and destructors over ours.
bool definesSymbol(const std::string& path, const char* symbol) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  void* map = MAP_FAILED;
  if (fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(sizeof(Elf64_Ehdr)))
    map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (map == MAP_FAILED) return false;
  const auto* bytes = static_cast<const unsigned char*>(map);
  const size_t size = static_cast<size_t>(st.st_size);
  bool found = false;
  const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(bytes);
  const bool elf64 = std::memcmp(eh->e_ident, ELFMAG, SELFMAG) == 0 && eh->e_ident[EI_CLASS] == ELFCLASS64;
  if (elf64 && eh->e_shentsize == sizeof(Elf64_Shdr) && eh->e_shoff < size &&
      eh->e_shnum <= (size - eh->e_shoff) / sizeof(Elf64_Shdr)) {
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes + eh->e_shoff);
    for (int s = 0; s < eh->e_shnum && !found; ++s) {
      const Elf64_Shdr& sh = sections[s];
      if (sh.sh_type != SHT_DYNSYM || sh.sh_link >= eh->e_shnum || sh.sh_offset > size ||
          sh.sh_size > size - sh.sh_offset)
        continue;
      const Elf64_Shdr& strings = sections[sh.sh_link];
      if (strings.sh_offset > size || strings.sh_size > size - strings.sh_offset) continue;
      const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes + sh.sh_offset);
      const char* names = reinterpret_cast<const char*>(bytes + strings.sh_offset);
      for (size_t k = 0; k < sh.sh_size / sizeof(Elf64_Sym) && !found; ++k) {
        const Elf64_Sym& sym = symbols[k];
        if (sym.st_shndx == SHN_UNDEF || sym.st_name >= strings.sh_size) continue;
        const char* name = names + sym.st_name;
        found = strnlen(name, strings.sh_size - sym.st_name) < strings.sh_size - sym.st_name && std::strcmp(name, symbol) == 0;
      }
    }
  }
  munmap(map, size);
  return found;
}

// The static storage of a library just opened becomes readable by scripts (see
// G__addlibraryrange): its loaded segments that hold no code, writable where the segment is
// and the loader did not make it read-only after relocation.
void addStaticRanges(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return;
  struct Search {
    const link_map* map;
    void* handle;
  } search{map, handle};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        const auto* s = static_cast<const Search*>(data);
        if (info->dlpi_addr != s->map->l_addr || !info->dlpi_name || std::strcmp(info->dlpi_name, s->map->l_name) != 0)
          return 0;
        long relroStart = 0, relroEnd = 0;
        for (int k = 0; k < info->dlpi_phnum; ++k)
          if (info->dlpi_phdr[k].p_type == PT_GNU_RELRO) {
            relroStart = static_cast<long>(info->dlpi_addr + info->dlpi_phdr[k].p_vaddr);
            relroEnd = relroStart + static_cast<long>(info->dlpi_phdr[k].p_memsz);
          }
        for (int k = 0; k < info->dlpi_phnum; ++k) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[k];
          if (ph.p_type != PT_LOAD || (ph.p_flags & PF_X)) continue;
          const long lo = static_cast<long>(info->dlpi_addr + ph.p_vaddr), hi = lo + static_cast<long>(ph.p_memsz);
          if (!(ph.p_flags & PF_W)) {
            G__addlibraryrange(lo, hi, false, s->handle);
            continue;
          }
          const long rs = std::clamp(relroStart, lo, hi), re = std::clamp(relroEnd, rs, hi);
          G__addlibraryrange(lo, rs, true, s->handle);
          G__addlibraryrange(rs, re, false, s->handle);
          G__addlibraryrange(re, hi, true, s->handle);
        }
        return 1;
      },
      &search);
}

// The text after the last '/', cut at its first '.'.
std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = base.find('.');
  if (dot != std::string::npos) base.resize(dot);
  return base;
}

}  // namespace

int G__loaddictionarydll(const char* pathin) {
  const std::string given = pathin ? pathin : "";
  if (G__dllcount >= kMaxLibraries) {
    G__dllaccesserror(given.c_str(), "Too many DLL");
    return -1;
  }
  // Open exactly the file named: a name without '/' would make dlopen search the system's
  // library folders instead.
  const std::string path = given.find('/') == std::string::npos ? "./" + given : given;
  const int slot = G__dllcount;
  if (!given.empty() && definesSymbol(path, "G__main")) {
    G__fprinterr(G__errstream, "Erreur: %s contient l'interpréteur lui-même et ne peut pas être chargée\n", given.c_str());
    return -1;
  }
  void* handle = given.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // The loader's own reason (missing file, missing symbol, wrong kind of file), without
    // the path it starts with: the path follows in the message.
    const char* why = dlerror();
    std::string reason = why ? why : "";
    if (reason.compare(0, path.size() + 2, path + ": ") == 0) reason.erase(0, path.size() + 2);
    const std::string detail = reason.empty() ? std::string() : " (" + reason + ")";
    if (G__noerrorinclude) {
      // Quiet load ("include_noerr", "permanent_link"): a warning at most.
      if (G__loglevel >= 2) {
        G__fprinterr(G__errstream, "Attention Impossible de charger la DLL %s%s", given.c_str(), detail.c_str());
        G__printlinenum();
      }
    } else {
      G__dllaccesserror(given.c_str(), ("Erreur de chargement" + detail).c_str());
    }
    return -1;
  }
  slots[static_cast<size_t>(slot)] = handle;
  ++G__dllcount;
  addStaticRanges(handle);
  G__hookcompiledallocations(handle);
  for (const char* entry : {"G__SetCVeskApiPointers", "G__SetCppVeskApiPointers"})
    if (void* setter = symbolOf(handle, entry)) handOver(setter, std::make_index_sequence<G__CI_TABLE_SIZE>());

  const std::string savedname = G__ifile.name;
  G__ifile.name = given;
  const std::string base = baseName(given);

  bool found = false;
  for (const std::string& name : {std::string("G__cpp_dllrev"), "G__cpp_dllrev" + base, std::string("G__c_dllrev"),
                                  "G__c_dllrev" + base}) {
    auto revision = reinterpret_cast<Revision>(symbolOf(handle, name));
    if (!revision) continue;
    const int rev = revision();
    if (rev > G__SETUP_REVISION_MAX || rev < G__SETUP_REVISION_MIN) G__check_setup_version(rev, given.c_str());
    found = true;
    if (G__verbose) {
      G__fprinterr(G__errstream, "%s:DLLREV=%d\n", given.c_str(), rev);
      G__fprinterr(G__errstream, "  This version accepts DLLREV=%d~%d and creates %d\n", G__SETUP_REVISION_MIN,
                   G__SETUP_REVISION_MAX, G__SETUP_REVISION);
    }
  }
  if (!found && G__verbose && G__loglevel >= 2)
    G__fprinterr(G__errstream, "Attention Pas de table de symboles dans %s\n", given.c_str());

  const G__setupstateguard keep;
  const int savedprerun = G__loadingpass;
  const int savedlink = G__defaultlink;
  G__loadingpass = 1;
  G__defaultlink = 0;
  bool present = false;
  callIfPresent(handle, "G__set_cpp_environment");
  callIfPresent(handle, "G__cpp_setup_tagtable");
  callIfPresent(handle, "G__cpp_setup_inheritance");
  callIfPresent(handle, "G__cpp_setup_typetable");
  callIfPresent(handle, "G__cpp_setup_global");
  callIfPresent(handle, "G__cpp_setup_func", &present);
  if (!present) callIfPresent(handle, "G__cpp_setup" + base);
  callIfPresent(handle, "G__set_c_environment");
  callIfPresent(handle, "G__c_setup_typetable");
  callIfPresent(handle, "G__c_setup_global");
  callIfPresent(handle, "G__c_setup_func");
  callIfPresent(handle, "G__c_setup_tagtable", &present);
  if (!present) callIfPresent(handle, "G__c_setup" + base);
  if (G__getsizep2memfunc() == 0) callIfPresent(handle, "G__get_sizep2memfunc" + base);
  callIfPresent(handle, "G__globalsetup");
  G__runpendingsetups();
  G__loadingpass = savedprerun;
  G__defaultlink = savedlink;

  if (permanent) {
    // A permanent library stays open to the end; its slot is reused by the next load.
    slots[static_cast<size_t>(slot)] = nullptr;
    --G__dllcount;
  }
  G__ifile.name = savedname;
  return slot;
}

int G__unloaddll(int slot) {
  if (slot < 0 || slot >= kMaxLibraries || !slots[static_cast<size_t>(slot)]) return 0;
  if (currentLibrary == slots[static_cast<size_t>(slot)]) currentLibrary = nullptr;
  G__droplibraryranges(slots[static_cast<size_t>(slot)]);
  if (dlclose(slots[static_cast<size_t>(slot)]) != 0) G__fprinterr(G__errstream, "Erreur: impossible de décharger la DLL\n");
  slots[static_cast<size_t>(slot)] = nullptr;
  return 1;
}

int G__unloaddllsdownto(int n) {
  if (n < 0) n = 0;
  for (int s = G__dllcount - 1; s >= n; --s) G__unloaddll(s);
  if (G__dllcount > n) G__dllcount = n;
  return 0;
}

extern "C" {

int G__loadsystemfile(const char* filename) {
  const std::string name = filename ? filename : "";
  auto endsWith = [&](const char* end, size_t longer) {
    const size_t n = std::strlen(end);
    return name.size() > longer && name.compare(name.size() - n, n, end) == 0;
  };
  if (!(endsWith(".sl", 3) || endsWith(".dl", 3) || endsWith(".so", 3) || endsWith(".dll", 4) ||
        endsWith(".DLL", 4) || endsWith(".a", 2) || endsWith(".A", 2))) {
    // Reported with its place; the script goes on with the result -1.
    G__fprinterr(G__errstream, "Erreur: G__loadsystemfile seulement pour DLL");
    G__printlinenum();
    return -1;
  }
  permanent = 1;
  const int result = G__loadfile(name.c_str());
  permanent = 0;
  return result;
}

void* G__findsym(const char* fname) {
  if (!fname) return nullptr;
  for (int s = 0; s < G__dllcount && s < kMaxLibraries; ++s)
    if (void* p = symbolOf(slots[static_cast<size_t>(s)], fname)) return p;
  return nullptr;
}

// Libraries are always opened the same way; these switches are kept for callers.
void G__Set_RTLD_NOW(void) {}
void G__Set_RTLD_LAZY(void) {}

void G__set_sym_underscore(int x) { underscore = x; }
int G__get_sym_underscore(void) { return underscore; }

}  // extern "C"

void* G__selectdllbyfile(const char* filename) {
  if (!filename) return nullptr;
  for (int f = 0; f < G__nfile && f < G__MAXFILE; ++f) {
    const G__srcfileentry& e = G__srcfile[f];
    if (!e.name || *e.name != filename) continue;
    if (e.libraryresult < 0 || e.libraryresult >= kMaxLibraries || !slots[static_cast<size_t>(e.libraryresult)])
      return nullptr;
    currentLibrary = slots[static_cast<size_t>(e.libraryresult)];
    return currentLibrary;
  }
  return nullptr;
}

void G__clearcurrentdll() { currentLibrary = nullptr; }

int G__externlibraryblock(const char* library) {
  if (G__loadfile(library) < 0 || G__returnstate >= 2) {
    // The loader said why; the declarations of the block are left out.
    const int c = G__fgetspace();
    if (c == '{') G__fignorestream("}");
    else if (c != ';' && c != EOF) G__fignorestream(";");
    return 0;
  }
  G__selectdllbyfile(library);
  G__functable* block = &G__globalfuncs;
  while (block->next) block = block->next;
  int from = block->funccount;
  G__value result = G__nullvalue;
  G__exec_statement(&result);
  // Each function the block declared without a body calls the library's symbol of its name.
  for (G__functable* t = block; t; t = t->next, from = 0)
    for (int i = from; i < t->funccount; ++i) {
      G__funcentry* e = t->entryref[i];
      if (!e || e->impl || !t->name[i]) continue;
      if (void* address = G__dllsymbolbyfile(library, t->name[i])) {
        e->p2f = address;
        e->impl = reinterpret_cast<void*>(&G__dllcallinterface);
        e->filenum = -1;
        e->line = -1;
      }
    }
  G__clearcurrentdll();
  return 0;
}

void* G__dllsymbolbyfile(const char* filename, const char* symbol) {
  void* const saved = currentLibrary;
  void* handle = G__selectdllbyfile(filename);
  void* address = handle && symbol ? symbolOf(handle, symbol) : nullptr;
  currentLibrary = saved;
  return address;
}

int G__dllsymbolsearchenabled() { return 0; }
