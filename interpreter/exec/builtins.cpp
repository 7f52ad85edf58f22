// The built-in functions of scripts that need the interpreter's own argument list or
// state: the printf family (formatted conversion by conversion, each one checked, so the
// script's format never reaches the C library as it stands), the scanf family (each
// conversion checked against the type of its destination), signal, getopt, variable
// arguments, exit and atexit, assertions, qsort and bsearch, and the mode switches.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exec/callstate.h"
#include "exec/clibrary.h"
#include "exec/debugger.h"
#include "exec/builtins_debug.h"
#include "exec/functable.h"
#include "exec/infobuiltins.h"
#include "exec/objectsize.h"
#include "exec/p2f.h"
#include "exec/rewind.h"
#include "exec/scanformat.h"
#include "exec/scriptutil.h"
#include "exec/tempexec.h"
#include "exec/builtin_forms.h"
#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/endsession.h"
#include "frontend/expr.h"
#include "frontend/listing.h"
#include "frontend/loader.h"
#include "frontend/state.h"
#include "storage/blocks.h"

namespace {

// The script's format must be shorter than this, and the same figure limits a width, a precision
// and the total that %s tests. HostFormat sizes its own text from it, so the two have to change
// together.
constexpr int kFormatBuffer = 1024;  // the formatter's buffers

// Reports the limit and nothing more; the caller decides what becomes of the text built so far.
// charFormatter fails after it for a long format, width or precision, but goes on to print the
// partial text when a %s is what runs over.
void formatTooLong() {
  G__fprinterr(G__errstream, "Limitation: printf : chaine de format trop longue. jusqu'à %d. Utiliser fputs()",
               kFormatBuffer);
  G__genericerror(nullptr);
}

// Appends one host-formatted conversion.
template <typename T>
void appendFormatted(std::string* out, const char* format, T value) {
  // A short result is formatted on the stack without a heap allocation. snprintf returns the
  // length it needs without the zero, so a length of 127 still fits here and 128 goes to the
  // second pass, whose buffer is exact.
  char small[128];
  int n = std::snprintf(small, sizeof small, format, value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    // Appending by count, not as a C string, keeps the zero byte that %c produces for the value 0.
    out->append(small, static_cast<size_t>(n));
    return;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::snprintf(big.data(), big.size(), format, value);
  out->append(big.data(), static_cast<size_t>(n));
}

// Appends a plain decimal conversion ("%d", "%ld"): what the host's printf writes for it.
void appendDecimal(std::string* out, long value) {
  // A 64-bit long takes at most 20 characters with its sign, so to_chars cannot run out of room
  // here. It writes no closing zero, hence the append by count.
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, value);
  out->append(digits, static_cast<size_t>(done.ptr - digits));
}

// The host format of one conversion: "%", its flags, width, precision, length and letter.
// The script's format is shorter than kFormatBuffer, so its flags are too.
class HostFormat {
 public:
  HostFormat(std::string_view flags, long width, long precision) {
    text_[size_++] = '%';
    add(flags);
    // -1 stands for "no width". Another negative width, which only a '*' can supply, is written
    // with its sign: -5 gives "%-5d", which the host reads as the '-' flag and a width of 5.
    if (width != -1) number(width);
    // A negative precision is dropped, as C does for a negative '*' argument. Precision 0 must be
    // kept, since "%.0f" and "%f" print different things.
    if (precision >= 0) {
      text_[size_++] = '.';
      number(precision);
    }
    base_ = size_;
  }
  // The format with that length and conversion letter after the common part.
  const char* with(std::string_view length, char conv) {
    // Going back to base_ replaces the tail left by an earlier call. The returned text lives in
    // this object, so it lasts until the next call or the end of the HostFormat.
    size_ = base_;
    add(length);
    text_[size_++] = conv;
    text_[size_] = 0;
    return text_;
  }

