// The registry of every block of storage a script can point into: variables and their
// arrays, string constants, the script's malloc blocks, objects made by new, FILE records,
// the few host objects the C library hands out and the memory compiled code of loaded
// libraries allocates. Each block has a base, a size, a kind and a state (live or freed).
// Every read or write through a pointer value, in the interpreter and in the bytecode
// handlers, asks G__checkaccess (or G__checkaccessfrom when the pointer the address was
// computed from is known) before touching memory: the whole access must lie inside one live
// block. A pointer one past the end of its block is a valid value; only an access through it
// is refused.
//
// Freed blocks stay in a quarantine (their memory is not given back at once) so that an
// access through a dangling pointer is reported as a use after free and the address is not
// reused by a new block meanwhile.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>

enum G__blockkind : unsigned char {
  G__BLOCK_VARIABLE,  // storage of a variable (global, static, local, parameter, temporary)
  G__BLOCK_LITERAL,   // a string constant
  G__BLOCK_HEAP,      // the script's malloc, calloc or realloc
  G__BLOCK_NEW,       // new or new[]
  G__BLOCK_FILE,      // a FILE record (fopen, or the standard streams)
  G__BLOCK_HOST,      // an object of the C library that scripts may read (getenv, localtime...)
  G__BLOCK_COMPILED,  // memory a loaded library's compiled code allocated (malloc, new, strdup...)
};

enum G__accesskind : int { G__READACCESS = 0, G__WRITEACCESS = 1 };

// One block. `count`, `tagnum` and `array` describe what new made (elements, class, new[]).
struct G__memblock {
  long base = 0;
  long size = 0;
  G__blockkind kind = G__BLOCK_VARIABLE;
  bool live = true;
  bool owned = false;  // the memory was allocated by G__allocblock and is released by the registry
  bool array = false;
  bool fromnew = false;  // a G__BLOCK_COMPILED block made by operator new (new[] when `array`)
  int tagnum = -1;
  long count = 0;
};

// ---- Checks (the fast path inline; the slow path reports in French with file and line) --

constexpr long G__POINTERTAGMASK = 0xffffL << 47;
inline long G__untagged(long pointer) { return pointer & ~G__POINTERTAGMASK; }

// The address `index` elements of `size` bytes away from `pointer` (without its tag, see
// G__POINTERTAGMASK: the access is checked against the pointer). An offset or an address
// that does not fit in a word is no address of any block: the result is then one that every
// check refuses (the lowest word), never the wrapped address, which could lie in a block.
inline long G__offsetaddress(long pointer, long index, long size) {
  long offset = 0, address = 0;
  if (__builtin_mul_overflow(index, size, &offset) || __builtin_add_overflow(G__untagged(pointer), offset, &address))
    return LONG_MIN;
  return address;
}

// A pointer that arithmetic moves out of its block (into another block, a gap or no block)
// keeps the block it was made from: its value then carries a tag in bits 47-62 (a script's
// addresses lie below 2^47) naming that block, so that no check finds a block at it. An
// access through it is allowed only inside that block while it lives (p[1] of p = a - 1),
// and is otherwise refused, reported against that block; moving it back into the block
// gives the plain address again. Comparisons and differences of pointers, printing with %p,
// and a pointer turned into an integer use the address without its tag.

// Checks are compiled out when PLEXO_POINTER_CHECKS is 0 (measurement builds only).
#ifndef PLEXO_POINTER_CHECKS
#define PLEXO_POINTER_CHECKS 1
#endif

// The blocks hit last, the newest first: live blocks only; emptied when a block dies
// (freed, retired or dropped) whose range was handed out (to this cache or by
// G__accessrange) since the last emptying.
struct G__blockcacheentry {
  long base;
  long end;
};
constexpr int G__BLOCKCACHESIZE = 4;
extern G__blockcacheentry G__blockcache[G__BLOCKCACHESIZE];
// Counts the times the cache was emptied: a range copied from it holds until it changes.
extern unsigned long G__blockcacheemptied;
// Counts the deaths of blocks (freed, retired, dropped, made smaller in place): a range of a
// live block holds, whoever found it, until this changes.
extern unsigned long G__blockdeaths;

int G__checkaccessslow(long address, long size, int write);
int G__checkaccessfromslow(long pointer, long address, long size, int write);

// 1 when `size` bytes at `address` lie inside one live block; otherwise reports the fault
// ("Erreur: accès hors de l'objet ...", "Erreur: bloc déjà libéré ...") and returns 0.
inline int G__checkaccess(long address, long size, int write) {
#if PLEXO_POINTER_CHECKS
  for (const G__blockcacheentry& e : G__blockcache)
    if (address >= e.base && address <= e.end - size) return 1;
  return G__checkaccessslow(address, size, write);
#else
  (void)address, (void)size, (void)write;
  return 1;
#endif
}

