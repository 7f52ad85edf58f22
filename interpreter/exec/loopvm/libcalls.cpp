// The library calls the machine makes itself, without the library call's records: malloc,
// calloc and free that can neither fail nor report, and the calls whose checks it makes
// first (texts, copies, bytes, strtok, numbers, getchar, mathematical functions, formatted
// text: sprintf, printf, fprintf, puts, fputs, sscanf), each declined to the library call
// when a check fails, which then reports as interpreted.
#include "exec/loopvm/internal.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <stdio_ext.h>

#include "exec/alloctrack.h"
#include "exec/scanformat.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/signals.h"

namespace loopvm {

// malloc, calloc and free of computed integer or pointer arguments, made without the
// library call's records when the call can neither fail nor report: sizes in range, a
// block to free that malloc made and is live, no security bit and no allocation tracking.
// The call's value, or kHeapDeclined to hand the call to the library.
long heapCall(const LibCall& lc, const Slot* args) {
  if (__builtin_expect((G__securitymask & (0x80 | 0x20 | 0x100000 | 0x400000)) | G__compileonly, 0))
    return kHeapDeclined;
  // Every argument computed (malloc and free take one, calloc two: heap is set only for
  // calls of as many arguments), none a floating value.
  const LibArg* const la = lc.args.data();
  const auto integral = [la](int k) { return la[k].letter != 'd' && la[k].letter != 'f'; };
  constexpr unsigned long kMaxAllocation = 1UL << 47;  // as the library table's checks
  const auto size = [args](int k) { return static_cast<unsigned long>(args[k].i) <= kMaxAllocation; };
  switch (lc.heap) {
    case 'm':
      if (lc.computed != 1 || !integral(0) || !size(0)) return kHeapDeclined;
      return G__allocblock(args[0].i, G__BLOCK_HEAP);
    case 'f': {
      // A tracked allocation, or anything but a live malloc block, is left to the library call.
      const long p = args[0].i;
      if (lc.computed != 1 || !integral(0) || (p && (G__istrackedalloc(p) || !G__freeliveblock(p, G__BLOCK_HEAP))))
        return kHeapDeclined;
      return 0;
    }
    case 'c': {
      long bytes = 0;
      if (lc.computed != 2 || !integral(0) || !integral(1) || !size(0) || !size(1) ||
          __builtin_mul_overflow(args[0].i, args[1].i, &bytes) || bytes > static_cast<long>(kMaxAllocation))
        return kHeapDeclined;
      return G__allocblock(bytes, G__BLOCK_HEAP);
    }
    default:
      return kHeapDeclined;
  }
}

// The range of the live block holding `bytes` bytes from the address (a block that may be
// written when `write`), as a check finds it; false when there is none. A block of the small
// region is read from its granules' words, which hands its range to no cache of the
// registry: its death then empties none. Any other is found by the registry.
bool findRange(long address, long bytes, int write, LibCall::TextSite::Range* r) {
  using namespace G__granule;
  using Range = LibCall::TextSite::Range;
  if (!address) return false;
  static const G__smallregion small = G__smallblockregion();
  if (const unsigned long offset = static_cast<unsigned long>(address - small.start); offset < small.size) {
    const unsigned long g = offset >> 4;
    if (!(small.words[g] & kLive)) return false;
    const unsigned long first = g - (small.words[g] & kBack);
    const uint32_t word = small.words[first];
    const long base = small.start + static_cast<long>(first << 4);
    const long end = base + static_cast<long>(word >> kSizeShift & kSizeMask);
    const auto kind = static_cast<G__blockkind>(word >> kKindShift & 7);
    const bool constant = kind == G__BLOCK_LITERAL || kind == G__BLOCK_HOST;
    if (address > end - bytes || kind == G__BLOCK_FILE || (write && constant)) return false;
    *r = Range{base, end, 0, &small.words[first], word & Range::kKept, 0};
    return true;
  }
  long base = 0, end = 0;
  if (!G__accessrange(address, address, bytes, write, &base, &end)) return false;
  *r = Range{base, end, 0, nullptr, 0, G__blockcacheemptied};
  return true;
}

// The small region as shapeCall found it (none before), which routines read without the
// guard of a static.
G__smallregion textRegion{0, 0, nullptr};

// Whether the text at the address ends in its live block of the small region because the
// block's last byte is a zero (a literal's, a buffer's with room after its text), read from
// the granules' words as findRange reads them; the block's range then takes the address's
// place, as textEndsFurther would put it there. False when that does not show it. A text
// met after others took its place (more words than places) is so found in a few steps.
__attribute__((noinline)) bool regionTextEnds(LibCall::TextSite* site, long address) {
  using namespace G__granule;
  using Range = LibCall::TextSite::Range;
  const G__smallregion& small = textRegion;
  const unsigned long offset = static_cast<unsigned long>(address - small.start);
  if (offset >= small.size) return false;
  const unsigned long g = offset >> 4;
  const uint32_t here = small.words[g];
  if (!(here & kLive)) return false;
  const unsigned long first = g - (here & kBack);
  const uint32_t word = small.words[first];
  const long base = small.start + static_cast<long>(first << 4);
  const long end = base + static_cast<long>(word >> kSizeShift & kSizeMask);
  const auto kind = static_cast<G__blockkind>(word >> kKindShift & 7);
  if (address >= end || kind == G__BLOCK_FILE || *reinterpret_cast<const char*>(end - 1) != 0) return false;
  site->byaddress[LibCall::TextSite::place(address)] = Range{base, end, end - 1, &small.words[first], word & Range::kKept, 0};
  return true;
}

// textEnds when the range in the address's place does not answer at once: the range of the
// place the last such text took, when it holds the address's block (the next word of the
// same line), else the block found as a check finds it, takes the place.
__attribute__((noinline)) bool textEndsFurther(LibCall::TextSite* site, long address) {
  using Site = LibCall::TextSite;
  using Range = Site::Range;
  const auto holds = [address](const Range& r) {
    return static_cast<unsigned long>(address - r.from) < static_cast<unsigned long>(r.end - r.from) && r.live();
  };
  const int place = Site::place(address);
  Range* const r = &site->byaddress[place];
  const Range& before = site->byaddress[site->lastplace];
  site->lastplace = place;
  if (!holds(*r)) {
    // The whole block, so that the other texts of it (the words of one line) meet it too.
    if (holds(before)) *r = before;
    else if (!findRange(address, 1, G__READACCESS, r)) return false;
  }
  if (r->zero >= address && *reinterpret_cast<const char*>(r->zero) == 0) return true;
  // The block's last byte, when it is a zero, ends every text of the block (a literal's, a
  // buffer's with room after its text); else the zero that ends this one.
  const long last = r->end - 1;
  const void* const zero = *reinterpret_cast<const char*>(last) == 0
                               ? reinterpret_cast<const void*>(last)
                               : std::memchr(reinterpret_cast<const void*>(address), 0, static_cast<size_t>(r->end - address));
  if (!zero) return false;
  r->zero = reinterpret_cast<long>(zero);
  return true;
}

// Whether the text at the address ends inside its live block, from the ranges a text
// argument found before: a zero found before at or after the address still ends it while
// its range holds. Mostly the range in the address's place holds it and such a zero.
inline bool textEndsAtOnce(const LibCall::TextSite& site, long address) {
  const LibCall::TextSite::Range& r = site.byaddress[LibCall::TextSite::place(address)];
  return address >= r.from && address <= r.zero && *reinterpret_cast<const char*>(r.zero) == 0 && r.live();
}
// The same, else from the block of the small region ending in a zero, else as a check finds
// the block.
inline bool textEnds(LibCall::TextSite* site, long address) {
  if (__builtin_expect(textEndsAtOnce(*site, address), 1)) return true;
  return regionTextEnds(site, address) || textEndsFurther(site, address);
}

// A direct call's arguments in order: the computed ones as they lie, unless constants come
// among them.
template <bool kConstants>
__attribute__((always_inline)) inline const Slot* directValues(const LibCall& lc, const Slot* args, Slot* gathered) {
  if constexpr (!kConstants) {
    return args;
  } else {
    const LibArg* const arg = lc.args.data();
    for (int k = 0; k < lc.nconstants; ++k) gathered[lc.constantat[k]].i = arg[lc.constantat[k]].value.obj.i;
    for (int k = 0; k < lc.computed; ++k) gathered[lc.computedat[k]] = args[k];
    return gathered;
  }
}

// A direct call of a shape: its first kTexts arguments are texts, the first of them may be
// null (kNullFirst), constants come among its arguments (kConstants). Each text is checked
// with textEnds.
template <int kTexts, bool kConstants, bool kNullFirst>
__attribute__((noinline)) int directCallChecked(LibCall& lc, Slot* args) {
  Slot gathered[3];
  const Slot* const values = directValues<kConstants>(lc, args, gathered);
  for (int k = 0; k < kTexts; ++k) {
    const long address = values[k].i;
    // A null text where the function takes one is not checked.
    if ((address || !(kNullFirst && k == 0)) && !textEnds(&lc.textsites[k], address)) return kCallDeclined;
  }
  args[0] = lc.direct(values);
  return kCallDone;
}

// The same call when each text is found at once in the range its site keeps in its place
// (see textEnds), without a call; else made by directCallChecked.
template <int kTexts, bool kConstants, bool kNullFirst>
int directCall(LibCall& lc, Slot* args) {
  Slot gathered[3];
  const Slot* const values = directValues<kConstants>(lc, args, gathered);
  bool ready = true;
  if constexpr (kTexts >= 1) ready = (kNullFirst && !values[0].i) || textEndsAtOnce(lc.textsites[0], values[0].i);
  if constexpr (kTexts >= 2) ready = ready && textEndsAtOnce(lc.textsites[1], values[1].i);
  if (__builtin_expect(!ready, 0)) return directCallChecked<kTexts, kConstants, kNullFirst>(lc, args);
  args[0] = lc.direct(values);
  return kCallDone;
}

// blockEnd when the range in the address's place does not hold the bytes: the block found
// as a check finds it takes the place.
template <int kAccess>
__attribute__((noinline)) long blockEndFurther(LibCall::TextSite* site, long address, long bytes) {
  LibCall::TextSite::Range r;
  if (!findRange(address, bytes, kAccess, &r)) return 0;
  site->byaddress[LibCall::TextSite::place(address)] = r;
  return r.end;
}

// The end of the live block holding `bytes` bytes from the address that may be read
// (G__READACCESS: a constant block among them) or written (G__WRITEACCESS), 0 when none
// does: mostly the range kept in the address's place while it holds.
template <int kAccess>
inline long blockEnd(LibCall::TextSite* site, long address, long bytes) {
  const LibCall::TextSite::Range& r = site->byaddress[LibCall::TextSite::place(address)];
  if (__builtin_expect(address >= r.from && address <= r.end - bytes && r.live(), 1)) return r.end;
  return blockEndFurther<kAccess>(site, address, bytes);
}
inline long writableEnd(LibCall::TextSite* site, long address, long bytes) {
  return blockEnd<G__WRITEACCESS>(site, address, bytes);
}
inline long readableEnd(LibCall::TextSite* site, long address, long bytes) {
  return blockEnd<G__READACCESS>(site, address, bytes);
}

// strcpy, or strcat (kAppend), made by the machine itself, as the library table checks
// them: the source a text ending inside its live block; the destination (for strcat a text
// ending inside it) in a block that may be written, with room for the source and its zero
// after what it keeps. Declined, with nothing written, when one check fails: the library
// call then reports it. The texts may overlap, as there.
template <bool kConstants, bool kAppend>
int copyCall(LibCall& lc, Slot* args) {
  if (__builtin_expect(G__compileonly, 0)) return kCallDeclined;
  Slot gathered[3];
  const Slot* const values = directValues<kConstants>(lc, args, gathered);
  const long to = values[0].i, from = values[1].i;
  if (!from || !textEnds(&lc.textsites[1], from)) return kCallDeclined;
  const long bytes = static_cast<long>(std::strlen(reinterpret_cast<const char*>(from))) + 1;
  long kept = 0;
  if constexpr (kAppend) {
    const long end = writableEnd(&lc.textsites[0], to, 1);
    const void* const zero = end ? std::memchr(reinterpret_cast<const void*>(to), 0, static_cast<size_t>(end - to)) : nullptr;
    if (!zero) return kCallDeclined;
    kept = static_cast<const char*>(zero) - reinterpret_cast<const char*>(to);
    if (end - to < kept + bytes) return kCallDeclined;
  } else if (!writableEnd(&lc.textsites[0], to, bytes)) {
    return kCallDeclined;
  }
  std::memmove(reinterpret_cast<void*>(to + kept), reinterpret_cast<const void*>(from), static_cast<size_t>(bytes));
  args[0].i = lc.valueused ? to : 0;
  return kCallDone;
}

// Whether a call is strcpy or strcat of two pointers the library table takes for texts
// (char* or void*), which the machine makes with copyCall.
bool copiesText(const LibCall& lc) {
  if ((lc.name != "strcpy" && lc.name != "strcat") || lc.args.size() != 2) return false;
  return std::all_of(lc.args.begin(), lc.args.end(), [](const LibArg& la) {
    const int letter = la.constant ? la.value.type : la.letter;
    return letter == 'C' || letter == 'Y';
  });
}

// strncpy made by the machine itself, as the library table checks it: the destination in a
// block that may be written, with room for all the count's bytes; the source a text ending
// inside its live block (the count then reads no further). Declined, with nothing written,
// when one check fails, or for a count of none or past any block: the library call then
// makes it.
template <bool kConstants>
int boundedCopyCall(LibCall& lc, Slot* args) {
  if (__builtin_expect(G__compileonly, 0)) return kCallDeclined;
  Slot gathered[3];
  const Slot* const values = directValues<kConstants>(lc, args, gathered);
  const long to = values[0].i, from = values[1].i, count = values[2].i;
  if (!to || !from || count <= 0 || count > (1L << 40)) return kCallDeclined;
  if (!writableEnd(&lc.textsites[0], to, count) || !textEnds(&lc.textsites[1], from)) return kCallDeclined;
  std::strncpy(reinterpret_cast<char*>(to), reinterpret_cast<const char*>(from), static_cast<size_t>(count));
  args[0].i = lc.valueused ? to : 0;
  return kCallDone;
}

// Whether a call is strncpy of two char* and an integer count, which the machine makes
// with boundedCopyCall.
bool copiesBounded(const LibCall& lc) {
  if (lc.name != "strncpy" || lc.args.size() != 3) return false;
  for (size_t a = 0; a < 2; ++a) {
    const LibArg& la = lc.args[a];
    if ((la.constant ? la.value.type : la.letter) != 'C' || la.reftype) return false;
  }
  return !lc.args[2].constant && std::strchr("cbsrihlk", lc.args[2].letter);
}

// The largest count of bytes the machine copies or fills itself: any larger one lies past
// every block, and the library call reports it.
constexpr long kLargestCount = 1L << 40;

// memcpy or memmove (kFill false), or memset (kFill true), made by the machine itself, as
// the library table checks them: the destination not null, in a live block that may be
// written, with room for the count's bytes; for a copy the source not null either, its
// bytes in a live block the script may read. Ranges that overlap are copied as through a
// temporary, memcpy's as memmove's, as there. Declined, with nothing written, when one check
// fails, or for a count of none or past any block: the library call then makes it.
template <bool kConstants, bool kFill>
int bytesCall(LibCall& lc, Slot* args) {
  if (__builtin_expect(G__compileonly, 0)) return kCallDeclined;
  Slot gathered[3];
  const Slot* const values = directValues<kConstants>(lc, args, gathered);
  const long to = values[0].i, from = values[1].i, count = values[2].i;
  if (!to || count <= 0 || count > kLargestCount || !writableEnd(&lc.textsites[0], to, count)) return kCallDeclined;
  if constexpr (kFill) {
    std::memset(reinterpret_cast<void*>(to), static_cast<int>(from), static_cast<size_t>(count));
  } else {
    if (!from || !readableEnd(&lc.textsites[1], from, count)) return kCallDeclined;
    std::memmove(reinterpret_cast<void*>(to), reinterpret_cast<const void*>(from), static_cast<size_t>(count));
  }
  args[0].i = lc.valueused ? to : 0;
  return kCallDone;
}

// Whether a call is memcpy, memmove or memset of addresses (or integers the library table
// takes for addresses), a value and a count of integer types, which the machine makes with
// bytesCall.
bool movesBytes(const LibCall& lc) {
  if ((lc.name != "memcpy" && lc.name != "memmove" && lc.name != "memset") || lc.args.size() != 3) return false;
  const bool fill = lc.name == "memset";
  for (size_t a = 0; a < 3; ++a) {
    const LibArg& la = lc.args[a];
    const int letter = la.constant ? la.value.type : la.letter;
    const bool address = a == 0 || (a == 1 && !fill);
    if (!(std::strchr("cbsrihlk", letter) || (address && std::isupper(letter) && letter != 'E'))) return false;
  }
  return true;
}

// getchar made by the machine itself, as the library table makes it: the output stream
// flushed first (a prompt shows before the input is read; a stream holding nothing to write
// has nothing to flush), then a character of the input stream. Declined when a signal of
// the script waits, before the character is read or once it was (the character then put
// back): the library call makes it and runs the handler at once, as interpreted.
int getcharCall(LibCall& lc, Slot* args) {
  if (__builtin_expect(G__compileonly || G__scriptsignalpending, 0)) return kCallDeclined;
  if (G__outstream && __fpending(G__outstream)) std::fflush(G__outstream);
  FILE* const in = G__instream ? G__instream : stdin;
  const int c = std::fgetc(in);
  if (__builtin_expect(G__scriptsignalpending, 0)) {
    if (c != EOF) std::ungetc(c, in);
    return kCallDeclined;
  }
  args[0].i = lc.valueused ? c : 0;
  return kCallDone;
}

// strtok made by the machine itself, as the library table checks it: the separators a text
// ending inside its live block; the text, when not null, the same; else the place kept from
// the last call, while its block lives and a text ends there (no place: null, as there).
// Declined, with nothing changed, when one check fails: the library call then reports it.
template <bool kConstants>
int strtokCall(LibCall& lc, Slot* args) {
  if (__builtin_expect(G__compileonly, 0)) return kCallDeclined;
  Slot gathered[3];
  const Slot* const values = directValues<kConstants>(lc, args, gathered);
  long s = values[0].i, from = 0;
  const long delims = values[1].i;
  if (!delims || !textEnds(&lc.textsites[1], delims)) return kCallDeclined;
  if (!s) {
    from = G__strtokplace();
    if (!from) {
      args[0].i = 0;
      return kCallDone;
    }
    if ((s = G__heldaddress(from)) < 0) return kCallDeclined;
  }
  if (!textEnds(&lc.textsites[0], s)) return kCallDeclined;
  char* const token = G__strtoksplit(reinterpret_cast<char*>(s), reinterpret_cast<const char*>(delims), from);
  args[0].i = lc.valueused ? reinterpret_cast<long>(token) : 0;
  return kCallDone;
}

// Whether a call is strtok of a text (char*, or a null int) and separators (char*), which
// the machine makes with strtokCall.
bool splitsText(const LibCall& lc) {
  if (lc.name != "strtok" || lc.args.size() != 2) return false;
  const auto letter = [&lc](size_t a) { return lc.args[a].constant ? lc.args[a].value.type : lc.args[a].letter; };
  return (letter(0) == 'C' || letter(0) == 'i') && letter(1) == 'C' && !lc.args[0].reftype && !lc.args[1].reftype;
}

// strtol, strtoul or strtod made by the machine itself: only with a null end pointer and a
// base from 0 to 36, its text ending inside its live block, as the library table checks
// them; declined otherwise, with nothing changed.
template <bool kConstants>
int numberCall(LibCall& lc, Slot* args) {
  Slot gathered[3];
  const Slot* const values = directValues<kConstants>(lc, args, gathered);
  if (values[1].i || (lc.args.size() == 3 && static_cast<unsigned long>(values[2].i) > 36)) return kCallDeclined;
  if (!textEnds(&lc.textsites[0], values[0].i)) return kCallDeclined;
  args[0] = lc.direct(values);
  return kCallDone;
}

// A mathematical call: its arguments converted to double as the library table does.
int mathCall(LibCall& lc, Slot* args) {
  double x[2] = {0, 0};
  for (int a = 0; a < lc.computed && a < 2; ++a)
    x[a] = G__isfloatingletter(lc.args[static_cast<size_t>(a)].letter) ? args[a].d : static_cast<double>(args[a].i);
  args[0].d = lc.math.one ? lc.math.one(x[0]) : lc.math.two(x[0], x[1]);
  return kCallDone;
}

// ---- Formatted text: sprintf, printf, fprintf, puts, fputs and sscanf -------------------

// The plan of a formatted call whose format is a literal: its pieces, read once, and the
// checks the library table makes of each argument, made again on every call. Anything the
// plan does not take (a '*' width, %n, %p, a conversion given an argument of another type,
// an argument missing or left over, a computed format) leaves the call to the library,
// which reports as interpreted.
struct FormatPlan {
  struct Piece {
    char conv = 0;       // 0: plain text; else the conversion letter
    bool wide = false;   // an integer conversion of a long
    // A width and no flag but '-' (and '0' for a number), no precision but a text's: padded
    // here rather than by the host's printf.
    bool padded = false;
    unsigned char flags = 0;  // kLeft, kZeros
    bool spill = false;  // sscanf's %s without width: read into a buffer of the block's room
    int arg = 0;         // the argument it takes
    int width = -1, precision = -1;
    int bytes = 0;       // sscanf: the bytes it stores
    int site = -1;       // the text site of its argument
    std::string text;    // plain text, or the host format of the conversion (sscanf: the host
                         // format up to the next spilled %s)
  };
  char function = 0;  // 's' sprintf, 'p' printf, 'f' fprintf, 'u' puts, 'F' fputs, 'c' sscanf
  std::vector<Piece> pieces;
  std::string head;  // sscanf: the host format before the first spilled %s
  std::string whole; // sscanf without a spilled %s: the whole host format
  // sscanf with spilled texts: the host format of the last call, and the rooms it was
  // written with.
  std::string lasthost;
  long lastrooms[10] = {};
  std::vector<LibCall::TextSite> sites;
};

namespace {

constexpr int kFormatLimit = 1024;  // the formatter's buffers, as the library table's
constexpr unsigned char kLeft = 1, kZeros = 2;  // a conversion's flags '-' and '0'
constexpr size_t kMostArgs = 24;  // arguments of a formatted call the machine takes at most
constexpr size_t kOutRoom = 4096;   // the text the machine formats itself at most
constexpr size_t kSpillRoom = 4096; // sscanf: the room of its texts at most

int letterOf(const LibArg& la) { return la.constant ? la.value.type : la.letter; }
bool integerLetter(int letter) { return letter && std::strchr("cbsrihlkg", letter); }

// The arguments' values in order, constants among them.
void gatherAll(const LibCall& lc, const Slot* args, Slot* values) {
  const size_t n = lc.args.size();
  for (size_t a = 0, k = 0; a < n; ++a) {
    const LibArg& la = lc.args[a];
    if (la.constant) values[a].i = la.value.obj.i;
    else values[a] = args[k++];
  }
}

// Whether the address is the stream of an open file, as the library table checks it.
bool openStream(long address) {
  if (address == reinterpret_cast<long>(G__outstream) || address == reinterpret_cast<long>(G__errstream) ||
      address == reinterpret_cast<long>(G__instream) || address == reinterpret_cast<long>(stdout) ||
      address == reinterpret_cast<long>(stderr) || address == reinterpret_cast<long>(stdin))
    return address != 0;
  const G__memblock* b = G__liveblockat(address);
  return b && b->kind == G__BLOCK_FILE;
}

// Text written to a stream as the printf family of the library table writes it. The
// empty G__fprintf the table makes first keeps the console rule, which G__consolewrite
// keeps as well: it writes nothing and is left out.
void writeText(FILE* stream, const char* text, size_t size) { G__consolewrite(stream, text, size); }

// The text (digits) at `from`, `length` bytes, written at `at` padded to the width as
// printf pads: spaces after it for '-' (left), zeros after a sign for '0', else spaces
// before it. The bytes written, or -1 when the room is short.
int padText(char* at, size_t room, const char* from, size_t length, int width, bool left, bool zeros) {
  const size_t total = width > 0 && static_cast<size_t>(width) > length ? static_cast<size_t>(width) : length;
  if (total >= room) return -1;
  const size_t fill = total - length;
  if (left) {
    std::memcpy(at, from, length);
    std::memset(at + length, ' ', fill);
  } else if (zeros) {
    const size_t sign = length && *from == '-' ? 1 : 0;
    if (sign) *at = '-';
    std::memset(at + sign, '0', fill);
    std::memcpy(at + sign + fill, from + sign, length - sign);
  } else {
    std::memset(at, ' ', fill);
    std::memcpy(at + fill, from, length);
  }
  return static_cast<int>(total);
}

// A number's digits in the base, as printf writes them (capitals for 'X').
size_t digitsOf(char* digits, unsigned long value, char conv) {
  const int base = conv == 'o' ? 8 : conv == 'x' || conv == 'X' ? 16 : 10;
  char* const end = std::to_chars(digits, digits + 24, value, base).ptr;
  if (conv == 'X')
    for (char* d = digits; d < end; ++d)
      if (*d >= 'a') *d = static_cast<char>(*d - 'a' + 'A');
  return static_cast<size_t>(end - digits);
}

// The text of a print call's format into out, as the library table formats it: its length,
// or -1 when a check fails or the text would not fit (the call is then declined).
long formatText(FormatPlan& plan, const Slot* values, char* out) {
  size_t n = 0;
  for (const FormatPlan::Piece& p : plan.pieces) {
    char* const at = out + n;
    const size_t room = kOutRoom - n;
    const char* const host = p.text.c_str();
    const Slot v = values[p.arg];
    int w = 0;
    switch (p.conv) {
      case 0:
        if (p.text.size() >= room) return -1;
        std::memcpy(at, p.text.data(), p.text.size());
        w = static_cast<int>(p.text.size());
        break;
      case 'd':
      case 'i': {
        const long value = p.wide ? v.i : static_cast<int>(v.i);
        if (p.padded && p.width < 0 && room > 24) {
          w = static_cast<int>(std::to_chars(at, at + room, value).ptr - at);
        } else if (p.padded) {
          char digits[24];
          const size_t length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
          w = padText(at, room, digits, length, p.width, p.flags & kLeft, p.flags & kZeros);
        } else {
          w = p.wide ? std::snprintf(at, room, host, value) : std::snprintf(at, room, host, static_cast<int>(value));
        }
        break;
      }
      case 'o':
      case 'u':
      case 'x':
      case 'X': {
        const unsigned long value = p.wide ? static_cast<unsigned long>(v.i) : static_cast<unsigned int>(v.i);
        if (p.padded) {
          char digits[24];
          w = padText(at, room, digits, digitsOf(digits, value, p.conv), p.width, p.flags & kLeft, p.flags & kZeros);
        } else {
          w = p.wide ? std::snprintf(at, room, host, value) : std::snprintf(at, room, host, static_cast<unsigned int>(value));
        }
        break;
      }
      case 'c':
        if (p.padded) {
          const char c = static_cast<char>(v.i);
          w = padText(at, room, &c, 1, p.width, p.flags & kLeft, false);
        } else {
          w = std::snprintf(at, room, host, static_cast<int>(v.i));
        }
        break;
      case 's': {
        const char* const s = reinterpret_cast<const char*>(v.i);
        if (!s) break;  // a null text prints nothing
        if (!textEnds(&plan.sites[static_cast<size_t>(p.site)], v.i)) return -1;
        const size_t length = p.precision >= 0 ? strnlen(s, static_cast<size_t>(p.precision)) : std::strlen(s);
        if (n + length + static_cast<size_t>(p.width > 0 ? p.width : 0) > static_cast<size_t>(kFormatLimit - 1)) return -1;
        if (p.padded && p.width < 0 && length < room) {
          std::memcpy(at, s, length);
          w = static_cast<int>(length);
        } else {
          w = p.padded ? padText(at, room, s, length, p.width, p.flags & kLeft, false) : std::snprintf(at, room, host, s);
        }
        break;
      }
      default:  // e E f F g G
        w = std::snprintf(at, room, host, v.d);
        break;
    }
    if (w < 0 || static_cast<size_t>(w) >= room) return -1;
    n += static_cast<size_t>(w);
  }
  out[n] = 0;
  return static_cast<long>(n);
}

// sprintf, printf and fprintf (kFunction 's', 'p', 'f'), puts and fputs ('u', 'F') made by
// the machine itself, as the library table checks and makes them: the destination of
// sprintf a block that may be written with room for the text and its zero (written only
// once the whole text is formatted), a stream an open file, each text ending inside its
// live block. Declined, with nothing written, when one check fails.
template <char kFunction>
int printCall(LibCall& lc, Slot* args) {
  if (__builtin_expect(G__compileonly, 0)) return kCallDeclined;
  FormatPlan& plan = *lc.format;
  Slot values[kMostArgs];
  gatherAll(lc, args, values);
  char out[kOutRoom + 1];
  long result = 0;
  if constexpr (kFunction == 'u' || kFunction == 'F') {
    const long s = values[0].i;
    if (!s || !textEnds(&plan.sites[0], s)) return kCallDeclined;
    if constexpr (kFunction == 'F') {
      const long stream = values[1].i;
      if (!openStream(stream)) return kCallDeclined;
      result = G__consolefputs(reinterpret_cast<const char*>(s), reinterpret_cast<FILE*>(stream));
    } else {
      const size_t length = std::strlen(reinterpret_cast<const char*>(s));
      if (length >= kOutRoom) return kCallDeclined;
      std::memcpy(out, reinterpret_cast<const char*>(s), length);
      out[length] = '\n';
      writeText(G__outstream, out, length + 1);
    }
  } else {
    FILE* stream = G__outstream;
    if constexpr (kFunction == 'f') {
      if (!openStream(values[0].i)) return kCallDeclined;
      stream = reinterpret_cast<FILE*>(values[0].i);
    }
    if constexpr (kFunction == 's') {
      if (!values[0].i) return kCallDeclined;
    }
    result = formatText(plan, values, out);
    if (result < 0) return kCallDeclined;
    if constexpr (kFunction == 's') {
      const long to = values[0].i;
      if (!writableEnd(&plan.sites[0], to, result + 1)) return kCallDeclined;
      std::memcpy(reinterpret_cast<char*>(to), out, static_cast<size_t>(result) + 1);
    } else {
      writeText(stream, out, static_cast<size_t>(result));
    }
  }
  args[0].i = lc.valueused ? result : 0;
  return kCallDone;
}

// sscanf made by the machine itself, as the library table checks and makes it: the text
// and each destination as there (a pointer of the conversion's type, not null, in a block
// that may be written with room for what the conversion stores; a %s without width reads
// into a buffer of its block's room, a word too long for it declined). What is read goes
// to buffers of the machine first, and to the destinations only once every check passed,
// in the order the library's call stores them; a destination overlapping the text
// declines the call. Declined, with nothing written, when one check fails.
int scanTextCall(LibCall& lc, Slot* args) {
  if (__builtin_expect(G__compileonly, 0)) return kCallDeclined;
  FormatPlan& plan = *lc.format;
  Slot values[kMostArgs];
  gatherAll(lc, args, values);
  const long text = values[0].i;
  if (!text || !textEnds(&plan.sites[0], text)) return kCallDeclined;
  const long textend = text + static_cast<long>(std::strlen(reinterpret_cast<const char*>(text)));
  alignas(16) unsigned char numbers[10][16];
  char spill[kSpillRoom];
  size_t used = 0;
  void* t[10] = {};
  long rooms[10] = {};
  bool roomschanged = false;
  const size_t count = plan.pieces.size();
  for (size_t k = 0; k < count; ++k) {
    const FormatPlan::Piece& p = plan.pieces[k];
    const long address = values[p.arg].i;
    if (!address) return kCallDeclined;
    LibCall::TextSite* const site = &plan.sites[static_cast<size_t>(p.site)];
    long bytes = p.bytes;
    if (p.spill) {
      const long end = writableEnd(site, address, 1);
      const long room = end - address;
      if (!end || room < 2 || used + static_cast<size_t>(room) + 1 > kSpillRoom) return kCallDeclined;
      rooms[k] = room;
      roomschanged = roomschanged || room != plan.lastrooms[k];
      t[k] = spill + used;
      used += static_cast<size_t>(room) + 1;
      bytes = room;
    } else {
      if (!writableEnd(site, address, bytes)) return kCallDeclined;
      t[k] = numbers[k];
    }
    if (address <= textend && address + bytes > text) return kCallDeclined;
  }
  // The host format: the plan's whole, else written with the rooms of the spilled texts
  // (kept for the next call while they stay the same).
  if (plan.whole.empty() && (roomschanged || plan.lasthost.empty())) {
    plan.lasthost = plan.head;
    for (size_t k = 0; k < count; ++k) {
      const FormatPlan::Piece& p = plan.pieces[k];
      if (p.spill) plan.lasthost += "%" + std::to_string(rooms[k]) + "s";
      plan.lasthost += p.text;
      plan.lastrooms[k] = rooms[k];
    }
  }
  const char* const host = plan.whole.empty() ? plan.lasthost.c_str() : plan.whole.c_str();
  const int n = std::sscanf(reinterpret_cast<const char*>(text), host, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7],
                            t[8], t[9]);
  // The conversions store in order: the first n did. A spilled word as long as its block
  // has no room for its zero: the library call reports it.
  const size_t stored = n > 0 ? std::min(static_cast<size_t>(n), count) : 0;
  for (size_t k = 0; k < stored; ++k)
    if (plan.pieces[k].spill && static_cast<long>(std::strlen(static_cast<const char*>(t[k]))) >= rooms[k])
      return kCallDeclined;
  // The library's call stores the numbers as it reads them, the spilled texts after.
  for (size_t k = 0; k < stored; ++k) {
    const FormatPlan::Piece& p = plan.pieces[k];
    if (p.spill) continue;
    const size_t bytes = p.conv == 's' ? std::strlen(static_cast<const char*>(t[k])) + 1 : static_cast<size_t>(p.bytes);
    std::memcpy(reinterpret_cast<void*>(values[p.arg].i), t[k], bytes);
  }
  for (size_t k = 0; k < stored; ++k)
    if (plan.pieces[k].spill)
      std::memcpy(reinterpret_cast<void*>(values[plan.pieces[k].arg].i), t[k],
                  std::strlen(static_cast<const char*>(t[k])) + 1);
  args[0].i = lc.valueused ? n : 0;
  return kCallDone;
}

// The text of a literal argument, or null when it is not one.
const char* literalText(const LibArg& la) {
  if (!la.constant || la.value.type != 'C' || la.value.obj.reftype.reftype) return nullptr;
  const G__memblock* b = G__findblock(la.value.obj.i);
  if (!b || !b->live || b->kind != G__BLOCK_LITERAL || b->base != la.value.obj.i) return nullptr;
  const char* const text = reinterpret_cast<const char*>(la.value.obj.i);
  if (!std::memchr(text, 0, static_cast<size_t>(b->size))) return nullptr;
  return text;
}

// A text argument the machine checks: char* (or a literal), a pointer of one level.
bool textArgument(const LibArg& la) { return letterOf(la) == 'C' && !la.reftype && (!la.constant || !la.value.obj.reftype.reftype); }

// The pieces of a print format, from the argument after it; false when the plan does not
// take it (the library call then makes it as interpreted).
bool printPieces(const LibCall& lc, const char* format, size_t first, FormatPlan* plan) {
  if (std::strlen(format) >= static_cast<size_t>(kFormatLimit)) return false;
  size_t next = first;
  std::string text;
  const auto flush = [&] {
    if (text.empty()) return;
    FormatPlan::Piece piece;
    piece.text = text;
    plan->pieces.push_back(piece);
    text.clear();
  };
  for (const char* p = format; *p;) {
    if (*p != '%') {
      text.push_back(*p++);
      continue;
    }
    ++p;
    if (*p == '%') {
      text.push_back('%');
      ++p;
      continue;
    }
    const char* const flagstart = p;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    const std::string flags(flagstart, p);
    long width = -1, precision = -1;
    if (*p == '*') return false;
    if (*p >= '1' && *p <= '9')
      for (width = 0; *p >= '0' && *p <= '9'; ++p)
        if ((width = width * 10 + (*p - '0')) > kFormatLimit) return false;
    if (*p == '.') {
      ++p;
      if (*p == '*') return false;
      for (precision = 0; *p >= '0' && *p <= '9'; ++p)
        if ((precision = precision * 10 + (*p - '0')) > kFormatLimit) return false;
    }
    const char* const lengthstart = p;
    while (*p && std::strchr("hlLqjzt", *p)) ++p;
    const std::string length(lengthstart, p);
    const char conv = *p++;
    if (!conv || !std::strchr("diouxXceEfFgGs", conv) || next >= lc.args.size()) return false;
    const LibArg& la = lc.args[next];
    const int letter = letterOf(la);
    FormatPlan::Piece piece;
    piece.conv = conv;
    piece.arg = static_cast<int>(next++);
    piece.width = static_cast<int>(width);
    piece.precision = static_cast<int>(precision);
    for (const char f : flags) piece.flags |= f == '-' ? kLeft : f == '0' ? kZeros : 0x80;
    // A number with a precision, or any flag but '-' and '0' ('+', ' ', '#'), and a text or
    // a character with any flag but '-', are written by the host's printf.
    const bool text = conv == 's' || conv == 'c';
    piece.padded = !(piece.flags & 0x80) && (text ? !(piece.flags & kZeros) && (conv == 's' || precision < 0)
                                                  : precision < 0 && std::strchr("diouxX", conv));
    if (std::strchr("diouxX", conv)) {
      if (!length.empty() && length != "l" && length != "ll") return false;
      if (!integerLetter(letter)) return false;
      piece.wide = !length.empty();
    } else if (conv == 'c') {
      if (!length.empty() || !integerLetter(letter)) return false;
    } else if (conv == 's') {
      if (!length.empty() || (letter != 'C' && letter != 'B') || la.reftype || (la.constant && la.value.obj.reftype.reftype))
        return false;
      piece.site = static_cast<int>(plan->sites.size());
      plan->sites.emplace_back();
    } else {
      if ((!length.empty() && length != "l") || (letter != 'd' && letter != 'f')) return false;
    }
    piece.text = "%" + flags;
    if (width != -1) piece.text += std::to_string(width);
    if (precision >= 0) piece.text += "." + std::to_string(precision);
    if (piece.wide) piece.text += "l";
    piece.text += conv;
    flush();
    plan->pieces.push_back(piece);
  }
  flush();
  return next == lc.args.size();
}

// The conversions of a sscanf format, from the argument after it, each checked against
// its destination as the library table checks it; false when the plan does not take it.
bool scanPieces(const LibCall& lc, const char* format, FormatPlan* plan) {
  if (std::strlen(format) >= static_cast<size_t>(kFormatLimit)) return false;
  const size_t first = 2;
  if (lc.args.size() < first + 1 || lc.args.size() > first + 10) return false;
  size_t next = first;
  std::string* host = &plan->head;
  for (const char* p = format; *p;) {
    const ScanPiece scan = readScanPiece(p, kFormatLimit);
    p = scan.end;
    if (scan.kind == ScanPieceKind::kText || scan.kind == ScanPieceKind::kPercent) {
      host->append(scan.start, scan.end);
      continue;
    }
    const char conv = scan.conv;
    if (scan.kind != ScanPieceKind::kConversion || scan.width >= kFormatLimit || conv == '[' || conv == 'n')
      return false;
    const std::string_view length = scan.length;
    const long width = scan.width;
    if (scan.suppress) {
      // Skipped as written, without its length.
      if (!std::strchr("diouxXeEfFgGaAcs", conv)) return false;
      host->append(scan.start, scan.length.data());
      host->push_back(conv);
      continue;
    }
    if (next >= lc.args.size()) return false;
    const LibArg& la = lc.args[next];
    const int letter = letterOf(la);
    if (!std::isupper(letter) || la.reftype || (la.constant && la.value.obj.reftype.reftype)) return false;
    FormatPlan::Piece piece;
    piece.conv = conv;
    piece.arg = static_cast<int>(next++);
    piece.site = static_cast<int>(plan->sites.size());
    plan->sites.emplace_back();
    std::string hostlength;
    if (std::strchr("diouxX", conv)) {
      const bool wide = length == "l" || length == "ll" || length == "q" || length == "j" || length == "z" ||
                        length == "t" || length == "L";
      if (wide && (letter == 'L' || letter == 'K')) hostlength = "l", piece.bytes = 8;
      else if (length.empty() && (letter == 'I' || letter == 'H')) piece.bytes = 4;
      else if (length == "h" && (letter == 'S' || letter == 'R')) hostlength = "h", piece.bytes = 2;
      else if (length == "hh" && (letter == 'C' || letter == 'B')) hostlength = "hh", piece.bytes = 1;
      else return false;
    } else if (std::strchr("eEfFgG", conv)) {
      if (length.empty() && letter == 'F') piece.bytes = 4;
      else if (length == "l" && letter == 'D') hostlength = "l", piece.bytes = 8;
      else return false;
    } else if (conv == 'c') {
      // One character only: a wider %c may store part of its count.
      if ((letter != 'C' && letter != 'B') || !length.empty() || width > 1) return false;
      piece.bytes = 1;
    } else if (conv == 's') {
      if ((letter != 'C' && letter != 'B') || !length.empty() || width == 0) return false;
      if (width < 0) {
        piece.spill = true;
      } else {
        if (width + 1 > 16) return false;
        piece.bytes = static_cast<int>(width) + 1;
      }
    } else {
      return false;
    }
    if (piece.spill) {
      // The spilled conversion is written at each call, with its block's room.
      plan->pieces.push_back(piece);
      host = &plan->pieces.back().text;
      continue;
    }
    host->push_back('%');
    if (width >= 0) host->append(std::to_string(width));
    host->append(hostlength);
    host->push_back(conv);
    plan->pieces.push_back(piece);
    host = &plan->pieces.back().text;
  }
  if (std::none_of(plan->pieces.begin(), plan->pieces.end(), [](const FormatPlan::Piece& p) { return p.spill; })) {
    plan->whole = plan->head;
    for (const FormatPlan::Piece& p : plan->pieces) plan->whole += p.text;
  }
  return next == lc.args.size();
}

}  // namespace