 private:
  // Nothing is bounded here: the room comes from the limits charFormatter applies first. The flags
  // are part of a format below kFormatBuffer, and the 64 extra bytes take the percent sign, width,
  // point, precision, length, letter and zero.
  void add(std::string_view part) {
    std::memcpy(text_ + size_, part.data(), part.size());
    size_ += part.size();
  }
  void number(long n) { size_ = static_cast<size_t>(std::to_chars(text_ + size_, text_ + sizeof text_, n).ptr - text_); }
  char text_[kFormatBuffer + 64];
  size_t size_ = 0, base_ = 0;
};

// Hands out the values in sequence by moving *next, so the calls must follow the order in which C
// takes them: the '*' width, the '*' precision, then the value itself.
G__value argument(const G__param* args, int* next) {
  if (*next >= args->paran) return G__nullvalue;  // a missing value prints as 0
  return args->para[(*next)++];
}

// Formats like printf from the format at argument index k; false after a report.
bool charFormatter(int k, const G__param* args, std::string* out) {
  // Together the two letter tests accept only 'C'. A number in this place would otherwise be read
  // as the address of a format.
  if (k >= args->paran || !G__isupperletter(args->para[k].type) || G__lowerletter(args->para[k].type) != 'c') {
    G__fprinterr(G__errstream, "Erreur: format de printf manquant ou de mauvais type");
    G__genericerror(nullptr);
    return false;
  }
  const char* format = reinterpret_cast<const char*>(args->para[k].obj.i);
  if (!format) {
    G__fprinterr(G__errstream, "Erreur: format de printf nul");
    G__genericerror(nullptr);
    return false;
  }
  // This has to come before strlen, which reads on until it meets a zero.
  if (G__checktext(reinterpret_cast<long>(format), "printf", k) < 0) return false;
  if (std::strlen(format) >= static_cast<size_t>(kFormatBuffer)) {
    formatTooLong();
    return false;
  }
  // The values start right behind the format: k is 0 for printf, 1 for fprintf and sprintf, 2 for
  // vsnprintf, and whatever the script chose for G__charformatter.
  int next = k + 1;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      const char* text = p;
      while (*p && *p != '%') ++p;
      out->append(text, static_cast<size_t>(p - text));
      continue;
    }
    // Keeps the place of the percent sign, so that an unfinished or unknown conversion can be
    // copied out as it was written.
    const char* start = p++;
    if (*p == '%') {
      out->push_back('%');
      ++p;
      continue;
    }
    const char* flagstart = p;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    const std::string_view flags(flagstart, static_cast<size_t>(p - flagstart));
    // -1 means "not given" for both. A point without digits is different: the loop below then
    // leaves the precision at 0.
    long width = -1, precision = -1;
    bool widthstar = false, precstar = false;
    if (*p == '*') {
      widthstar = true;
      ++p;
    } else if (*p >= '1' && *p <= '9') {
      // The loop stops as soon as the number passes kFormatBuffer, so a long row of digits cannot
      // overflow it: 99999 stops at 9999, and the range test further down refuses that.
      for (width = 0; *p >= '0' && *p <= '9' && width <= kFormatBuffer; ++p) width = width * 10 + (*p - '0');
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        precstar = true;
        ++p;
      } else {
        for (precision = 0; *p >= '0' && *p <= '9' && precision <= kFormatBuffer; ++p)
          precision = precision * 10 + (*p - '0');
      }
    }
    const char* lengthstart = p;
    while (*p && std::strchr("hlLqjzt", *p)) ++p;
    const std::string_view length(lengthstart, static_cast<size_t>(p - lengthstart));
    const char conv = *p;
    if (!conv) {
      out->append(start);  // an unfinished conversion at the end is plain text
      break;
    }
    ++p;
    // Each conversion that takes a value, and each '*', needs an argument of its own: one
    // missing would be read from whatever the call left there.
    const int wanted = (widthstar ? 1 : 0) + (precstar ? 1 : 0) + (std::strchr("diouxXceEfFgGaApsb", conv) ? 1 : 0);
    // The count is tested before a value is taken: "%*.*f" needs three arguments, two for the
    // stars and one for the number. Letters outside the list, 'n' among them, count for nothing
    // here and are dealt with in the switch.
    if (next + wanted > args->paran) {
      G__fprinterr(G__errstream, "Erreur: printf : conversion %%%s sans argument", std::string(start + 1, p).c_str());
      G__genericerror(nullptr);
      return false;
    }
    if (widthstar) width = G__intof(argument(args, &next));
    if (precstar) precision = G__intof(argument(args, &next));
    // Comes after the stars are resolved, so a width passed as an argument meets the same limit as
    // one written in the format. HostFormat relies on it for its room.
    if (width > kFormatBuffer || width < -kFormatBuffer || precision > kFormatBuffer) {
      formatTooLong();
      return false;
    }
    HostFormat host(flags, width, precision);
    // Without flags, width or precision, a decimal or a text is written as it stands.
    const bool plain = flags.empty() && width == -1 && precision < 0;
    // The lengths l, ll, q, j, z and t are all handled alike: the value is held as a long and
    // handed to the host with "l", whatever the script wrote.
    const bool longform = length.find('l') != std::string_view::npos || length == "q" || length == "j" ||
                          length == "z" || length == "t";
    switch (conv) {
      case 'd':
      case 'i': {
        long v = G__intof(argument(args, &next));
        if (longform) {
          if (plain) appendDecimal(out, v);
          else appendFormatted(out, host.with("l", conv), v);
        } else if (length == "hh") {
          // The value travels as an int, as C promotes small arguments, and the host does the
          // narrowing: "%hhd" of 300 prints 44.
          appendFormatted(out, host.with("hh", conv), static_cast<int>(v));
        } else if (length == "h") {
          appendFormatted(out, host.with("h", conv), static_cast<int>(v));
        } else if (plain) {
          // The cast keeps the low 32 bits, as the host's "%d" path below does: 4294967297 prints
          // as 1.
          appendDecimal(out, static_cast<int>(v));
        } else {
          appendFormatted(out, host.with("", conv), static_cast<int>(v));
        }
        break;
      }
      case 'o':
      case 'u':
      case 'x':
      case 'X': {
        // The width of the cast decides how a negative value looks: -1 prints as 8 digits f with
        // "%x" and as 16 with "%lx".
        unsigned long v = static_cast<unsigned long>(G__intof(argument(args, &next)));
        if (longform) appendFormatted(out, host.with("l", conv), v);
        else if (length == "hh") appendFormatted(out, host.with("hh", conv), static_cast<unsigned int>(v));
        else if (length == "h") appendFormatted(out, host.with("h", conv), static_cast<unsigned int>(v));
        else appendFormatted(out, host.with("", conv), static_cast<unsigned int>(v));
        break;
      }
      case 'c':
        // The length is not passed on, so "%lc" is written as a plain "%c".
        appendFormatted(out, host.with("", 'c'), static_cast<int>(G__intof(argument(args, &next))));
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        // Only "L" selects the long double path. "%f" and "%lf" both take a double, so other
        // lengths can be dropped.
        if (length == "L") appendFormatted(out, host.with("L", conv), G__Longdouble(argument(args, &next)));
        else appendFormatted(out, host.with("", conv), G__double(argument(args, &next)));
        break;
      case 'p':
        // The address, without the tag of a pointer moved out of its block.
        appendFormatted(out, host.with("", 'p'), reinterpret_cast<void*>(G__untagged(G__intof(argument(args, &next)))));
        break;
      case 's': {
        // From here on next - 1 is the index of this argument, which is what the block checks
        // below are given.
        G__value v = argument(args, &next);
        // Only a text may be read as one: any other value would be taken for an address.
        if (G__intof(v) != 0 && !(v.type == 'C' || v.type == 'B' || v.type == 'Y' || v.type == 'T')) {
          G__fprinterr(G__errstream, "Erreur: printf : conversion %%s et argument de type %c incompatibles",
                       v.type ? v.type : '0');
          G__genericerror(nullptr);
          return false;
        }
        const char* s = reinterpret_cast<const char*>(G__intof(v));
        if (!s) break;  // a null string prints nothing
        // The text is read inside its block only (up to the precision, or to its zero).
        const long readable = precision >= 0 ? G__checktextn(reinterpret_cast<long>(s), precision, "printf", next - 1)
                                             : G__checktext(reinterpret_cast<long>(s), "printf", next - 1);
        if (readable < 0) return false;
        // With a precision the text need not end in a zero: "%.3s" may print an array of exactly
        // three characters, where strlen would read past its end.
        size_t n = precision >= 0 ? strnlen(s, static_cast<size_t>(precision)) : std::strlen(s);
        // Text length and width are added although the field takes only the larger of the two, so
        // the limit strikes a little early: 1000 characters so far, a text of 20 and a width of 10
        // make 1030, above 1023.
        if (out->size() + n + static_cast<size_t>(width > 0 ? width : 0) > static_cast<size_t>(kFormatBuffer - 1)) {
          formatTooLong();
          return true;  // the output so far is printed
        }
        if (plain) out->append(s, n);
        else appendFormatted(out, host.with("", 's'), s);
        break;
      }
      case 'b': {
        // Logic digits: as many as the width says (32 without one), highest first.
        const unsigned long v = static_cast<unsigned long>(G__intof(argument(args, &next)));
        // "%8b" of 5 gives 00000101. Above 64 there are no more bits to show: a width of 70 yields
        // 64 digits, and the host pads them to 70 as a text.
        const int digits = width > 0 ? static_cast<int>(width < 64 ? width : 64) : 32;
        std::string bits;
        for (int d = digits - 1; d >= 0; --d) bits.push_back(((v >> d) & 1UL) ? '1' : '0');
        appendFormatted(out, host.with("", 's'), bits.c_str());
        break;
      }
      // The host would store a count through the argument. The letter is not counted as wanting a
      // value above, so a bare "%n" gets this report and not the one about a missing argument.
      case 'n':
        G__fprinterr(G__errstream, "Erreur: printf : conversion %%n interdite");
        G__genericerror(nullptr);
        return false;
      default:
        // p already stands behind the letter, so the whole piece is copied: "%y" prints as "%y".
        out->append(start, static_cast<size_t>(p - start));  // not a conversion: plain text
        break;
    }
  }
  return true;
}


