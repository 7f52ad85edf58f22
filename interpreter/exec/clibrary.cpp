// The C library bridge: one table entry per function (name, argument count, checks,
// result letter, call), tried in table order by hash and then by name.
#include "exec/alloctrack.h"
#include "exec/clibrary.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "exec/debugger.h"
#include "exec/functable.h"
#include "exec/objectsize.h"
#include "exec/scriptutil.h"
#include "exec/security.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "storage/blocks.h"
#include "storage/tables.h"

namespace {

using Args = const G__param*;
using Call = void (*)(G__value* r, Args a, const char* name);

// An argument check: 'N' non-null of a letter ('Y' any; 'E' an open file), 'T' one of two
// letters, 'I' integer range, 'D' floating range, 'S' a text terminated inside its block
// (null accepted when `a` is 'z'), 'R' readable bytes: `low` bytes times the arguments
// numbered in `a` and `b` (-1 none).
struct Check {
  char kind;
  int index;
  char a = 0, b = 0;
  double low = 0, high = 0;
};
Check nn(int i, char letter) { return Check{'N', i, letter, 0, 0, 0}; }
Check tx(int i) { return Check{'S', i, 0, 0, 0, 0}; }
Check txz(int i) { return Check{'S', i, 'z', 0, 0, 0}; }
Check rd(int i, long bytes, int n1 = -1, int n2 = -1) {
  return Check{'R', i, static_cast<char>(n1), static_cast<char>(n2), static_cast<double>(bytes), 0};
}
Check pair(int i, char a, char b) { return Check{'T', i, a, b, 0, 0}; }
Check ir(int i, double low, double high) { return Check{'I', i, 0, 0, low, high}; }
Check dr(int i, double low, double high) { return Check{'D', i, 0, 0, low, high}; }

struct Entry {
  const char* name;
  int argc;
  std::vector<Check> checks;
  char result;  // letter set in compile-only mode; 0 the null value
  Call call;
  int hash = 0;
  char allocation = 0;  // 'm' malloc, 'f' free: the calls the security mask may refuse
};

constexpr double kInf = std::numeric_limits<double>::infinity();
// The largest size an allocation may ask for: the user address space of the processor. A
// larger one (a negative number converted to size_t among them) can never be given and, like
// a smaller one the system cannot give, makes the call return NULL, which the script tests.
constexpr unsigned long kMaxAllocation = 1UL << 47;

long I(Args a, int i) { return G__intof(a->para[i]); }
// A size argument as the C library reads it (size_t): a negative value is a huge size.
unsigned long U(Args a, int i) { return static_cast<unsigned long>(G__intof(a->para[i])); }
// A count of bytes for the checks: the product of sizes, a product past what any block can
// hold becoming the largest count (-1 read as unsigned).
long bytesOf(unsigned long n, unsigned long m = 1) {
  if (n && m > std::numeric_limits<unsigned long>::max() / n) return -1;
  return static_cast<long>(n * m);
}
double D(Args a, int i) { return G__double(a->para[i]); }
template <typename T>
T P(Args a, int i) {
  return reinterpret_cast<T>(G__intof(a->para[i]));
}
void setd(G__value* r, double d) { G__letdouble(r, 'd', d); }
void seti(G__value* r, int letter, long v) { G__letint(r, letter, v); }
template <typename T>
void setp(G__value* r, int letter, T* p) {
  G__letint(r, letter, reinterpret_cast<long>(p));
}
FILE* S(Args a, int i) { return P<FILE*>(a, i); }

// A character-class argument outside unsigned char and EOF reads no table.
int cls(long c) { return c == EOF || (c >= 0 && c <= 255); }

int tagOf(const char* name) {
  for (int t = 0; t < G__classes.alltag; ++t)
    if (G__classes.name[t] && std::strcmp(G__classes.name[t], name) == 0) return t;
  return -1;
}

// Gives the result the letter, tag and typedef of a typedef when it exists.
void typedefResult(G__value* r, const char* name) {
  const int td = G__search_typename_exact(name, -1);
  if (td < 0) return;
  r->type = G__typedefs.type[td];
  r->tagnum = G__typedefs.tagnum[td];
  r->typenum = td;
}

// strtok, which keeps where it stopped between calls: that place is held with the block it
// lies in (G__holdpointer), so that a call continuing in a block freed meanwhile, or in a
// new block made at its address, is refused.
long& strtokPlace() {
  static long held = 0;  // where the next call with a null text goes on; 0: nowhere
  static const bool rooted = (G__pointerroot(&held, sizeof held), true);
  (void)rooted;
  return held;
}

void scriptStrtok(G__value* r, Args a, const char* name) {
  char* s = P<char*>(a, 0);
  long from = 0;
  if (!s) {
    from = strtokPlace();
    if (!from) return setp(r, 'C', static_cast<char*>(nullptr));
    const long at = G__heldpointer(from, name, 0);
    if (at < 0) return;
    s = reinterpret_cast<char*>(at);
  }
  setp(r, 'C', G__strtoksplit(s, P<const char*>(a, 1), from));
}

// Objects of the C library that a script may read: known to the block registry.
char* hostText(char* p) {
  if (p) G__addblock(reinterpret_cast<long>(p), static_cast<long>(std::strlen(p)) + 1, G__BLOCK_HOST);
  return p;
}

void tmResult(G__value* r, std::tm* p) {
  if (p) G__addblock(reinterpret_cast<long>(p), sizeof(std::tm), G__BLOCK_HOST);
  setp(r, 'U', p);
  r->tagnum = tagOf("tm");
}

// div and ldiv results: a small ring of result objects, each holding quotient then remainder.
void G__divresult(G__value* r, long numerator, long denominator, const char* type) {
  const int td = G__search_typename_exact(type, -1);
  if (td < 0 || G__typedefs.tagnum[td] < 0) {
    G__fprinterr(G__errstream, "Erreur: class,struct,union ou type %s non défini", type);
    G__genericerror(nullptr);
    *r = G__nullvalue;
    return;
  }
  if (denominator == 0) {
    G__genericerror("Erreur: '/' division par zéro");
    *r = G__nullvalue;
    return;
  }
  static long ring[16][2];
  static int next = 0;
  if (!G__liveblockat(reinterpret_cast<long>(ring))) G__addblock(reinterpret_cast<long>(ring), sizeof ring, G__BLOCK_HOST);
  long* slot = ring[next];
  next = (next + 1) % 16;
  if (std::strcmp(type, "div_t") == 0) {
    const std::div_t d = std::div(static_cast<int>(numerator), static_cast<int>(denominator));
    const int words[2] = {d.quot, d.rem};
    std::memcpy(slot, words, sizeof words);
  } else {
    const std::ldiv_t d = std::ldiv(numerator, denominator);
    slot[0] = d.quot;
    slot[1] = d.rem;
  }
  G__letint(r, 'u', reinterpret_cast<long>(slot));
  r->ref = reinterpret_cast<long>(slot);
  r->tagnum = G__typedefs.tagnum[td];
  r->typenum = td;
}

bool wrote(const char* name, int index, long address, long bytes) {
  return G__checkwritesize(name, index, address, bytes) != 0;
}

// A file the script opened: a FILE record of the block registry until fclose.
FILE* openedFile(FILE* f) {
  if (f) G__addblock(reinterpret_cast<long>(f), sizeof(FILE), G__BLOCK_FILE);
  if (f && G__tracking()) G__addalloctable(reinterpret_cast<long>(f), 'E', -1);
  return f;
}

// A block the script allocated, tracked under the reference-count mode.
long heapBlock(long address) {
  if (address && G__tracking()) G__addalloctable(address, 'y', -1);
  return address;
}

// A block or file the script releases: its tracked pointers become null.
void untrack(long address) {
  if (G__istrackedalloc(address)) G__delalloctable(address);
}

// A text read up to a count given by argument n: the bytes up to the count or to the first
// zero lie in one live block.
bool boundedText(Args a, int i, int n, const char* name) {
  const long limit = U(a, n) > static_cast<unsigned long>(std::numeric_limits<long>::max()) ? std::numeric_limits<long>::max() : I(a, n);
  return G__checktextn(I(a, i), limit, name, i) >= 0;
}

// The end pointer of the strto functions: null, or room for one pointer.
bool endPointer(Args a, int i, const char* name) {
  return I(a, i) == 0 || !wrote(name, i, I(a, i), sizeof(char*));
}

#define FN(body) [](G__value * r, Args a, const char* name) { (void)r; (void)a; (void)name; body; }

const std::vector<Entry>& table() {
  static std::vector<Entry> entries = [] {
    std::vector<Entry> e = {
        {"cos", 1, {}, 'd', FN(setd(r, std::cos(D(a, 0))))},
        {"sin", 1, {}, 'd', FN(setd(r, std::sin(D(a, 0))))},
        {"tan", 1, {}, 'd', FN(setd(r, std::tan(D(a, 0))))},
        {"exp", 1, {dr(0, -kInf, 709)}, 'd', FN(setd(r, std::exp(D(a, 0))))},
        {"log", 1, {dr(0, 0, kInf)}, 'd', FN(setd(r, std::log(D(a, 0))))},
        {"log10", 1, {dr(0, 0, kInf)}, 'd', FN(setd(r, std::log10(D(a, 0))))},
        {"fabs", 1, {}, 'd', FN(setd(r, std::fabs(D(a, 0))))},
        {"sqrt", 1, {}, 'd', FN(setd(r, std::sqrt(D(a, 0))))},
        {"fgets", 3, {nn(0, 'C'), ir(1, 0, 32767), nn(2, 'E')}, 'C', FN({
           if (wrote(name, 0, I(a, 0), I(a, 1))) return;
           setp(r, 'C', G__consolefgets(P<char*>(a, 0), static_cast<int>(I(a, 1)), S(a, 2)));
         })},
        {"pow", 2, {}, 'd', FN(setd(r, std::pow(D(a, 0), D(a, 1))))},
        {"floor", 1, {}, 'd', FN(setd(r, std::floor(D(a, 0))))},
        {"fmod", 2, {}, 'd', FN({
           if (D(a, 1) == 0.0) {
             G__genericerror("Erreur: fmod() division par zéro");
             *r = G__nullvalue;
             return;
           }
           setd(r, std::fmod(D(a, 0), D(a, 1)));
         })},
        {"acos", 1, {dr(0, -1, 1)}, 'd', FN(setd(r, std::acos(D(a, 0))))},
        {"asin", 1, {dr(0, -1, 1)}, 'd', FN(setd(r, std::asin(D(a, 0))))},
        {"atan", 1, {}, 'd', FN(setd(r, std::atan(D(a, 0))))},
        {"atan2", 2, {}, 'd', FN(setd(r, std::atan2(D(a, 0), D(a, 1))))},
        {"cosh", 1, {dr(0, -710, 710)}, 'd', FN(setd(r, std::cosh(D(a, 0))))},
        {"sinh", 1, {}, 'd', FN(setd(r, std::sinh(D(a, 0))))},
        {"tanh", 1, {}, 'd', FN(setd(r, std::tanh(D(a, 0))))},
        {"abs", 1, {}, 'i', FN(seti(r, 'i', std::abs(static_cast<int>(I(a, 0)))))},
        {"atof", 1, {nn(0, 'C'), tx(0)}, 'd', FN(setd(r, std::atof(P<const char*>(a, 0))))},
        {"atoi", 1, {nn(0, 'C'), tx(0)}, 'i', FN(seti(r, 'i', std::atoi(P<const char*>(a, 0))))},
        {"atol", 1, {nn(0, 'C'), tx(0)}, 'l', FN(seti(r, 'l', std::atol(P<const char*>(a, 0))))},
        {"fflush", 1, {nn(0, 'E')}, 'i', FN(seti(r, 'i', std::fflush(S(a, 0))))},
        {"fgetc", 1, {nn(0, 'E')}, 'i', FN(seti(r, 'i', std::fgetc(S(a, 0))))},
        {"labs", 1, {}, 'l', FN(seti(r, 'l', std::labs(I(a, 0))))},
        {"asctime", 1, {nn(0, 'U'), rd(0, sizeof(std::tm))}, 'C', FN(setp(r, 'C', hostText(std::asctime(P<const std::tm*>(a, 0)))))},
        {"calloc", 2, {}, 'Y', FN({
           unsigned long bytes = 0;
           const bool fits = !__builtin_mul_overflow(U(a, 0), U(a, 1), &bytes) && bytes <= kMaxAllocation;
           seti(r, 'Y', fits ? heapBlock(G__allocblock(static_cast<long>(bytes), G__BLOCK_HEAP)) : 0);
         })},
        {"ceil", 1, {}, 'd', FN(setd(r, std::ceil(D(a, 0))))},
        {"clock", 0, {}, 'k', FN(seti(r, 'k', static_cast<long>(std::clock())))},
        {"ctime", 1, {nn(0, 'Y'), rd(0, sizeof(std::time_t))}, 'C', FN(setp(r, 'C', hostText(std::ctime(P<const std::time_t*>(a, 0)))))},
        {"difftime", 2, {}, 'd', FN(setd(r, std::difftime(I(a, 0), I(a, 1))))},
        {"div", 2, {}, 'u', FN(G__divresult(r, I(a, 0), I(a, 1), "div_t"))},
        {"feof", 1, {nn(0, 'E')}, 'i', FN(seti(r, 'i', std::feof(S(a, 0))))},
        {"ferror", 1, {nn(0, 'E')}, 'i', FN(seti(r, 'i', std::ferror(S(a, 0))))},
        {"fgetpos", 2, {nn(0, 'E'), nn(1, 'Y')}, 'i', FN({
           if (wrote(name, 1, I(a, 1), sizeof(std::fpos_t))) return;
           seti(r, 'i', std::fgetpos(S(a, 0), P<std::fpos_t*>(a, 1)));
         })},
        {"fputc", 2, {nn(1, 'E')}, 'i', FN(seti(r, 'i', G__consolefputc(static_cast<int>(I(a, 0)), S(a, 1))))},
        {"fputs", 2, {nn(0, 'C'), tx(0), nn(1, 'E')}, 'i', FN(seti(r, 'i', G__consolefputs(P<const char*>(a, 0), S(a, 1))))},
        {"fread", 4, {nn(0, 'Y'), nn(3, 'E')}, 'h', FN({
           if (wrote(name, 0, I(a, 0), bytesOf(U(a, 1), U(a, 2)))) return;
           seti(r, 'h', static_cast<long>(std::fread(P<void*>(a, 0), static_cast<size_t>(I(a, 1)),
                                                     static_cast<size_t>(I(a, 2)), S(a, 3))));
         })},
        {"free", 1, {}, 0, FN({
           *r = G__nullvalue;
           if (I(a, 0) && G__checkrelease(I(a, 0), G__BLOCK_HEAP, "free")) {
             untrack(I(a, 0));
             G__freeblock(I(a, 0));
           }
         })},
        {"freopen", 3, {nn(0, 'C'), tx(0), nn(1, 'C'), tx(1), nn(2, 'E')}, 'E', FN({
           FILE* f = std::freopen(P<const char*>(a, 0), P<const char*>(a, 1), S(a, 2));
           if (!f) G__retireblock(I(a, 2));  // the stream was closed
           setp(r, 'E', f);
         })},
        {"frexp", 2, {nn(1, 'I')}, 'd', FN({
           if (wrote(name, 1, I(a, 1), sizeof(int))) return;
           setd(r, std::frexp(D(a, 0), P<int*>(a, 1)));
         })},
        {"fseek", 3, {nn(0, 'E')}, 'i', FN(seti(r, 'i', std::fseek(S(a, 0), I(a, 1), static_cast<int>(I(a, 2)))))},
        {"fsetpos", 2, {nn(0, 'E'), nn(1, 'Y'), rd(1, sizeof(std::fpos_t))}, 'i', FN(seti(r, 'i', std::fsetpos(S(a, 0), P<const std::fpos_t*>(a, 1))))},
        {"ftell", 1, {nn(0, 'E')}, 'l', FN(seti(r, 'l', std::ftell(S(a, 0))))},
        {"fwrite", 4, {nn(0, 'Y'), rd(0, 1, 1, 2), nn(3, 'E')}, 'h', FN({
           std::fflush(G__outstream);
           seti(r, 'h', static_cast<long>(std::fwrite(P<const void*>(a, 0), static_cast<size_t>(I(a, 1)),
                                                      static_cast<size_t>(I(a, 2)), S(a, 3))));
         })},
        {"getc", 1, {nn(0, 'E')}, 'i', FN(seti(r, 'i', std::getc(S(a, 0))))},
        {"getchar", 0, {}, 'i', FN({
           if (G__outstream) std::fflush(G__outstream);
           seti(r, 'i', std::fgetc(G__instream ? G__instream : stdin));
         })},
        {"getenv", 1, {nn(0, 'C'), tx(0)}, 'C', FN(setp(r, 'C', hostText(std::getenv(P<const char*>(a, 0)))))},
        {"gets", 1, {nn(0, 'C')}, 'C', FN({
           if (wrote(name, 0, I(a, 0), 256)) return;
           if (G__outstream) std::fflush(G__outstream);
           setp(r, 'C', G__consolefgets(P<char*>(a, 0), 256, G__instream ? G__instream : stdin));
         })},
        {"gmtime", 1, {nn(0, 'Y'), rd(0, sizeof(std::time_t))}, 'U', FN(tmResult(r, std::gmtime(P<const std::time_t*>(a, 0))))},
        {"isalnum", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::isalnum(static_cast<int>(I(a, 0))) : 0))},
        {"isalpha", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::isalpha(static_cast<int>(I(a, 0))) : 0))},
        {"iscntrl", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::iscntrl(static_cast<int>(I(a, 0))) : 0))},
        {"isdigit", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::isdigit(static_cast<int>(I(a, 0))) : 0))},
        {"isgraph", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::isgraph(static_cast<int>(I(a, 0))) : 0))},
        {"islower", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::islower(static_cast<int>(I(a, 0))) : 0))},
        {"isprint", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::isprint(static_cast<int>(I(a, 0))) : 0))},
        {"ispunct", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::ispunct(static_cast<int>(I(a, 0))) : 0))},
        {"isspace", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::isspace(static_cast<int>(I(a, 0))) : 0))},
        {"isupper", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::isupper(static_cast<int>(I(a, 0))) : 0))},
        {"isxdigit", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::isxdigit(static_cast<int>(I(a, 0))) : 0))},
        {"ldexp", 2, {}, 'd', FN(setd(r, std::ldexp(D(a, 0), static_cast<int>(I(a, 1)))))},
        {"ldiv", 2, {}, 'u', FN(G__divresult(r, I(a, 0), I(a, 1), "ldiv_t"))},
        {"localeconv", 0, {}, 'U', FN({
           std::lconv* l = std::localeconv();
           G__addblock(reinterpret_cast<long>(l), sizeof(std::lconv), G__BLOCK_HOST);
           // Its texts are read by the script too.
           for (char* text : {l->decimal_point, l->thousands_sep, l->grouping, l->int_curr_symbol, l->currency_symbol,
                              l->mon_decimal_point, l->mon_thousands_sep, l->mon_grouping, l->positive_sign,
                              l->negative_sign})
             if (text && !G__liveblockat(reinterpret_cast<long>(text))) hostText(text);
           setp(r, 'U', l);
           r->tagnum = tagOf("lconv");
         })},
        {"localtime", 1, {nn(0, 'Y'), rd(0, sizeof(std::time_t))}, 'U', FN(tmResult(r, std::localtime(P<const std::time_t*>(a, 0))))},
        {"malloc", 1, {}, 'Y', FN(seti(r, 'Y', U(a, 0) <= kMaxAllocation ? heapBlock(G__allocblock(I(a, 0), G__BLOCK_HEAP)) : 0))},
        {"mblen", 2, {nn(0, 'C'), rd(0, 1, 1)}, 'i', FN(seti(r, 'i', std::mblen(P<const char*>(a, 0), static_cast<size_t>(I(a, 1)))))},
        {"mbstowcs", 3, {nn(0, 'Y'), nn(1, 'C'), tx(1)}, 'h', FN({
           if (wrote(name, 0, I(a, 0), bytesOf(U(a, 2), sizeof(wchar_t)))) return;
           seti(r, 'h', static_cast<long>(std::mbstowcs(P<wchar_t*>(a, 0), P<const char*>(a, 1), static_cast<size_t>(I(a, 2)))));
         })},
        {"mbtowc", 3, {nn(0, 'Y'), nn(1, 'C'), rd(1, 1, 2)}, 'i', FN(if (!wrote(name, 0, I(a, 0), sizeof(wchar_t)))
         seti(r, 'i', std::mbtowc(P<wchar_t*>(a, 0), P<const char*>(a, 1), static_cast<size_t>(I(a, 2)))))},
        {"memchr", 3, {nn(0, 'Y'), rd(0, 1, 2)}, 'Y',
         FN(setp(r, 'Y', std::memchr(P<void*>(a, 0), static_cast<int>(I(a, 1)), static_cast<size_t>(I(a, 2)))))},
        {"memcmp", 3, {nn(0, 'Y'), nn(1, 'Y'), rd(0, 1, 2), rd(1, 1, 2)}, 'i',
         FN(seti(r, 'i', std::memcmp(P<const void*>(a, 0), P<const void*>(a, 1), static_cast<size_t>(I(a, 2)))))},
        {"memcpy", 3, {nn(0, 'Y'), nn(1, 'Y'), rd(1, 1, 2)}, 'Y', FN({
           if (wrote(name, 0, I(a, 0), I(a, 2))) return;
           // Ranges that overlap (undefined in C) are copied as through a temporary.
           setp(r, 'Y', std::memmove(P<void*>(a, 0), P<const void*>(a, 1), static_cast<size_t>(I(a, 2))));
         })},
        {"memmove", 3, {nn(0, 'Y'), nn(1, 'Y'), rd(1, 1, 2)}, 'Y', FN({
           if (wrote(name, 0, I(a, 0), I(a, 2))) return;
           setp(r, 'Y', std::memmove(P<void*>(a, 0), P<const void*>(a, 1), static_cast<size_t>(I(a, 2))));
         })},
        {"memset", 3, {nn(0, 'Y')}, 'Y', FN({
           if (wrote(name, 0, I(a, 0), I(a, 2))) return;
           setp(r, 'Y', std::memset(P<void*>(a, 0), static_cast<int>(I(a, 1)), static_cast<size_t>(I(a, 2))));
         })},
        {"mktime", 1, {nn(0, 'U')}, 'l', FN({
           if (wrote(name, 0, I(a, 0), sizeof(std::tm))) return;
           seti(r, 'l', static_cast<long>(std::mktime(P<std::tm*>(a, 0))));
           typedefResult(r, "time_t");
           r->ref = 0;
         })},
        {"modf", 2, {}, 'd', FN({
           double whole = 0;
           const double frac = std::modf(D(a, 0), &whole);
           const long dest = I(a, 1);
           if (dest) {
             if (wrote(name, 1, dest, sizeof(double))) return;
             std::memcpy(reinterpret_cast<void*>(dest), &whole, sizeof whole);
           }
           setd(r, frac);
         })},
        {"perror", 1, {}, 0, FN({
           if (G__outstream) std::fflush(G__outstream);
           if (I(a, 0) && G__checktext(I(a, 0), name, 0) < 0) return;
           std::perror(P<const char*>(a, 0));
           *r = G__nullvalue;
         })},
        {"putc", 2, {nn(1, 'E')}, 'i', FN(seti(r, 'i', G__consolefputc(static_cast<int>(I(a, 0)), S(a, 1))))},
        {"putchar", 1, {}, 'i', FN(seti(r, 'i', G__consolefputc(static_cast<int>(I(a, 0)), G__outstream)))},
        {"puts", 1, {nn(0, 'C'), tx(0)}, 'i', FN({
           const int n = G__consolefputs(P<const char*>(a, 0), G__outstream);
           G__consolefputc('\n', G__outstream);
           seti(r, 'i', n);
         })},
        {"raise", 1, {}, 'i', FN({
           seti(r, 'i', std::raise(static_cast<int>(I(a, 0))));
           G__pollsignals();
         })},
        {"rand", 0, {}, 'i', FN(seti(r, 'i', std::rand()))},
        {"realloc", 2, {}, 'Y', FN({
           // A null pointer asks for a new block, as malloc does.
           if (!I(a, 0)) {
             seti(r, 'Y', U(a, 1) <= kMaxAllocation ? heapBlock(G__allocblock(I(a, 1), G__BLOCK_HEAP)) : 0);
             return;
           }
           if (!G__checkrelease(I(a, 0), G__BLOCK_HEAP, "realloc")) return;
           const bool tracked = G__istrackedalloc(I(a, 0));
           // A size no block can have fails as a size the system cannot give: NULL, the old
           // block kept.
           const long moved = U(a, 1) <= kMaxAllocation ? G__reallocblock(I(a, 0), I(a, 1)) : 0;
           // A block resized in place keeps its entry and the slots that refer to it.
           if (tracked && moved && moved != I(a, 0)) {
             G__forgetalloc(I(a, 0));
             G__addalloctable(moved, 'y', -1);
           }
           seti(r, 'Y', moved);
         })},
        {"remove", 1, {nn(0, 'C'), tx(0)}, 'i', FN(seti(r, 'i', std::remove(P<const char*>(a, 0))))},
        {"rename", 2, {nn(0, 'C'), tx(0), nn(1, 'C'), tx(1)}, 'i', FN(seti(r, 'i', std::rename(P<const char*>(a, 0), P<const char*>(a, 1))))},
        {"rewind", 1, {nn(0, 'E')}, 0, FN({
           std::rewind(S(a, 0));
           *r = G__nullvalue;
         })},
        {"setbuf", 2, {nn(0, 'E'), nn(1, 'C')}, 0, FN({
           if (wrote(name, 1, I(a, 1), BUFSIZ)) return;
           // The stream buffers in storage of its own: the script's block may be freed while
           // the stream still writes (see setvbuf).
           std::setvbuf(S(a, 0), nullptr, P<char*>(a, 1) ? _IOFBF : _IONBF, BUFSIZ);
           *r = G__nullvalue;
         })},
        {"setlocale", 2, {nn(1, 'C'), tx(1)}, 'C', FN(setp(r, 'C', hostText(std::setlocale(static_cast<int>(I(a, 0)), P<const char*>(a, 1)))))},
        {"setvbuf", 4, {nn(0, 'E'), nn(1, 'C')}, 'i', FN({
           if (wrote(name, 1, I(a, 1), I(a, 3))) return;
           // The C library would keep the script's buffer past the call and write into it after
           // the script freed it: the stream gets a buffer of its own of the same size.
           seti(r, 'i', std::setvbuf(S(a, 0), nullptr, static_cast<int>(I(a, 2)), static_cast<size_t>(I(a, 3))));
         })},
        {"srand", 1, {}, 0, FN({
           std::srand(static_cast<unsigned>(I(a, 0)));
           *r = G__nullvalue;
         })},
        {"strcat", 2, {nn(0, 'C'), nn(1, 'C'), tx(0), tx(1)}, 'C', FN({
           const size_t kept = std::strlen(P<const char*>(a, 0));
           const size_t added = std::strlen(P<const char*>(a, 1)) + 1;
           if (wrote(name, 0, I(a, 0), static_cast<long>(kept + added))) return;
           // Texts that overlap (undefined in C) are copied as through a temporary.
           std::memmove(P<char*>(a, 0) + kept, P<const char*>(a, 1), added);
           setp(r, 'C', P<char*>(a, 0));
         })},
        {"strchr", 2, {nn(0, 'C'), tx(0)}, 'C', FN(setp(r, 'C', std::strchr(P<char*>(a, 0), static_cast<int>(I(a, 1)))))},
        {"strcmp", 2, {nn(0, 'C'), nn(1, 'C'), tx(0), tx(1)}, 'i', FN(seti(r, 'i', std::strcmp(P<const char*>(a, 0), P<const char*>(a, 1))))},
        {"strcoll", 2, {nn(0, 'C'), nn(1, 'C'), tx(0), tx(1)}, 'i', FN(seti(r, 'i', std::strcoll(P<const char*>(a, 0), P<const char*>(a, 1))))},
        {"strcpy", 2, {nn(0, 'C'), nn(1, 'C'), tx(1)}, 'C', FN({
           const size_t length = std::strlen(P<const char*>(a, 1)) + 1;
           if (wrote(name, 0, I(a, 0), static_cast<long>(length))) return;
           // Texts that overlap (undefined in C) are copied as through a temporary.
           setp(r, 'C', std::memmove(P<char*>(a, 0), P<const char*>(a, 1), length));
         })},
        {"strcspn", 2, {nn(0, 'C'), nn(1, 'C'), tx(0), tx(1)}, 'h', FN(seti(r, 'h', static_cast<long>(std::strcspn(P<const char*>(a, 0), P<const char*>(a, 1)))))},
        {"strerror", 1, {}, 'C', FN(setp(r, 'C', hostText(std::strerror(static_cast<int>(I(a, 0))))))},
        {"strftime", 4, {nn(0, 'C'), nn(2, 'C'), tx(2), nn(3, 'U'), rd(3, sizeof(std::tm))}, 'l', FN({
           if (wrote(name, 0, I(a, 0), I(a, 1))) return;
           seti(r, 'l', static_cast<long>(std::strftime(P<char*>(a, 0), static_cast<size_t>(I(a, 1)), P<const char*>(a, 2),
                                                        P<const std::tm*>(a, 3))));
           typedefResult(r, "size_t");
         })},
        {"strlen", 1, {nn(0, 'C'), tx(0)}, 'h', FN(seti(r, 'h', static_cast<long>(std::strlen(P<const char*>(a, 0)))))},
        {"strncat", 3, {nn(0, 'C'), nn(1, 'C'), tx(0)}, 'C', FN({
           if (!boundedText(a, 1, 2, name)) return;
           const size_t copied = strnlen(P<const char*>(a, 1), std::min(U(a, 2), static_cast<unsigned long>(G__blockroom(I(a, 1)))));
           const long need = static_cast<long>(std::strlen(P<const char*>(a, 0)) + copied + 1);
           if (wrote(name, 0, I(a, 0), need)) return;
           setp(r, 'C', std::strncat(P<char*>(a, 0), P<const char*>(a, 1), static_cast<size_t>(I(a, 2))));
         })},
        {"strncmp", 3, {nn(0, 'C'), nn(1, 'C')}, 'i', FN(if (boundedText(a, 0, 2, name) && boundedText(a, 1, 2, name))
         seti(r, 'i', std::strncmp(P<const char*>(a, 0), P<const char*>(a, 1), static_cast<size_t>(I(a, 2)))))},
        {"strncpy", 3, {nn(0, 'C'), nn(1, 'C')}, 'C', FN({
           if (wrote(name, 0, I(a, 0), I(a, 2)) || !boundedText(a, 1, 2, name)) return;
           setp(r, 'C', std::strncpy(P<char*>(a, 0), P<const char*>(a, 1), static_cast<size_t>(I(a, 2))));
         })},
        {"strpbrk", 2, {nn(0, 'C'), nn(1, 'C'), tx(0), tx(1)}, 'C', FN(setp(r, 'C', std::strpbrk(P<char*>(a, 0), P<const char*>(a, 1))))},
        {"strrchr", 2, {nn(0, 'C'), tx(0)}, 'C', FN(setp(r, 'C', std::strrchr(P<char*>(a, 0), static_cast<int>(I(a, 1)))))},
        {"strspn", 2, {nn(0, 'C'), nn(1, 'C'), tx(0), tx(1)}, 'h', FN(seti(r, 'h', static_cast<long>(std::strspn(P<const char*>(a, 0), P<const char*>(a, 1)))))},
        {"strstr", 2, {nn(0, 'C'), nn(1, 'C'), tx(0), tx(1)}, 'C', FN(setp(r, 'C', std::strstr(P<char*>(a, 0), P<const char*>(a, 1))))},
        {"strtod", 2, {nn(0, 'C'), tx(0), pair(1, 'C', 'i')}, 'd', FN(if (endPointer(a, 1, name)) setd(r, std::strtod(P<const char*>(a, 0), P<char**>(a, 1))))},
        {"strtok", 2, {pair(0, 'C', 'i'), txz(0), nn(1, 'C'), tx(1)}, 'C', FN(scriptStrtok(r, a, name))},
        {"strtol", 3, {nn(0, 'C'), tx(0), pair(1, 'C', 'i'), ir(2, 0, 36)}, 'l',
         FN(if (endPointer(a, 1, name)) seti(r, 'l', std::strtol(P<const char*>(a, 0), P<char**>(a, 1), static_cast<int>(I(a, 2)))))},
        {"strtoul", 3, {nn(0, 'C'), tx(0), pair(1, 'C', 'i'), ir(2, 0, 36)}, 'k',
         FN(if (endPointer(a, 1, name)) seti(r, 'k', static_cast<long>(std::strtoul(P<const char*>(a, 0), P<char**>(a, 1), static_cast<int>(I(a, 2))))))},
        {"strxfrm", 3, {nn(0, 'C'), nn(1, 'C'), tx(1)}, 'h', FN({
           if (wrote(name, 0, I(a, 0), I(a, 2))) return;
           seti(r, 'h', static_cast<long>(std::strxfrm(P<char*>(a, 0), P<const char*>(a, 1), static_cast<size_t>(I(a, 2)))));
         })},
        {"system", 1, {pair(0, 'C', 'i'), txz(0)}, 'i', FN(seti(r, 'i', G__runshellcommand(P<const char*>(a, 0))))},
        {"time", 1, {}, 'l', FN({
           const long dest = I(a, 0);
           if (dest && wrote(name, 0, dest, sizeof(std::time_t))) return;
           seti(r, 'l', static_cast<long>(std::time(P<std::time_t*>(a, 0))));
         })},
        {"tmpfile", 0, {}, 'E', FN(setp(r, 'E', openedFile(std::tmpfile())))},
        {"tmpnam", 1, {pair(0, 'C', 'i')}, 'C', FN({
           // The name is made in the interpreter's own buffer: a script buffer could be short.
           static char buffer[L_tmpnam + 64];
           char tmpl[] = "/tmp/tavrinXXXXXX";
           const int fd = mkstemp(tmpl);
           if (fd < 0) {
             setp(r, 'C', static_cast<char*>(nullptr));
             return;
           }
           close(fd);
           std::snprintf(buffer, sizeof buffer, "%s", tmpl);
           char* dest = P<char*>(a, 0);
           if (dest) {
             if (wrote(name, 0, I(a, 0), L_tmpnam)) return;
             const size_t length = strnlen(buffer, L_tmpnam - 1);
             std::memcpy(dest, buffer, length);
             dest[length] = 0;
             setp(r, 'C', dest);
             return;
           }
           setp(r, 'C', hostText(buffer));
         })},
        {"tolower", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::tolower(static_cast<int>(I(a, 0))) : I(a, 0)))},
        {"toupper", 1, {}, 'i', FN(seti(r, 'i', cls(I(a, 0)) ? std::toupper(static_cast<int>(I(a, 0))) : I(a, 0)))},
        {"ungetc", 2, {nn(1, 'E')}, 'i', FN(seti(r, 'i', std::ungetc(static_cast<int>(I(a, 0)), S(a, 1))))},
        {"wcstombs", 3, {nn(0, 'C'), nn(1, 'Y'), rd(1, sizeof(wchar_t), 2)}, 'h', FN({
           if (wrote(name, 0, I(a, 0), I(a, 2))) return;
           seti(r, 'h', static_cast<long>(std::wcstombs(P<char*>(a, 0), P<const wchar_t*>(a, 1), static_cast<size_t>(I(a, 2)))));
         })},
        {"wctomb", 2, {nn(0, 'C')}, 'i', FN({
           if (wrote(name, 0, I(a, 0), MB_CUR_MAX)) return;
           seti(r, 'i', std::wctomb(P<char*>(a, 0), static_cast<wchar_t>(I(a, 1))));
         })},
        {"fopen", 2, {nn(0, 'C'), tx(0), nn(1, 'C'), tx(1)}, 'E',
         FN(setp(r, 'E', openedFile(std::fopen(P<const char*>(a, 0), P<const char*>(a, 1)))))},
        {"fclose", 1, {nn(0, 'E')}, 'i', FN({
           if (!G__checkrelease(I(a, 0), G__BLOCK_FILE, "fclose")) return;
           untrack(I(a, 0));
           G__retireblock(I(a, 0));
           seti(r, 'i', std::fclose(S(a, 0)));
         })},
        {"clearerr", 1, {nn(0, 'E')}, 0, FN({
           std::clearerr(S(a, 0));
           *r = G__nullvalue;
         })},
        {"abort", 0, {}, 0, FN({
           std::fflush(nullptr);
           std::abort();
         })},
    };
    for (Entry& entry : e) {
      entry.hash = G__namehash(entry.name);
      if (std::strcmp(entry.name, "malloc") == 0) entry.allocation = 'm';
      if (std::strcmp(entry.name, "free") == 0) entry.allocation = 'f';
    }
    return e;
  }();
  return entries;
}