// The same for an access computed from a pointer (p[i], p->member): the access must lie in
// the block the pointer itself points into (or ends at, for a pointer one past the end), so
// that an index running into a neighbouring block is refused too.
inline int G__checkaccessfrom(long pointer, long address, long size, int write) {
#if PLEXO_POINTER_CHECKS
  for (const G__blockcacheentry& e : G__blockcache)
    if (pointer >= e.base && pointer <= e.end && address >= e.base && address <= e.end - size) return 1;
  return G__checkaccessfromslow(pointer, address, size, write);
#else
  (void)pointer, (void)address, (void)size, (void)write;
  return 1;
#endif
}

// The test of G__checkaccessfrom without its report: 1 when the access lies in one live block
// the pointer points into (and that block may be written when `write`), else 0. Compiled code
// asks it first and hands a refused access to the interpreter, which reports it.
int G__accessokslow(long pointer, long address, long size, int write);
// The same test, giving the range of the block allowed ([base, end]) on success (nothing is
// written on failure), which stays allowed for accesses of the same kind until the cache is
// next emptied. It does not look in G__blockcache, which native check sites test themselves.
int G__accessrange(long pointer, long address, long size, int write, long* base, long* end);
inline int G__accessok(long pointer, long address, long size, int write) {
#if PLEXO_POINTER_CHECKS
  for (const G__blockcacheentry& e : G__blockcache)
    if (pointer >= e.base && pointer <= e.end && address >= e.base && address <= e.end - size) return 1;
  return G__accessokslow(pointer, address, size, write);
#else
  (void)pointer, (void)address, (void)size, (void)write;
  return 1;
#endif
}

long G__movepointerslow(long pointer, long index, long size);
// The pointer `index` elements of `size` bytes away from `pointer` (p + n, p - n, p += n,
// p++): the address itself while it stays in the pointer's block (or ends it), or when the
// pointer lies in no block; tagged when it leaves its block (see G__POINTERTAGMASK); the
// lowest word, which every check refuses, when it leaves the address space.
inline long G__movepointer(long pointer, long index, long size) {
#if PLEXO_POINTER_CHECKS
  const long address = G__offsetaddress(pointer, index, size);
  for (const G__blockcacheentry& e : G__blockcache)
    if (pointer >= e.base && pointer <= e.end && address >= e.base && address <= e.end) return address;
  return G__movepointerslow(pointer, index, size);
#else
  return G__offsetaddress(pointer, index, size);
#endif
}

// The region of address space small blocks are cut from, for code that finds their blocks
// itself (native checks): [start, start + size) (size 0: there is none), and per 16-byte
// granule from start a word. Each block takes a slot of whole granules beginning at its
// base; the words of a slot's granules give the distance back to its first granule, the
// block's size, whether it is live and its kind; a granule no slot holds has the word 0.
struct G__smallregion {
  long start;
  unsigned long size;
  const uint32_t* words;
};
namespace G__granule {
constexpr uint32_t kBack = 0x3f;           // bits 0-5: granules back to the slot's first
constexpr int kSizeShift = 6;              // bits 6-16: the block's size in bytes
constexpr uint32_t kSizeMask = 0x7ff;
constexpr uint32_t kLive = 1u << 17;
constexpr int kKindShift = 18;             // bits 18-20: its G__blockkind
constexpr int kHandedShift = 21;           // bits 21-30: (the registry's own use)
constexpr uint32_t kHandedMask = 0x3ff;
constexpr uint32_t kPresent = 1u << 31;
}  // namespace G__granule
// The region, reserved first when it was not yet. It never moves.
G__smallregion G__smallblockregion();

// Length of the text at address, whose terminating zero must lie inside the same live
// block; -1 after a report naming argument `index` of function `name`.
long G__checktext(long address, const char* name, int index);
// The same for a text read up to at most `limit` bytes (strncmp, "%.5s"): the bytes read
// lie in the block; the result is their count, -1 after a report.
long G__checktextn(long address, long limit, const char* name, int index);
// A pointer the library keeps between calls (strtok's place): its value, which holds the
// block it lies in, as a pointer moved out of its block does.
long G__holdpointer(long address);
// Storage outside the registry's blocks where the interpreter keeps a script's values
// between its steps (the compiled machine's stack, the place a library call keeps): its
// words are searched, with the blocks, for the tags pointers still hold before a tag is
// handed out again. It stays such storage for the whole run.
void G__pointerroot(const void* base, long bytes);
// A new argument list on the heap: no argument, every value null and every text empty. Its
// texts are cleared at their first character only, not zeroed whole (most of its size, and
// of a call's cost): nothing reads a text past its end.
std::unique_ptr<struct G__param> G__newparam();
// The address of a pointer kept so, when its block is still live and a text is terminated
// there; -1 after a report naming argument `index` of function `name`.
long G__heldpointer(long held, const char* name, int index);
// The address of a pointer kept so when G__heldpointer would take it before its text is
// checked (its block still live), without a report; -1 otherwise.
long G__heldaddress(long held);
// A stream argument: a standard stream or a FILE the script opened and has not closed;
// 0 after a report.
int G__checkfile(long address, const char* name, int index);
// Bytes from the address to the end of its live block; -1 when it lies in none.
long G__blockroom(long address);
// The same for a block the script may write (not a string constant nor a library object).
long G__writableroom(long address);