// ---- scanf family ---------------------------------------------------------------------

// Where the conversions of one call store, in order: at most the ten a call may pass.
struct ScanTargets {
  // push_back tests no bound. What keeps count within ten is the parameter limit in scanCall,
  // together with scanFormat pushing one target at most for a parameter.
  void* at[10] = {};
  int count = 0;
  void push_back(void* target) { at[count++] = target; }
};

// A text conversion without width into storage of known size: the library reads into a
// buffer of one byte more than the storage, so that a word too long is seen, not cut.
struct ScanSpill {
  long address;
  long room;
  // The position in the argument list. It names the parameter in the report, and it lets
  // scanFormat tell whether the newest spill belongs to the conversion at hand.
  int index;
  std::unique_ptr<char[]> buffer;
};

// Builds the host format of a scanf call from the script's format, checking every
// conversion against its destination; false after a report.
bool scanFormat(const char* name, const char* format, const G__param* args, int first, std::string* host,
                ScanTargets* targets, std::vector<ScanSpill>* spills) {
  // The result is false, so that a failed check can report and leave in one statement. A letter of
  // 0, used when there is no argument to show, prints as '0'.
  auto refuse = [&](const std::string& conv, int index, int letter) {
    G__fprinterr(G__errstream, "Erreur: %s : conversion %%%s et param[%d] de type %c incompatibles", name, conv.c_str(),
                 index, letter ? letter : '0');
    G__genericerror(nullptr);
    return false;
  };
  // Index of the argument that the next storing conversion will take. It moves only after the
  // conversion has passed its checks, and at the end it must equal the argument count.
  int next = first;
  for (const char* p = format; *p;) {
    const ScanPiece scan = readScanPiece(p, kFormatBuffer);
    p = scan.end;
    if (scan.kind == ScanPieceKind::kText || scan.kind == ScanPieceKind::kPercent) {
      // Literal text and "%%" need no destination and go to the host unchanged.
      host->append(scan.start, scan.end);
      continue;
    }
    const std::string text(scan.start + 1, scan.end);
    if (scan.kind != ScanPieceKind::kConversion) return refuse(text, next, 0);
    const bool suppress = scan.suppress;
    long width = scan.width;
    const std::string_view length = scan.length;
    const char conv = scan.conv;
    // Tested ahead of the suppressed case, so that "%*n" is refused as well as "%n".
    if (conv == 'n') {
      G__fprinterr(G__errstream, "Erreur: %s : conversion %%n interdite", name);
      G__genericerror(nullptr);
      return false;
    }
    std::string out = "%";
    if (suppress) out += "*";
    // A suppressed conversion stores nothing, so it takes no argument and skips the type checks.
    // Its width and letter are passed on, its length is not.
    if (!suppress) {
      if (next >= args->paran) return refuse(text, next, 0);
      const G__value& v = args->para[next];
      const int letter = v.type;
      const long address = G__int(v);
      if (!address || !G__isupperletter(letter)) return refuse(text, next, letter);
      // False for a pointer to a pointer or deeper. Conversions that store a number or characters
      // insist on a single level; %p below accepts 'Y' only with more than one.
      const bool level1 = v.obj.reftype.reftype < 2;
      long bytes = 0;
      std::string hostlength;
      switch (conv) {
        // The host stores by the length alone, so length and pointer letter must agree in size:
        // "%ld" would write 8 bytes over a 4-byte 'I', and "%d" would fill only half of an 'L'.
        // The accepted long forms all become "l" for the host.
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': {
          const bool wide = length == "l" || length == "ll" || length == "q" || length == "j" || length == "z" ||
                            length == "t" || length == "L";
          if (!level1) return refuse(text, next, letter);
          if (wide && (letter == 'L' || letter == 'K')) { hostlength = "l"; bytes = 8; }
          else if (length.empty() && (letter == 'I' || letter == 'H')) { bytes = 4; }
          else if (length == "h" && (letter == 'S' || letter == 'R')) { hostlength = "h"; bytes = 2; }
          else if (length == "hh" && (letter == 'C' || letter == 'B')) { hostlength = "hh"; bytes = 1; }
          else return refuse(text, next, letter);
          break;
        }
        // Same rule as for integers: 'F' takes 4 bytes, 'D' 8 and 'N' 16. Unlike in printf, "%f"
        // and "%lf" are not interchangeable, because here the host writes through the pointer.
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
          if (!level1) return refuse(text, next, letter);
          if (length.empty() && letter == 'F') bytes = 4;
          else if (length == "l" && letter == 'D') { hostlength = "l"; bytes = 8; }
          else if (length == "L" && letter == 'N') { hostlength = "L"; bytes = 16; }
          else return refuse(text, next, letter);
          break;
        case 'c':
          if (!level1 || (letter != 'C' && letter != 'B') || !length.empty()) return refuse(text, next, letter);
          // Without a width %c reads one character. It stores no closing zero, so the bytes needed
          // equal the width, whereas "%5s" below needs 6.
          if (width < 0) width = 1;
          bytes = width;
          break;
        case 's': case '[': {
          if (!level1 || (letter != 'C' && letter != 'B') || !length.empty()) return refuse(text, next, letter);
          const long room = G__writablesize(address);
          if (width < 0) {
            if (room <= 0) {
              G__fprinterr(G__errstream, "Erreur: %s : %%%s sans largeur vers param[%d] de taille inconnue", name,
                           text.c_str(), next);
              G__genericerror(nullptr);
              return false;
            }
            // One byte has room for the zero alone, so no word could be stored.
            if (room - 1 == 0) return refuse(text, next, letter);
            // Up to `room` characters into the spill buffer: `room` of them do not fit.
            width = room;
            bytes = room;
            spills->push_back({address, room, next, std::make_unique<char[]>(static_cast<size_t>(room) + 1)});
            // Filled with bytes that are not zero, so that scanCall can tell later whether the
            // library stored a text: only then does the buffer hold a zero.
            std::memset(spills->back().buffer.get(), 1, static_cast<size_t>(room) + 1);
            break;
          }
          // With a width from the script the library writes straight into the script's storage,
          // and the zero takes one byte more than the width.
          bytes = width + 1;
          break;
        }
        case 'p':
          // The host stores an 8-byte address, so the destination must be a 'Y' of at least two
          // levels or one of the 8-byte integers.
          if (!(letter == 'Y' && !level1) && letter != 'L' && letter != 'K') return refuse(text, next, letter);
          bytes = 8;
          break;
        default:
          return refuse(text, next, letter);
      }
      // Applies to the script's storage even when a spill buffer stands in for it, since the word
      // is copied there in the end.
      if (G__checkwritesize(name, next, address, bytes)) return false;
      // The index grows with every target, so the last spill can match it only if this very
      // conversion created it.
      const bool spilled = !spills->empty() && spills->back().index == next;
      targets->push_back(spilled ? static_cast<void*>(spills->back().buffer.get()) : reinterpret_cast<void*>(address));
      ++next;
      if (width >= 0) out += std::to_string(width);
      out += hostlength;
    } else if (width >= 0) {
      out += std::to_string(width);
    }
    if (conv == '[') out += scan.set;
    else out += conv;
    host->append(out);
  }
  // C would ignore surplus arguments; here they are refused. "%d" with two destinations reports 1
  // parameter without a conversion.
  if (next != args->paran) {
    G__fprinterr(G__errstream, "Erreur: %s : %d paramètre(s) sans conversion", name, args->paran - next);
    G__genericerror(nullptr);
    return false;
  }
  return true;
}