// The plan of a formatted call the machine makes itself: sprintf, printf, fprintf and
// sscanf with a literal format; puts and fputs. False when the call is not one it takes.
bool shapeFormat(LibCall* lc) {
  static const std::pair<const char*, char> functions[] = {
      {"sprintf", 's'}, {"printf", 'p'}, {"fprintf", 'f'}, {"puts", 'u'}, {"fputs", 'F'}, {"sscanf", 'c'}};
  char function = 0;
  for (const auto& f : functions)
    if (lc->name == f.first) function = f.second;
  const std::vector<LibArg>& args = lc->args;
  if (!function || args.size() > kMostArgs) return false;
  auto plan = std::make_shared<FormatPlan>();
  plan->function = function;
  bool fits = false;
  switch (function) {
    case 'u':
      fits = args.size() == 1 && textArgument(args[0]);
      plan->sites.resize(1);
      break;
    case 'F':
      fits = args.size() == 2 && textArgument(args[0]) && !args[1].constant && args[1].letter == 'E';
      plan->sites.resize(1);
      break;
    case 'p':
      if (const char* format = args.empty() ? nullptr : literalText(args[0])) fits = printPieces(*lc, format, 1, plan.get());
      break;
    case 'f':
    case 's':
    case 'c': {
      const char* const format = args.size() < 2 ? nullptr : literalText(args[1]);
      if (!format) break;
      if (function == 'f' && (args[0].constant || args[0].letter != 'E')) break;
      if (function != 'f' && !textArgument(args[0])) break;
      // The destination or the text to read takes the first site.
      plan->sites.resize(1);
      fits = function == 'c' ? scanPieces(*lc, format, plan.get()) : printPieces(*lc, format, 2, plan.get());
      break;
    }
    default:
      break;
  }
  if (!fits) return false;
  lc->format = std::move(plan);
  using Routine = int (*)(LibCall&, Slot*);
  static const std::pair<char, Routine> routines[] = {{'s', &printCall<'s'>}, {'p', &printCall<'p'>},
                                                      {'f', &printCall<'f'>}, {'u', &printCall<'u'>},
                                                      {'F', &printCall<'F'>}, {'c', &scanTextCall}};
  for (const auto& r : routines)
    if (r.first == function) lc->routine = r.second;
  lc->direct = nullptr;
  return true;
}