// ---- Registry -------------------------------------------------------------------------

// Zero-filled storage of `size` bytes registered as a live block of the kind, followed by
// a gap that belongs to no block (small overruns land in no block); 0 when memory is short.
long G__allocblock(long size, G__blockkind kind);
// The same for a variable of a compiled function's frame, whose block is freed (with
// G__freeblock) as the call ends, the frames' blocks in the reverse order of their making as
// a rule: cut from a ring of its own without a search, and dead in place once freed, its
// slot taken again only after many more such blocks. Not for a variable that dies and lives
// again with its block (G__setblocklive).
long G__allocframeblock(long size);
// Makes an owned block hold `size` bytes (realloc): in place when its memory lets it (a
// block grown out of its memory is moved into memory with room to grow), else moved, the old
// block freed into the quarantine. Its size is exactly `size` either way, the bytes it gains
// zero. Returns the base, 0 when memory is short (old block kept).
long G__reallocblock(long base, long size);
// Frees a block made by G__allocblock or by compiled code (into the quarantine); an address
// the registry does not own is released with the C library's free. 0 does nothing.
void G__freeblock(long base);
// Frees the live block of the kind made by G__allocblock that starts at base, as
// G__freeblock does; 0, with nothing done, when base starts no such block.
int G__freeliveblock(long base, G__blockkind kind);
// Registers storage made elsewhere (standard streams, fopen, host objects). An existing
// entry at the same base is replaced.
void G__addblock(long base, long size, G__blockkind kind);
// Static storage of a loaded compiled library (its loaded segments: data, zero-filled
// data, read-only data), where compiled code keeps globals, statics and constant texts it
// may hand to scripts. An access no block holds is allowed when it lies, with the pointer
// it is made through, inside one such range; a write only inside a writable one. The
// ranges of `owner` (the library's handle) go when it is unloaded.
void G__addlibraryrange(long base, long end, bool writable, const void* owner);
void G__droplibraryranges(const void* owner);
// Memory compiled code of a loaded library allocated (see dictalloc.h): a live block of
// G__BLOCK_COMPILED of exactly `size` bytes, made by malloc and its kin, or by operator new
// (new[] when `array`). The script's free and delete release it through G__freeblock, which
// quarantines it and gives it back later with the matching function.
void G__addcompiledblock(long base, long size, bool fromnew, bool array);
// Compiled code released the memory at base itself: the G__BLOCK_COMPILED block starting
// there (live or quarantined) is forgotten and the registry never releases it. 1 when there
// was one.
int G__forgetcompiledblock(long base);
// Whether base starts a block made by G__allocblock (live or quarantined): the script's
// memory, which only the registry releases.
bool G__ownsblockat(long base);
// Registers an interpreter's own text handed to a script (read-only); returns its address.
long G__hosttext(const char* text);
// Marks a block registered with G__addblock as freed (its memory is released elsewhere).
void G__retireblock(long base);
// Ends (live false) or begins again (live true) the life of a block made by G__allocblock
// without releasing its memory: a block-scope local kept in storage of its own between the
// runs of its block. While it is dead every access through a pointer to it is refused as to
// a variable that no longer exists. base is a block the caller made and has not freed (an
// address that starts no block of the registry's own is left alone); a dead block is made
// live again before G__freeblock releases it.
void G__setblocklive(long base, bool live);
// The block holding the address (live or freed; a freed one only while quarantined), or
// null. What it points to describes the block as it was when asked and may be overwritten by
// later calls of the registry: copy it to keep it.
const G__memblock* G__findblock(long address);
// The live block starting exactly at base, or null (the same lifetime as G__findblock's).
const G__memblock* G__liveblockat(long base);
// Notes what new made in the live block at base (elements, class, new[]): its `count`,
// `tagnum` and `array` from then on.
void G__setobjectinfo(long base, long count, int tagnum, bool array);
// Releases every block of a kind (end of session).
void G__freeblocksof(G__blockkind kind);

// Releases the script's memory in a library call: checks that base is the start of a live
// block of the kind (`what` names the call in messages: "free", "realloc", "fclose",
// "delete"). 1 when it is; 0 after a report.
int G__checkrelease(long base, G__blockkind kind, const char* what);