// The first entry of each name, for a lookup that does not walk the table.
const Entry* entryNamed(const char* name) {
  static const std::unordered_map<std::string_view, const Entry*> byName = [] {
    std::unordered_map<std::string_view, const Entry*> m;
    for (const Entry& e : table()) m.emplace(e.name, &e);
    return m;
  }();
  const auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

#undef FN

bool runCheck(const Check& c, const G__param* args, G__value* result, const char* name) {
  const G__value& v = args->para[c.index];
  switch (c.kind) {
    case 'N':
      if (G__checkpointerparam(c.index, c.a == 'Y' ? (v.type ? v.type : 'Y') : c.a, v, result, name)) return false;
      // fclose says itself what is wrong with a stream it is given.
      return c.a != 'E' || std::strcmp(name, "fclose") == 0 || G__checkfile(G__intof(v), name, c.index);
    case 'S':
      return (c.a == 'z' && G__intof(v) == 0) || G__checktext(G__intof(v), name, c.index) >= 0;
    case 'R': {
      // Sizes are the library's size_t: a negative one is a huge count.
      unsigned long bytes = static_cast<unsigned long>(c.low);
      if (c.a >= 0) bytes = static_cast<unsigned long>(bytesOf(bytes, static_cast<unsigned long>(G__intof(args->para[static_cast<int>(c.a)]))));
      if (c.b >= 0) bytes = static_cast<unsigned long>(bytesOf(bytes, static_cast<unsigned long>(G__intof(args->para[static_cast<int>(c.b)]))));
      if (bytes == 0) return true;
      const long room = G__blockroom(G__intof(v));
      if (room >= 0 && static_cast<unsigned long>(room) >= bytes) return true;
      if (room > 0)
        G__fprinterr(G__errstream, "Erreur: %s param[%d] : %lu octets lus dans un objet de %ld octets", name, c.index,
                     bytes, room);
      else
        G__fprinterr(G__errstream, "Erreur: %s param[%d] : lecture hors de tout objet", name, c.index);
      G__genericerror(nullptr);
      return false;
    }
    case 'T':
      return G__checktypepair(c.index, c.a, c.b, v, result, name) == 0;
    case 'I':
      return G__checkintrange(c.index, static_cast<long>(c.low), static_cast<long>(c.high), v, result, name) == 0;
    case 'D':
      return G__checkdoublerange(c.index, c.low, c.high, v, result, name) == 0;
    default:
      return true;
  }
}

}  // namespace