// sscanf, fscanf and scanf; source is a text or a stream.
void scanCall(const char* name, G__value* result, const G__param* args, int formatindex, const char* text, FILE* stream) {
  // Ten destinations behind the format: 12 parameters for sscanf and fscanf, whose format is at
  // index 1, and 11 for scanf, whose format is at 0. A call without a destination is refused too.
  // This bound is what ScanTargets depends on.
  const int maxargs = formatindex + 11;
  if (args->paran < formatindex + 2 || args->paran > maxargs) {
    G__fprinterr(G__errstream, "Limitation: sscanf ne supporte que %d paramètres maxi", maxargs);
    G__genericerror(nullptr);
    return;
  }
  // Destinations are tested before the format is read, so a number or a null pointer among them is
  // reported by its position whatever the format says.
  for (int i = formatindex + 1; i < args->paran; ++i) {
    const G__value& v = args->para[i];
    if (!G__isupperletter(v.type)) {
      G__fprinterr(G__errstream, "Erreur: %s arg%d n'est pas un pointeur", name, i);
      G__genericerror(nullptr);
      return;
    }
    if (G__int(v) == 0) {
      G__fprinterr(G__errstream, "Erreur: %s arg%d est nul (NULL)", name, i);
      G__genericerror(nullptr);
      return;
    }
  }
  std::string host;
  ScanTargets targets;
  const char* format = reinterpret_cast<const char*>(args->para[formatindex].obj.i);
  // The format and the source are checked before either is read. The callers pass a text or a
  // stream and null for the other one, and that choice also selects the library call below.
  if (G__checktext(reinterpret_cast<long>(format), name, formatindex) < 0) return;
  if (text && G__checktext(reinterpret_cast<long>(text), name, 0) < 0) return;
  if (stream && !G__checkfile(reinterpret_cast<long>(stream), name, 0)) return;
  std::vector<ScanSpill> spills;
  if (!scanFormat(name, format, args, formatindex + 1, &host, &targets, &spills)) return;
  void* const* const t = targets.at;
  int n;
  if (text) {
    // Ten pointers are passed whatever the count. The library ignores those beyond the last
    // conversion, which are null here.
    n = std::sscanf(text, host.c_str(), t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
  } else {
    // Output still in the buffer is pushed out first, so that a prompt is visible before the read
    // waits for input.
    if (G__outstream) std::fflush(G__outstream);
    n = std::fscanf(stream, host.c_str(), t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
  }
  for (const ScanSpill& s : spills) {
    const char* read = s.buffer.get();
    // No zero among the bytes means the conversion was not reached or did not match; the script's
    // storage then keeps its old content.
    if (!std::memchr(read, 0, static_cast<size_t>(s.room) + 1)) continue;  // not assigned
    const size_t length = std::strlen(read);
    // For an object of 8 bytes "%s" was sent as "%8s": 7 letters and their zero fit, while 8
    // letters read mean that the word is too long. The script's object stays untouched in that
    // case, and the spills after it are not copied either.
    if (static_cast<long>(length) >= s.room) {
      G__fprinterr(G__errstream, "Erreur: %s param[%d] : mot lu trop long pour un objet de %ld octets", name, s.index,
                   s.room);
      G__genericerror(nullptr);
      return;
    }
    std::memcpy(reinterpret_cast<char*>(s.address), read, length + 1);
  }
  *result = G__makeint('i', n);
}

// Each pair is an argument index and the type letter it must have. The list should ascend, because
// the count warning takes the index plus one as the expected count and the first failure ends the
// check. A false result means the caller must not read the arguments.
bool pointerArgs(const G__param* args, const char* name, G__value* result, std::initializer_list<std::pair<int, int>> checks) {
  for (const auto& c : checks) {
    if (c.first >= args->paran) {
      G__paramcountwarning(name, c.first + 1, args->paran);
      return false;
    }
    if (G__checkpointerparam(c.first, c.second, args->para[c.first], result, name)) return false;
  }
  return true;
}

// assert, Assert and ASSERT.
void assertion(G__value* result, const G__param* args) {
  if (args->paran < 1) return;
  const G__value& v = args->para[0];
  // A floating value is compared as a double, so that 0.5 counts as true.
  const bool holds = G__isfloatingvalue(v) ? G__double(v) != 0 : G__int(v) != 0;
  if (holds) {
    *result = G__makeint('i', 0);
    return;
  }
  G__fprinterr(G__errstream, "Erreur: Mauvaise assertion (%s) ", args->parameter[0]);
  G__genericerror(nullptr);
  *result = G__makeint('i', -1);
  G__pauseonerror();
}

// A missing argument counts as 0, so G__stepmode() acts like G__stepmode(0).
int intArg(const G__param* args, int i) { return i < args->paran ? static_cast<int>(G__int(args->para[i])) : 0; }

void writeOut(FILE* stream, const std::string& text) {
  G__fprintf(stream, "%s", "");  // the console rule of the wrappers
  // Passing the size lets zero bytes inside the text reach the stream.
  G__consolewrite(stream, text.data(), text.size());
}

// The text argument at index 0 (checked); null after a report.
const char* textArg(const G__param* args, const char* name, G__value* result, int count) {
  // count is the number of arguments the whole call must have, while only the first is checked
  // here: G__exec_text_str passes 2 and checks its buffer itself. The returned pointer is the
  // script's own memory, not a copy.
  if (args->paran != count) {
    G__paramcountwarning(name, count, args->paran);
    return nullptr;
  }
  if (G__checkpointerparam(0, 'C', args->para[0], result, name)) return nullptr;
  if (G__checktext(G__int(args->para[0]), name, 0) < 0) return nullptr;
  return reinterpret_cast<const char*>(args->para[0].obj.i);
}

// Loading files and running texts from a script; 1 when the name was one of these.
int G__callfileandtextbuiltin(G__value* result, const char* funcname, G__param* args) {
  // In this and the following branches 1 means that the name was recognised, even if the argument
  // was refused. builtinRows then stops its search.
  if (std::strcmp(funcname, "G__loadfile") == 0) {
    if (const char* file = textArg(args, funcname, result, 1)) *result = G__makeint('i', G__loadfile(file));
    return 1;
  }
  if (std::strcmp(funcname, "G__unloadfile") == 0) {
    if (const char* file = textArg(args, funcname, result, 1)) *result = G__makeint('i', G__unloadfile(file));
    return 1;
  }
  if (std::strcmp(funcname, "G__reloadfile") == 0) {
    if (const char* file = textArg(args, funcname, result, 1)) {
      const std::string name = file;  // the unload may release the script's text
      G__unloadfile(name.c_str());
      *result = G__makeint('i', G__loadfile(name.c_str()));
    }
    return 1;
  }
  if (std::strcmp(funcname, "G__loadsystemfile") == 0) {
    if (const char* file = textArg(args, funcname, result, 1)) *result = G__makeint('i', G__loadsystemfile(file));
    return 1;
  }
  if (std::strcmp(funcname, "G__findsym") == 0) {
    // An address in a library: the script may compare it or hand it on, not read through it.
    if (const char* symbol = textArg(args, funcname, result, 1)) G__letint(result, 'Y', reinterpret_cast<long>(G__findsym(symbol)));
    return 1;
  }
  if (std::strcmp(funcname, "G__set_sym_underscore") == 0) {
    if (args->paran != 1) G__paramcountwarning(funcname, 1, args->paran);
    else G__set_sym_underscore(static_cast<int>(G__int(args->para[0])));
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__get_sym_underscore") == 0) {
    *result = G__makeint('i', G__get_sym_underscore());
    return 1;
  }
  if (std::strcmp(funcname, "G__exec_tempfile") == 0) {
    if (const char* file = textArg(args, funcname, result, 1)) *result = G__exec_tempfile(file);
    return 1;
  }
  if (std::strcmp(funcname, "G__exec_text") == 0) {
    // The rewind point and the recovery are part of the service.
    if (const char* text = textArg(args, funcname, result, 1)) *result = G__exec_text(text);
    return 1;
  }
  if (std::strcmp(funcname, "G__load_text") == 0) {
    if (const char* text = textArg(args, funcname, result, 1)) {
      // The point to go back to must be set before the text is loaded, and the recovery must
      // follow it. G__exec_text above does both itself.
      G__storerewindposition();
      const char* name = G__load_text(text);
      G__security_recover(G__errstream);
      G__letint(result, 'C', reinterpret_cast<long>(name));
    }
    return 1;
  }
  if (std::strcmp(funcname, "G__exec_text_str") == 0) {
    const char* text = textArg(args, funcname, result, 2);
    if (!text || G__checkpointerparam(1, 'C', args->para[1], result, funcname)) return 1;
    const long buffer = G__int(args->para[1]);
    // The value's text goes into the script's buffer, cut to the room it is known to have.
    const long room = G__writablesize(buffer);
    char shown[G__LONGLINE];
    G__exec_text_str(text, shown, sizeof shown);
    // With a room of 4 the value "12345" is cut to "123" and its zero. With a room of 0 nothing is
    // written.
    const long size = room >= 0 ? std::min<long>(room, sizeof shown) : static_cast<long>(std::strlen(shown)) + 1;
    if (size > 0) {
      const size_t n = std::min(std::strlen(shown), static_cast<size_t>(size - 1));
      std::memcpy(reinterpret_cast<char*>(buffer), shown, n);
      reinterpret_cast<char*>(buffer)[n] = 0;
    }
    G__letint(result, 'C', buffer);
    return 1;
  }
  if (std::strcmp(funcname, "G__input") == 0) {
    if (const char* prompt = textArg(args, funcname, result, 1))
      G__letint(result, 'C', reinterpret_cast<long>(G__input(prompt)));
    return 1;
  }
  return 0;
}

}  // namespace

namespace {

// The formatted output and input rows, which call sites keep (G__findbuiltin).
int printfRow(G__value* result, const char*, G__param* args) {
  // The text is complete before the first byte is written, so a conversion refused halfway through
  // the format prints nothing at all.
  std::string out;
  if (charFormatter(0, args, &out)) writeOut(G__outstream, out);
  *result = G__makeint('i', static_cast<long>(out.size()));
  return 1;
}

int fprintfRow(G__value* result, const char*, G__param* args) {
  // The count is tested first because the second test reads the first argument. It is tested again
  // inside, so that the count warning appears only for a wrong count.
  if (args->paran < 2 || G__checkpointerparam(0, 'E', args->para[0], result, "fprintf")) {
    if (args->paran < 2) G__paramcountwarning("fprintf", 2, args->paran);
    return 1;
  }
  if (!G__checkfile(G__intof(args->para[0]), "fprintf", 0)) return 1;
  std::string out;
  if (charFormatter(1, args, &out)) writeOut(reinterpret_cast<FILE*>(args->para[0].obj.i), out);
  *result = G__makeint('i', static_cast<long>(out.size()));
  return 1;
}

int sprintfRow(G__value* result, const char*, G__param* args) {
  if (!pointerArgs(args, "sprintf", result, {{0, 'C'}, {1, 'C'}})) return 1;
  // Building the text apart from the destination lets the destination be one of its own arguments:
  // with b holding "ab", sprintf(b, "%s!", b) gives "ab!". It also leaves the destination
  // unchanged when a conversion or the size check fails.
  std::string out;
  if (!charFormatter(1, args, &out)) return 1;
  const long dest = G__intof(args->para[0]);
  if (G__checkwritesize("sprintf", 0, dest, static_cast<long>(out.size()) + 1)) return 1;
  std::memcpy(reinterpret_cast<char*>(dest), out.c_str(), out.size() + 1);
  *result = G__makeint('i', static_cast<long>(out.size()));
  return 1;
}

int sscanfRow(G__value* result, const char*, G__param* args) {
  if (pointerArgs(args, "sscanf", result, {{0, 'C'}, {1, 'C'}}))
    scanCall("sscanf", result, args, 1, reinterpret_cast<const char*>(args->para[0].obj.i), nullptr);
  return 1;
}

int fscanfRow(G__value* result, const char*, G__param* args) {
  if (pointerArgs(args, "fscanf", result, {{0, 'E'}, {1, 'C'}}))
    scanCall("fscanf", result, args, 1, nullptr, reinterpret_cast<FILE*>(args->para[0].obj.i));
  return 1;
}

int scanfRow(G__value* result, const char*, G__param* args) {
  // There is no source argument, so the format is at index 0. The interpreter's input stream is
  // used when one is set, otherwise the standard input.
  if (pointerArgs(args, "scanf", result, {{0, 'C'}}))
    scanCall("scanf", result, args, 0, nullptr, G__instream ? G__instream : stdin);
  return 1;
}

}  // namespace

// builtinRows uses this to decide that the last argument is a va_list to be expanded before the
// call.
bool G__isvaformat(const char* name) {
  return std::strcmp(name, "vprintf") == 0 || std::strcmp(name, "vfprintf") == 0 || std::strcmp(name, "vsprintf") == 0 ||
         std::strcmp(name, "vsnprintf") == 0;
}

// Expects the list to be expanded already: args holds the fixed arguments followed directly by the
// values, not by the va_list variable.
void G__vaformat(G__value* result, const char* name, G__param* args) {
  *result = G__nullvalue;
  // The ordinary rows do the work for three of the names, and they get the plain name with it, so
  // their messages speak of printf, fprintf or sprintf.
  if (std::strcmp(name, "vprintf") == 0) {
    printfRow(result, "printf", args);
  } else if (std::strcmp(name, "vfprintf") == 0) {
    fprintfRow(result, "fprintf", args);
  } else if (std::strcmp(name, "vsprintf") == 0) {
    sprintfRow(result, "sprintf", args);
  } else {
    // vsnprintf(buffer, size, format, list): at most size - 1 characters and the null
    // written; the value is the length of the whole text.
    if (args->paran < 3 || G__checkpointerparam(0, 'C', args->para[0], result, "vsnprintf") ||
        G__checkpointerparam(2, 'C', args->para[2], result, "vsnprintf")) {
      if (args->paran < 3) G__paramcountwarning("vsnprintf", 3, args->paran);
      return;
    }
    std::string out;
    if (!charFormatter(2, args, &out)) return;
    const long size = G__intof(args->para[1]);
    const long dest = G__intof(args->para[0]);
    if (size > 0) {
      // With size 4 and the text "hello" kept is 3: "hel" and a zero are written and the value is
      // 5. With size 0 nothing is written and the value is still 5, which lets a script measure
      // first.
      const long kept = std::min(size - 1, static_cast<long>(out.size()));
      if (G__checkwritesize("vsnprintf", 0, dest, kept + 1)) return;
      std::memcpy(reinterpret_cast<char*>(dest), out.data(), static_cast<size_t>(kept));
      reinterpret_cast<char*>(dest)[kept] = '\0';
    }
    *result = G__makeint('i', static_cast<long>(out.size()));
  }
}

// Declared outside the unnamed namespace because G__findbuiltin gives pointers to these entries to
// other files as G__builtinrow.
struct G__builtinrowtag {
  const char* name;
  int (*call)(G__value* result, const char* funcname, G__param* args);
};

namespace {

// The entries need static storage, since call sites keep their addresses. A row listed here is
// found both by G__findbuiltin and by the search in builtinRows.
const G__builtinrowtag kKeptRows[] = {{"printf", printfRow}, {"fprintf", fprintfRow}, {"sprintf", sprintfRow},
                                      {"sscanf", sscanfRow}, {"fscanf", fscanfRow}, {"scanf", scanfRow}};

// Looks the name up in the kept rows, then in the comparisons below, then in the dispatchers of
// other modules; the first that knows it wins. The result starts as the null value, which is what
// a branch leaves behind when it gives up without setting one. 0 means that nobody knew the name.
int builtinRows(G__value* result, const char* funcname, G__param* args) {
  *result = G__nullvalue;
  for (const G__builtinrowtag& row : kKeptRows)
    if (std::strcmp(funcname, row.name) == 0) return row.call(result, funcname, args);
  if (std::strcmp(funcname, "puts") == 0) {
    if (args->paran != 1 || G__checkpointerparam(0, 'C', args->para[0], result, "puts")) {
      if (args->paran != 1) G__paramcountwarning("puts", 1, args->paran);
      return 1;
    }
    // The text must pass this check before the string is built from it, as that reads up to the
    // zero. No conversion takes place, so the length limit of printf does not apply.
    if (G__checktext(G__int(args->para[0]), "puts", 0) < 0) return 1;
    std::string out = reinterpret_cast<const char*>(args->para[0].obj.i);
    out.push_back('\n');
    writeOut(G__outstream, out);
    *result = G__makeint('i', 0);
    return 1;
  }
  if (std::strcmp(funcname, "putchar") == 0) {
    if (args->paran != 1) {
      G__paramcountwarning("putchar", 1, args->paran);
      return 1;
    }
    // Only the low byte counts, as in C: 321 writes 'A' and returns 65, and -1 returns 255.
    const int c = static_cast<unsigned char>(G__int(args->para[0]));
    writeOut(G__outstream, std::string(1, static_cast<char>(c)));
    *result = G__makeint('i', c);
    return 1;
  }
  if (std::strcmp(funcname, "exit") == 0) {
    if (args->paran != 1) {
      G__paramcountwarning("exit", 1, args->paran);
      return 1;
    }
    long code = G__int(args->para[0]);
    if (!G__atexitname.empty()) {
      // An error of the atexit routine fails a run that asked to end well.
      const int before = G__securityerror;
      // Cleared so that a value found after the call can only come from the routine: exit(0) then
      // ends with 1, while exit(3) keeps its 3. The earlier errors are merged back in below.
      G__securityerror = 0;
      G__callatexit();
      if (G__securityerror && code == 0) code = 1;
      G__securityerror |= before;
    }
    // The host's exit is not called. The code and the return state are recorded, and this function
    // returns like any other built-in, leaving the rest to the code that reads them.
    G__exitcode = static_cast<int>(code);
    G__returnstate = 5;
    *result = G__makeint('i', code);
    return 1;
  }
  if (std::strcmp(funcname, "G__fprinterr") == 0) {
    if (!pointerArgs(args, "G__fprinterr", result, {{0, 'C'}})) return 1;
    std::string out;
    // The finished text goes through "%s", so a percent sign it still contains is not taken for a
    // conversion.
    if (charFormatter(0, args, &out)) G__fprinterr(G__errstream, "%s", out.c_str());
    *result = G__makeint('i', static_cast<long>(out.size()));
    return 1;
  }
  // Works on the text of the argument, not its value, because the name itself is what is looked
  // up.
  if (std::strcmp(funcname, "defined") == 0) {
    *result = G__makeint('i', args->paran ? G__isdefinedmacro(args->parameter[0]) : 0);
    return 1;
  }
  if (std::strcmp(funcname, "G__calc") == 0) {
    if (!pointerArgs(args, "G__calc", result, {{0, 'C'}})) return 1;
    if (G__checktext(G__int(args->para[0]), "G__calc", 0) < 0) return 1;
    // A recoverable violation in the text takes the dictionary back to where it was.
    G__storerewindposition();
    *result = G__evalexprtext(reinterpret_cast<const char*>(args->para[0].obj.i));
    G__security_recover(G__errstream);
    return 1;
  }
  if (std::strcmp(funcname, "alarm") == 0) {
    *result = G__makeint('h', 0);
    return 1;
  }
  if (std::strcmp(funcname, "signal") == 0) {
    G__scriptsignal(result, args);
    return 1;
  }
  if (std::strcmp(funcname, "getopt") == 0) {
    G__scriptgetopt(result, args);
    return 1;
  }
  if (std::strcmp(funcname, "va_start") == 0) {
    // ref is the address of the script's variable, under which the list is recorded. In f(int n,
    // ...) called as f(2, 10, 20), one parameter is declared, so the first variadic value is
    // argument 1, the 10.
    if (args->paran < 1 || G__vastart(args->para[0].ref)) G__genericerror("Erreur: va_start sans liste d'arguments");
    return 1;
  }
  if (std::strcmp(funcname, "va_copy") == 0) {
    if (args->paran != 2 || G__vacopy(args->para[0].ref, args->para[1].ref))
      G__genericerror("Erreur: va_copy sans liste d'arguments");
    return 1;
  }
  if (G__isvaformat(funcname)) {
    // The arguments the va_list (the last one) designates take its place.
    int next = 0;
    // next receives a copy of the position, so formatting does not advance the script's va_list: a
    // later va_arg continues where it stood before.
    const G__param* list = args->paran >= 1 ? G__valist(args->para[args->paran - 1].ref, &next) : nullptr;
    if (!list) {
      G__fprinterr(G__errstream, "Erreur: %s sans va_start", funcname);
      G__genericerror(nullptr);
      return 1;
    }
    // A new list is built so that neither the call's own arguments nor the recorded ones change.
    // For vsprintf(b, fmt, ap) with ap at index 1 of (2, 10, 20), it becomes (b, fmt, 10, 20).
    // Values beyond G__MAXFUNCPARA are left off.
    auto all = G__newparam();
    all->paran = args->paran - 1;
    for (int a = 0; a < all->paran; ++a) all->para[a] = args->para[a];
    for (int a = next; a < list->paran && all->paran < G__MAXFUNCPARA; ++a) all->para[all->paran++] = list->para[a];
    if (all->paran < G__MAXFUNCPARA) all->para[all->paran] = G__nullvalue;
    G__vaformat(result, funcname, all.get());
    return 1;
  }
  if (std::strcmp(funcname, "va_end") == 0) {
    if (args->paran >= 1) G__vaend(args->para[0].ref);
    return 1;
  }
  if (std::strcmp(funcname, "atexit") == 0) {
    if (args->paran != 1) {
      G__paramcountwarning("atexit", 1, args->paran);
      return 1;
    }
    // The routine is remembered by its name, so a pointer that has none cannot be registered. The
    // value is then 1, following C, where anything but 0 means failure.
    const char* name = G__p2f2funcname(G__int(args->para[0]));
    if (!name) {
      *result = G__makeint('i', 1);
      return 1;
    }
    // There is a single place for the name, so a second atexit replaces the first routine.
    G__atexitname = name;
    *result = G__makeint('i', 0);
    return 1;
  }
  if (std::strcmp(funcname, "assert") == 0 || std::strcmp(funcname, "Assert") == 0 ||
      std::strcmp(funcname, "ASSERT") == 0) {
    assertion(result, args);
    return 1;
  }
  if (std::strcmp(funcname, "qsort") == 0) {
    G__scriptqsort(result, args);
    return 1;
  }
  if (std::strcmp(funcname, "bsearch") == 0) {
    G__scriptbsearch(result, args);
    return 1;
  }
  if (std::strcmp(funcname, "G__pause") == 0) {
    *result = G__makeint('i', G__pause());
    return 1;
  }
  if (std::strcmp(funcname, "G__tracemode") == 0 || std::strcmp(funcname, "G__debugmode") == 0) {
    *result = G__makeint('i', G__tracemode(intArg(args, 0)));
    return 1;
  }
  if (std::strcmp(funcname, "G__stepmode") == 0) {
    *result = G__makeint('i', G__stepmode(intArg(args, 0)));
    return 1;
  }
  if (std::strcmp(funcname, "G__gettracemode") == 0) {
    *result = G__makeint('i', G__gettracemode());
    return 1;
  }
  if (std::strcmp(funcname, "G__getstepmode") == 0) {
    *result = G__makeint('i', G__getstepmode());
    return 1;
  }
  if (std::strcmp(funcname, "G__optimizemode") == 0) {
    *result = G__makeint('i', G__optimizemode(intArg(args, 0)));
    return 1;
  }
  if (std::strcmp(funcname, "G__getoptimizemode") == 0) {
    *result = G__makeint('i', G__getoptimizemode());
    return 1;
  }
  if (std::strcmp(funcname, "G__clearerror") == 0) {
    G__returnstate = 0;
    G__securityerror = 0;
    return 1;
  }
  if (std::strcmp(funcname, "G__lasterror_filename") == 0) {
    G__letint(result, 'C', reinterpret_cast<long>(G__lasterror_filename()));
    return 1;
  }
  if (std::strcmp(funcname, "G__lasterror_linenum") == 0) {
    *result = G__makeint('i', G__lasterror_linenum());
    return 1;
  }
  if (std::strcmp(funcname, "G__p2f2funcname") == 0) {
    G__letint(result, 'C', reinterpret_cast<long>(args->paran ? G__p2f2funcname(G__int(args->para[0])) : nullptr));
    return 1;
  }
  if (std::strcmp(funcname, "G__set_atpause") == 0 || std::strcmp(funcname, "G__set_aterror") == 0) {
    if (args->paran != 1) {
      G__paramcountwarning(funcname, 1, args->paran);
      return 1;
    }
    // Only a function of the script (or 0) is installed: the hooks never run arbitrary addresses.
    const long routine = G__int(args->para[0]);
    if (routine && !G__isinterpretedp2f(routine)) {
      G__fprinterr(G__errstream, "Erreur: %s param[0] n'est pas une fonction interprétée", funcname);
      G__genericerror(nullptr);
      return 1;
    }
    auto hook = reinterpret_cast<void (*)()>(routine);
    // Both names share their first nine characters; the one at index 9 is 'p' in G__set_atpause
    // and 'e' in G__set_aterror. A third name added to the test above would need a different
    // distinction.
    if (funcname[9] == 'p') G__set_atpause(hook);
    else G__set_aterror(hook);
    return 1;
  }
  if (std::strcmp(funcname, "G__charformatter") == 0) {
    // The running function's own arguments, formatted from the given index into the
    // script's buffer (a variadic function printing what it was given).
    if (args->paran != 2) {
      G__paramcountwarning(funcname, 2, args->paran);
      return 1;
    }
    if (G__checkpointerparam(1, 'C', args->para[1], result, funcname)) return 1;
    // The arguments of the interpreted function that is running, not those of this call. In a
    // script's say(int level, const char* fmt, ...), G__charformatter(1, buf) formats with fmt and
    // the values behind it.
    const G__param* own = G__plocal ? G__plocal->callargs : nullptr;
    if (!own) {
      G__genericerror("Erreur: G__charformatter hors d'une fonction interprétée");
      return 1;
    }
    std::string out;
    // own goes in here, so the index and the argument numbers in the reports refer to the running
    // function's list, while the size check below refers to this call.
    if (!charFormatter(static_cast<int>(G__int(args->para[0])), own, &out)) return 1;
    const long dest = G__int(args->para[1]);
    if (G__checkwritesize(funcname, 1, dest, static_cast<long>(out.size()) + 1)) return 1;
    std::memcpy(reinterpret_cast<char*>(dest), out.c_str(), out.size() + 1);
    G__letint(result, 'C', dest);
    return 1;
  }
  if (std::strcmp(funcname, "G__display_tempobject") == 0) {
    // Without argument the list has an empty heading.
    if (args->paran == 0) G__display_tempobject("");
    else if (const char* heading = textArg(args, funcname, result, 1)) G__display_tempobject(heading);
    return 1;
  }
  // These come after the names above, so a name handled above never reaches them. Each gets the
  // result already set to the null value.
  if (G__callfileandtextbuiltin(result, funcname, args)) return 1;
  if (G__callscriptutility(result, funcname, args)) return 1;
  if (G__callinfobuiltin(result, funcname, args)) return 1;
  if (std::strcmp(funcname, "G__isinterpretedp2f") == 0) {
    *result = G__makeint('i', args->paran ? G__isinterpretedp2f(G__int(args->para[0])) : 0);
    return 1;
  }
  return 0;
}

}  // namespace

namespace {

// A text of the interpreter's own handed to the script (a name, a word of "$read", an
// input line): readable through the block registry, never writable.
void registerResultText(const G__value* result) {
  // A text that lies in a block the registry knows, such as the buffer returned by
  // G__exec_text_str, is left with its own entry. Otherwise the entry covers the characters and
  // their zero as they are now, so a text that grew later would not be covered in full.
  if (result->type == 'C' && result->obj.i && G__blockroom(result->obj.i) < 0)
    G__addblock(result->obj.i, static_cast<long>(std::strlen(reinterpret_cast<const char*>(result->obj.i))) + 1,
                G__BLOCK_HOST);
}

}  // namespace

// Lets a call site look the name up once and keep the row for later calls. Null means that the
// name has no kept row, not that it is unknown: the others are found by G__callbuiltin.
G__builtinrow G__findbuiltin(const char* name) {
  for (const G__builtinrowtag& row : kKeptRows)
    if (std::strcmp(name, row.name) == 0) return &row;
  return nullptr;
}

// Does for a kept row what G__callbuiltin does for a name: the null value first, then the call,
// then the registration of a returned text. A step added to one belongs in the other too.
int G__callbuiltinrow(G__value* result, G__builtinrow row, const char* name, G__param* args) {
  *result = G__nullvalue;
  row->call(result, name, args);
  registerResultText(result);
  return 1;
}

int G__callbuiltin(G__value* result, const char* funcname, G__param* args, int hash) {
  (void)hash;
  // The debugger's names are tried last. When 0 is returned the result has already been
  // overwritten with the null value, so a caller must not count on its earlier content.
  if (!builtinRows(result, funcname, args) && !G__calldebugbuiltin(result, funcname, args)) return 0;
  registerResultText(result);
  return 1;
}
