// The value record G__value that every datum of the interpreter travels in, its type
// letters with their tests, and the operations on values (make, convert, dereference,
// store through). The layout is shared with compiled dictionaries: it is pinned below.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

// Text limits shared by the readers, the executor and the call code.
constexpr int G__ONELINE = 256;    // one name, one argument text, one label
constexpr int G__LONGLINE = 1024;  // one statement or expression text

// One value (defined in the public header that compiled dictionaries include, so the two
// never disagree). Copied whole, by value; it owns nothing.
#define G__TAVRIN_CORE 1
#include "api/include/G__ci.h"

static_assert(sizeof(long) == 8 && sizeof(void*) == 8, "the interpreter assumes LP64");
static_assert(offsetof(G__value, obj) == 0);
static_assert(offsetof(G__value, obj.reftype.reftype) == 8);
static_assert(offsetof(G__value, type) == 16);
static_assert(offsetof(G__value, tagnum) == 20);
static_assert(offsetof(G__value, typenum) == 24);
static_assert(offsetof(G__value, ref) == 32);
static_assert(offsetof(G__value, isconst) == 40);
static_assert(sizeof(G__value) == 48);

// ---- Type letters -------------------------------------------------------------------
// Lower case names a type, upper case a pointer to it (deeper levels in the pointer level).
enum G__typeletter : int {
  G__NOTYPE = 0,      // the null value
  G__P2MEMFUNC = 'a', // pointer to member function; also the switch-start marker
  G__UCHAR = 'b',
  G__CHAR = 'c',
  G__DOUBLE = 'd',
  G__FILETYPE = 'e',  // FILE object of the C library
  G__FLOAT = 'f',     // held as a double
  G__BOOLTYPE = 'g',
  G__UINT = 'h',
  G__INT = 'i',       // with an enum tag: a value of that enumeration
  G__ULONG = 'k',
  G__LONG = 'l',
  G__STMTMACRO = 'm', // statement macro, value = body position
  G__LONGDOUBLE = 'n',// long double: the nearest double in obj.d, the rest in reserved (below)
  G__AUTO = 'o',
  G__MACROINT = 'p',  // integer macro constant; 'P' floating macro constant
  G__VOID = 'q',
  G__USHORT = 'r',
  G__SHORT = 's',
  G__TYPEDEFING = 't',// while a typedef is read; 'T' string macro constant
  G__CLASS = 'u',     // class/struct/union/enum/namespace object (value = address)
  G__LOGIC = 'w',
  G__MACROINT2 = 'x',
  G__VOID2 = 'y',
  G__DEFAULTLABEL = 'z',  // 'Z': block-end markers
};

inline bool G__isupperletter(int t) { return t >= 'A' && t <= 'Z'; }
inline int G__lowerletter(int t) { return (t >= 'A' && t <= 'Z') ? t + ('a' - 'A') : t; }
inline int G__upperletter(int t) { return (t >= 'a' && t <= 'z') ? t - ('a' - 'A') : t; }
inline bool G__ispointervalue(const G__value& v) { return G__isupperletter(v.type) && v.type != 'P' && v.type != 'T' && v.type != 'Z' && v.type != 'X'; }
inline bool G__isunsignedletter(int t) { return t == 'b' || t == 'h' || t == 'k' || t == 'r'; }
inline bool G__isfloatingletter(int t) { return t == 'd' || t == 'f' || t == 'n'; }
inline bool G__isintegralletter(int t) {
  switch (t) {
    case 'b': case 'c': case 'g': case 'h': case 'i': case 'k': case 'l': case 'r': case 's':
    case 'p': case 'x':
      return true;
    default:
      return false;
  }
}

// Size in bytes of one object of a fundamental letter (pointers: one host word); 0 unknown.
int G__sizeofletter(int letter);

// ---- Operations -----------------------------------------------------------------------
extern "C" {
void G__letint(G__value* v, int type, long value);
void G__letdouble(G__value* v, int type, double value);
long G__int(G__value v);
double G__double(G__value v);
}
// A floating value as the integer word of the interpreter. A value in [2^63, 2^64) is the
// bits of the unsigned long it converts to, so that it reaches an unsigned long whole; a value
// outside both ranges (or NaN) gives the word the processor gives, LONG_MIN.
inline long G__doubletolong(double d) {
  if (d >= 9223372036854775808.0)
    return d < 18446744073709551616.0 ? static_cast<long>(static_cast<unsigned long>(d)) : LONG_MIN;
  return d >= -9223372036854775808.0 ? static_cast<long>(d) : LONG_MIN;
}
// The same for a long double value.
long G__longdoubletolong(const G__value& v);
// G__int read in place: for the hot paths, which should not copy the whole value.
inline long G__intof(const G__value& v) {
  if (v.type == 'd' || v.type == 'f') return G__doubletolong(v.obj.d);
  return v.type == 'n' ? G__longdoubletolong(v) : v.obj.i;
}

// A long double value ('n'), x87 extended with a 64-bit mantissa: obj.d holds the double
// nearest to it, so that every reader of obj.d sees it as closely as a double can, and
// reserved[0..1] the 11 further mantissa bits: the difference from obj.d as a 16-bit multiple
// of 2^(exponent of obj.d - 64). Only these two pack and unpack it; every fresh value has
// reserved zeroed, so a double read as a long double is exact. Beyond the normal range of a
// double a value keeps only what a double holds: above 1.8e308 it is infinite, below 2.2e-308
// it has a double's (subnormal) precision.
void G__letLongdouble(G__value* v, long double x);
// Any numeric value converted to long double (a long double value unpacked).
long double G__Longdouble(const G__value& v);
G__value G__makelongdouble(long double x);
int G__isfloatingvalue(G__value v);
int G__addressof(G__value* v);
G__value G__unarypointerop(G__value v, int op);
G__value G__derefvalue(G__value v);
// Before "*p = value": the store is checked as a write (so that a refused one is reported
// as "écriture", and a string constant as constant); false after a report.
bool G__checkpointeewrite(const G__value& v);
G__value G__storetoreference(G__value* target, G__value value);
G__value G__storetopointeeop(G__value* target, G__value value);
G__value G__storetopointee(G__value* target, G__value value);
void G__setnull(G__value* v);

// Makes values in one call (tag and typedef -1, no storage).
G__value G__makeint(int letter, long i);
G__value G__makedouble(int letter, double d);

// Reads the value of a fundamental letter stored at an address (pointer letters read one
// host word); the result refers to the address.
G__value G__readstorage(int letter, int reftype, long address);
// Writes a value into storage of the given letter.
void G__writestorage(int letter, int reftype, long address, const G__value& v);