const char* G__clibraryname(int index) {
  const auto& t = table();
  return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)].name : nullptr;
}

int G__clibraryhas(const char* name) { return entryNamed(name) ? 1 : 0; }

int G__clibrarypureresult(const char* name, int argc) {
  const Entry* e = entryNamed(name);
  if (!e || e->argc != argc || !e->checks.empty() || e->allocation) return 0;
  return e->result == 'd' || e->result == 'i' || e->result == 'l' ? e->result : 0;
}

int G__clibraryresult(const char* name, int argc) {
  const Entry* e = entryNamed(name);
  return e && e->argc == argc && !e->allocation ? e->result : 0;
}

G__mathroutine G__clibrarymath(const char* name, int argc) {
  using One = double (*)(double);
  using Two = double (*)(double, double);
  static const std::unordered_map<std::string_view, One> ones = {
      {"cos", static_cast<One>(std::cos)},   {"sin", static_cast<One>(std::sin)},
      {"tan", static_cast<One>(std::tan)},   {"fabs", static_cast<One>(std::fabs)},
      {"sqrt", static_cast<One>(std::sqrt)}, {"floor", static_cast<One>(std::floor)},
      {"ceil", static_cast<One>(std::ceil)}, {"atan", static_cast<One>(std::atan)},
      {"sinh", static_cast<One>(std::sinh)}, {"tanh", static_cast<One>(std::tanh)}};
  static const std::unordered_map<std::string_view, Two> twos = {{"pow", static_cast<Two>(std::pow)},
                                                                  {"atan2", static_cast<Two>(std::atan2)}};
  G__mathroutine r;
  // Only a function the table calls without a check: its entry decides.
  if (G__clibrarypureresult(name, argc) != 'd') return r;
  if (argc == 1) {
    auto it = ones.find(name);
    if (it != ones.end()) r.one = it->second;
  } else if (argc == 2) {
    auto it = twos.find(name);
    if (it != twos.end()) r.two = it->second;
  }
  return r;
}

