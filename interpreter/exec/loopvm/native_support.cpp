// What the translation into native code needs beside it: the depths of the machine's stack,
// executable memory, and the routines native code calls.
#include "exec/loopvm/native_support.h"

#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>

#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "storage/blocks.h"

namespace vmcode {

namespace {

// Executable memory, taken from the system in large chunks and handed out in pieces that
// return to it when their code is freed: making code costs no mapping of its own. A piece
// is written while its pages are writable and made executable again at once; nothing runs
// in native code while code is made (native code calls only leaf routines).
class ExecutableMemory {
 public:
  void* take(size_t size) {
    size = (size + kGrain - 1) & ~(kGrain - 1);
    auto it = free_.lower_bound(size);
    if (it != free_.end()) {
      char* p = it->second;
      const size_t got = it->first;
      free_.erase(it);
      if (got > size) free_.emplace(got - size, p + size);
      return p;
    }
    if (static_cast<size_t>(end_ - next_) < size) {
      const size_t chunk = std::max(kChunk, (size + kPage - 1) & ~(kPage - 1));
      void* m = mmap(nullptr, chunk, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (m == MAP_FAILED) return nullptr;
      if (end_ != next_) free_.emplace(static_cast<size_t>(end_ - next_), next_);
      next_ = static_cast<char*>(m);
      end_ = next_ + chunk;
    }
    char* p = next_;
    next_ += size;
    return p;
  }
  // Copies code into a piece taken before.
  bool write(void* at, const void* code, size_t size) {
    const uintptr_t from = reinterpret_cast<uintptr_t>(at) & ~(kPage - 1);
    const size_t span = ((reinterpret_cast<uintptr_t>(at) + size + kPage - 1) & ~(kPage - 1)) - from;
    void* pages = reinterpret_cast<void*>(from);
    if (mprotect(pages, span, PROT_READ | PROT_WRITE) != 0) return false;
    std::memcpy(at, code, size);
    return mprotect(pages, span, PROT_READ | PROT_EXEC) == 0;
  }
  void give(void* at, size_t size) {
    if (at) free_.emplace((size + kGrain - 1) & ~(kGrain - 1), static_cast<char*>(at));
  }

 private:
  static constexpr size_t kGrain = 64;
  static constexpr size_t kPage = 4096;
  static constexpr size_t kChunk = size_t{1} << 20;
  std::multimap<size_t, char*> free_;  // free pieces by size
  char* next_ = nullptr;               // the rest of the newest chunk
  char* end_ = nullptr;
};

ExecutableMemory& executableMemory() {
  static ExecutableMemory* memory = new ExecutableMemory;  // code may be freed at exit
  return *memory;
}

}  // namespace

void* takeExecutable(size_t size) { return executableMemory().take(size); }
bool writeExecutable(void* at, const void* code, size_t size) { return executableMemory().write(at, code, size); }
void giveExecutable(void* at, size_t size) { executableMemory().give(at, size); }

// A refused access returns 0. An allowed one leaves the block's range in the check's site,
// which native code tests first.
// The range is one the script may also write when the registry's cache holds it: the cache
// keeps only such blocks, the newest first.
long accessSite(long pointer, long address, long size, long write, CheckSite* site) {
  if (!G__accessrange(pointer, address, size, static_cast<int>(write & 1), &site->base, &site->end)) return 0;
  site->writable = G__blockcache[0].base == site->base && G__blockcache[0].end == site->end;
  site->word = &kHandedRange;
  site->expect = 0;
  return 1;
}

// The caches of native code, after a call it made itself.
void refreshNative(NativeCode* code) { code->refresh(); }

// A block-scope local's storage lives or dies (LIFE): a check site of the code may hold its
// range, and so is emptied when the registry's caches were.
void setBlockLife(NativeCode* code, long base, long live) {
  G__setblocklive(base, live != 0);
  code->refresh();
}

// Pointer arithmetic, as the machine makes it. The range of the live block the pointer lies
// in is kept in the move's site, which native code tests after the blocks in registers (a
// text, which the registers never hold, is moved along many times).
namespace {
long keptMove(long pointer, long address, CheckSite* site) {
  long base = 0, end = 0;
  if (address != LONG_MIN && G__accessrange(pointer, pointer, 0, 0, &base, &end)) site->base = base, site->end = end;
  return address;
}
}  // namespace
long movePointer(long pointer, long n, long size, CheckSite* site) {
  return keptMove(pointer, G__movepointer(pointer, n, size), site);
}
long movePointerBack(long pointer, long n, long size, CheckSite* site) {
  return n == LONG_MIN ? LONG_MIN : keptMove(pointer, G__movepointer(pointer, -n, size), site);
}

// Marks lines a to b as run; once they all are, the native code skips the mark (site) until
// the file's line flags are emptied, a stop is placed or the debugger pauses. Non-zero: the
// debugger stops there (a break point on the lines, stepping), which the machine makes.
long markSite(long fileindex, long a, long b, unsigned char* site) {
  if (stopsAt(static_cast<int>(fileindex), a, b)) return 1;
  markLines(static_cast<int>(fileindex), a, b);
  if (fileindex < 0 || fileindex >= G__MAXFILE) return 0;
  const auto& flags = G__srcfile[fileindex].lineflags;
  for (long l = a; l <= b; ++l)
    if (l < 0 || l >= static_cast<long>(flags.size()) || !(flags[static_cast<size_t>(l)] & 0x01)) return 0;
  *site = 1;
  return 0;
}

namespace {

// The stack effect of an instruction; calls take theirs from effects. INT_MIN: unknown.
int stackEffect(const Insn& in, int callEffect) {
  const int op = in.op;
  if ((op >= LD_C && op <= LD_D) || op == PUSHK || op == PUSHD || op == DUP || op == LDF || op == LDFK || op == TEST ||
      op == LDFA || op == LD_F || op == VAARG)
    return 1;
  if (op == LDF2) return 2;
  if ((op >= STX_C && op <= STX_D) || (op >= STFX_C && op <= STFX_D) || (op >= STA_C && op <= STA_D) ||
      (op >= JNLT && op <= JNNE) || op == MOVE || op == STX_F || op == STFX_F || op == STA_F)
    return -2;
  if ((op >= ST_C && op <= ST_D) || op == IDXADD || op == POP || (op >= ADD && op <= XOR) ||
      (op >= DIVS && op <= UGE) || (op >= DADD && op <= DDIV) || (op >= DLT && op <= DNE) || op == JZ ||
      op == JNZ || (op >= STF_C && op <= STF_D) || op == PADDR || op == PDIFF || op == PIDX || op == PIDXLD_I ||
      op == SWITCH || op == PMOVE || op == LIFE || op == ST_F || op == STBF || op == IDXADDV)
    return -1;
  if (op == CALL || op == LIBCALL) return callEffect;
  if (op == VAFMT) return 1 - static_cast<int>(in.b);
  return 0;
}

}  // namespace

std::vector<int> stackDepths(const std::vector<Insn>& insns, const std::vector<int>& effects,
                             const std::vector<std::vector<std::pair<long, int>>>& switches) {
  const int n = static_cast<int>(insns.size());
  std::vector<int> depth(static_cast<size_t>(n) + 1, -1);
  std::vector<int> work{0};
  depth[0] = 0;
  auto reach = [&](int pc, int d) {
    if (pc < 0 || pc > n || d < 0) return false;
    if (depth[static_cast<size_t>(pc)] == -1) {
      depth[static_cast<size_t>(pc)] = d;
      work.push_back(pc);
    }
    return depth[static_cast<size_t>(pc)] == d;
  };
  while (!work.empty()) {
    const int pc = work.back();
    work.pop_back();
    if (pc == n) continue;
    const Insn& in = insns[static_cast<size_t>(pc)];
    const int after = depth[static_cast<size_t>(pc)] + stackEffect(in, effects[static_cast<size_t>(pc)]);
    bool ok = true;
    switch (in.op) {
      case RET: case RETURNSTMT: case END: case GOTOOUT: break;
      case JMP: ok = reach(static_cast<int>(in.a), after); break;
      case SWITCH:
        for (const auto& c : switches[static_cast<size_t>(in.a)]) ok = reach(c.second, after) && ok;
        break;
      case JZ: case JNZ: case JNLT: case JNLE: case JNGT: case JNGE: case JNEQ: case JNNE:
        ok = reach(static_cast<int>(in.a), after) && reach(pc + 1, after);
        break;
      default: ok = reach(pc + 1, after); break;
    }
    if (!ok) return {};  // the stack does not have one depth there
  }
  return depth;
}

}  // namespace vmcode