void shapeCall(LibCall* lc) {
  lc->routine = nullptr;
  if (!textRegion.words) textRegion = G__smallblockregion();
  if (shapeFormat(lc)) return;
  if (lc->mathematical()) {
    lc->routine = &mathCall;
    return;
  }
  constexpr size_t kArgs = sizeof lc->computedat / sizeof lc->computedat[0];
  constexpr size_t kTexts = sizeof lc->textsites / sizeof lc->textsites[0];
  // Its texts must be its first arguments, of which only the first may be null.
  bool fits = lc->direct && lc->args.size() <= kArgs && lc->texts.size() <= kTexts && lc->nulltext <= 0;
  for (size_t k = 0; fits && k < lc->texts.size(); ++k) fits = lc->texts[k] == static_cast<int>(k);
  const bool copies = copiesText(*lc), splits = splitsText(*lc), bounded = copiesBounded(*lc), bytes = movesBytes(*lc);
  // strtol, strtoul, strtod: their end pointer and base need checks of their own.
  const bool numbers = fits && (lc->name == "strtol" || lc->name == "strtoul" || lc->name == "strtod");
  if (!fits) lc->direct = nullptr;
  if (lc->name == "getchar" && lc->args.empty()) {
    lc->direct = nullptr;
    lc->routine = &getcharCall;
    return;
  }
  if (!fits && !copies && !splits && !bounded && !bytes) return;
  lc->nconstants = 0;
  for (size_t a = 0, k = 0; a < lc->args.size(); ++a) {
    if (lc->args[a].constant) lc->constantat[lc->nconstants++] = static_cast<signed char>(a);
    else lc->computedat[k++] = static_cast<signed char>(a);
  }
  const bool constants = lc->nconstants > 0;
  if (numbers) {
    lc->routine = constants ? &numberCall<true> : &numberCall<false>;
    return;
  }
  if (bytes) {
    const bool fill = lc->name == "memset";
    lc->routine = constants ? (fill ? &bytesCall<true, true> : &bytesCall<true, false>)
                            : (fill ? &bytesCall<false, true> : &bytesCall<false, false>);
    return;
  }
  if (bounded) {
    lc->routine = constants ? &boundedCopyCall<true> : &boundedCopyCall<false>;
    return;
  }
  if (splits) {
    lc->routine = constants ? &strtokCall<true> : &strtokCall<false>;
    return;
  }
  if (copies) {
    const bool append = lc->name == "strcat";
    lc->routine = constants ? (append ? &copyCall<true, true> : &copyCall<true, false>)
                            : (append ? &copyCall<false, true> : &copyCall<false, false>);
    return;
  }
  using Routine = int (*)(LibCall&, Slot*);
  static const Routine routines[3][2][2] = {
      {{&directCall<0, false, false>, &directCall<0, false, true>},
       {&directCall<0, true, false>, &directCall<0, true, true>}},
      {{&directCall<1, false, false>, &directCall<1, false, true>},
       {&directCall<1, true, false>, &directCall<1, true, true>}},
      {{&directCall<2, false, false>, &directCall<2, false, true>},
       {&directCall<2, true, false>, &directCall<2, true, true>}},
  };
  lc->routine = routines[lc->texts.size()][constants][lc->nulltext == 0 && !lc->texts.empty()];
}

}  // namespace loopvm