namespace {

// The call of one entry once the name is known: the security mask, the argument count,
// the checks, then the function.
int callEntry(G__value* result, const Entry& e, G__param* args) {
  const char* name = e.name;
  if (e.allocation) {
    if (e.allocation == 'm') *result = G__nullvalue;
    if ((G__securitymask & 0x20) && e.allocation == 'm' && G__reportsecurityviolation(0x20)) return 1;
    if ((G__securitymask & 0x100000) && G__reportsecurityviolation(0x100000)) return 1;
  }
  if (args->paran != e.argc) {
    G__paramcountwarning(name, e.argc, args->paran);
    *result = G__nullvalue;
    return 1;
  }
  if (G__compileonly) {
    if (e.result) G__letint(result, e.result, 0);
    else *result = G__nullvalue;
    return 1;
  }
  for (const Check& c : e.checks) {
    if (!runCheck(c, args, result, name)) {
      *result = G__nullvalue;
      return 1;
    }
  }
  *result = G__nullvalue;
  e.call(result, args, name);
  return 1;
}

// The entry of that name and hash (a hash that is not the name's own finds none).
const Entry* findEntry(const char* name, int hash) {
  const Entry* e = entryNamed(name);
  return e && e->hash == hash ? e : nullptr;
}

}  // namespace

long G__strtokplace() { return strtokPlace(); }

char* G__strtoksplit(char* s, const char* delims, long from) {
  long& held = strtokPlace();
  s += std::strspn(s, delims);
  if (!*s) {
    held = 0;
    return nullptr;
  }
  char* end = s + std::strcspn(s, delims);
  if (!*end) {
    held = 0;
    return s;
  }
  *end = 0;
  const long next = reinterpret_cast<long>(end + 1);
  // Going on in the text of a held place whose block lives: the next place lies in the same
  // block, whose tag it keeps (the tag G__holdpointer would find for it again).
  held = from & G__POINTERTAGMASK ? next | (from & G__POINTERTAGMASK) : G__holdpointer(next);
  return s;
}

int G__clibrarycall(G__value* result, const char* name, G__param* args, int hash) {
  if ((G__securitymask & 0x400000) && G__reportsecurityviolation(0x400000)) return 0;
  const Entry* e = findEntry(name, hash);
  return e ? callEntry(result, *e, args) : 0;
}

int G__librarycall(G__value* result, G__librarycallsite* site, const char* name, G__param* args, int hash) {
  if (!site->resolved) {
    site->entry = findEntry(name, hash);
    site->builtin = G__findbuiltin(name);
    site->resolved = true;
  }
  const bool refused = (G__securitymask & 0x400000) && G__reportsecurityviolation(0x400000);
  if (site->entry && !refused) return callEntry(result, *static_cast<const Entry*>(site->entry), args);
  return site->builtin ? G__callbuiltinrow(result, site->builtin, name, args) : G__callbuiltin(result, name, args, hash);
}

extern "C" int G__tracemode(int on) {
  G__traceflag = on;
  G__traceon = on;
  G__setdebugcond();
  return G__traceflag;
}

extern "C" int G__stepmode(int mode) {
  G__stepflag = mode == 0 ? 0 : 1;
  G__stepoverdepth = (mode == 0 || mode == 1) ? 0 : 3;
  G__setdebugcond();
  return G__stepflag;
}

extern "C" int G__gettracemode() { return G__traceflag; }
extern "C" int G__getstepmode() { return G__stepflag; }

extern "C" int G__optimizemode(int level) {
  G__optimizelevel = level;
  G__optimizelevelset = level;
  return level;
}

extern "C" int G__getoptimizemode() { return G__optimizelevelset; }
