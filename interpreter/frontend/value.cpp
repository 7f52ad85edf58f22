// Values and type letters: making, converting, dereferencing and storing through values.
#include "frontend/value.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "exec/alloctrack.h"
#include "exec/bytecode.h"
#include "storage/arrayrows.h"
#include "storage/blocks.h"

int G__sizeofletter(int letter) {
  if (G__isupperletter(letter)) return static_cast<int>(sizeof(void*));
  switch (letter) {
    case 'b': case 'c': case 'g': return 1;
    case 'r': case 's': return 2;
    case 'h': case 'i': return 4;
    case 'f': return 4;
    case 'k': case 'l': case 'd': return 8;
    case 'n': return static_cast<int>(sizeof(long double));
    case 'e': return static_cast<int>(sizeof(void*));
    case 'j': return 8;   // pointer to a data member
    case 'a': return 16;  // pointer to a member function
    default: return 0;
  }
}

// Only the type, the number and the level change. The other fields keep their old contents, which
// is why the make functions start from G__nullvalue.
extern "C" void G__letint(G__value* v, int type, long value) {
  v->type = type;
  v->obj.i = value;
  v->obj.reftype.reftype = 0;
}

extern "C" void G__letdouble(G__value* v, int type, double value) {
  // A long double also uses the reserved bytes, where setting obj.d alone would leave an old
  // remainder.
  if (type == 'n') return G__letLongdouble(v, value);
  v->type = type;
  v->obj.d = value;
}

static_assert(sizeof(long double) == 16 && alignof(long double) == 16 && LDBL_MANT_DIG == 64,
              "long double is the x87 extended type");

// Splits x into the nearest double and a small signed remainder, counted in units of 2^(e-64),
// with e the exponent of that double. For 1 + 2^-63 the double is 1 and the remainder 2;
// G__Longdouble adds 2 * 2^-64 and gets x back.
void G__letLongdouble(G__value* v, long double x) {
  const double hi = static_cast<double>(x);
  short low = 0;
  // Zero, infinities, NaN and subnormal doubles get no remainder and keep just the double.
  if (std::isnormal(hi)) {
    // x - hi is exact: both have 64-bit mantissas and hi is the nearest double to x.
    const long double scaled = std::ldexp(x - hi, 64 - std::ilogb(hi));
    // Rounding to the nearest double leaves at most 2048 units, which fits a short. The test
    // guards the cast, and anything else keeps the remainder at 0.
    if (std::fabs(scaled) <= 32767 && scaled == std::trunc(scaled)) low = static_cast<short>(scaled);
  }
  v->type = 'n';
  v->obj.d = hi;
  // Written even when it is 0, so that the remainder of an earlier value is cleared.
  std::memcpy(v->reserved, &low, sizeof low);
}

long double G__Longdouble(const G__value& v) {
  switch (v.type) {
    case 'n': {
      short low;
      std::memcpy(&low, v.reserved, sizeof low);
      const long double hi = v.obj.d;
      return low ? hi + std::ldexp(static_cast<long double>(low), std::ilogb(v.obj.d) - 64) : hi;
    }
    case 'd': case 'f': case 'w': return v.obj.d;
    // Going through unsigned int drops the sign extension: -1 in obj.i reads as 4294967295.
    case 'b': case 'h': case 'r': return static_cast<unsigned int>(v.obj.i);
    case 'k': return static_cast<unsigned long>(v.obj.i);
    default: return v.obj.i;
  }
}

G__value G__makelongdouble(long double x) {
  G__value v = G__nullvalue;
  G__letLongdouble(&v, x);
  v.isconst = 0;
  return v;
}

long G__longdoubletolong(const G__value& v) {
  const long double d = G__Longdouble(v);
  // Values from 2^63 up to 2^64 keep their unsigned bit pattern, so 2^64 - 1 gives -1. Anything
  // outside both ranges gives LONG_MIN, and so does NaN, which fails each comparison; casting
  // those directly would be undefined.
  if (d >= 9223372036854775808.0L)
    return d < 18446744073709551616.0L ? static_cast<long>(static_cast<unsigned long>(d)) : LONG_MIN;
  return d >= -9223372036854775808.0L ? static_cast<long>(d) : LONG_MIN;
}

extern "C" long G__int(G__value v) { return G__intof(v); }

extern "C" double G__double(G__value v) {
  switch (v.type) {
    // For 'n', obj.d is already the double nearest to the full value, so the remainder is not
    // needed.
    case 'd': case 'f': case 'w': case 'n': return v.obj.d;
    case 'b': case 'h': case 'r': return static_cast<double>(static_cast<unsigned int>(v.obj.i));
    case 'k': return static_cast<double>(static_cast<unsigned long>(v.obj.i));
    default: return static_cast<double>(v.obj.i);
  }
}

int G__isfloatingvalue(G__value v) { return G__isfloatingletter(v.type) ? 1 : 0; }

void G__setnull(G__value* v) { *v = G__nullvalue; }

G__value G__makeint(int letter, long i) {
  G__value v = G__nullvalue;
  G__letint(&v, letter, i);
  v.isconst = 0;
  return v;
}

G__value G__makedouble(int letter, double d) {
  G__value v = G__nullvalue;
  G__letdouble(&v, letter, d);
  v.isconst = 0;
  return v;
}

int G__addressof(G__value* v) {
  // A ref of 0 means that the value has no place in memory. The call then returns 1 and leaves v
  // as it was.
  if (v->ref == 0) {
    G__genericerror("Erreur: mauvaise utilisation de l'opérateur '&'");
    return 1;
  }
  v->type = G__upperletter(v->type);
  v->obj.i = v->ref;
  // The result is a temporary pointer, so its own address cannot be taken in turn.
  v->ref = 0;
  return 0;
}

G__value G__unarypointerop(G__value v, int op) {
  if (op == 'v') return G__derefvalue(v);
  if (op != 'P') return v;
  if (G__isupperletter(v.type)) {
    // Goes from 0 straight to 2, since 1 marks a reference. G__lowerlevel is the reverse step.
    v.obj.reftype.reftype = v.obj.reftype.reftype == 0 ? 2 : v.obj.reftype.reftype + 1;
  } else {
    v.type = G__upperletter(v.type);
    v.obj.reftype.reftype = 0;
  }
  // During a pure compile there may be no address yet, and 1 serves as one that is not null.
  if (v.ref) v.obj.i = v.ref;
  else if (G__compileonly) v.obj.i = 1;
  v.ref = 0;
  return v;
}

static int G__lowerlevel(int level) { return level == 2 ? 0 : level - 1; }

// Reads as many bytes as the letter needs, with no null or access check, so the address must be
// valid. The reftype argument counts for upper case letters only.
G__value G__readstorage(int letter, int reftype, long address) {
  G__value v = G__nullvalue;
  v.isconst = 0;
  v.type = letter;
  // Keeping the address lets the result be assigned to, or have its address taken.
  v.ref = address;
  const void* p = reinterpret_cast<const void*>(address);
  if (G__isupperletter(letter)) {
    long word;
    std::memcpy(&word, p, sizeof word);
    v.obj.i = word;
    v.obj.reftype.reftype = reftype;
    return v;
  }
  switch (letter) {
    case 'b': { unsigned char c; std::memcpy(&c, p, 1); v.obj.i = c; break; }
    // Read as signed, so the byte 0xff gives -1 here but 255 for 'b'.
    case 'c': { signed char c; std::memcpy(&c, p, 1); v.obj.i = c; break; }
    case 'g': { unsigned char c; std::memcpy(&c, p, 1); v.obj.i = c ? 1 : 0; break; }
    case 'r': { unsigned short s; std::memcpy(&s, p, 2); v.obj.i = s; break; }
    case 's': { short s; std::memcpy(&s, p, 2); v.obj.i = s; break; }
    case 'h': { unsigned int u; std::memcpy(&u, p, 4); v.obj.i = u; break; }
    case 'i': { int i; std::memcpy(&i, p, 4); v.obj.i = i; break; }
    case 'k': case 'l': { long l; std::memcpy(&l, p, 8); v.obj.i = l; break; }
    case 'f': { float f; std::memcpy(&f, p, 4); v.obj.d = f; break; }
    case 'd': { double d; std::memcpy(&d, p, 8); v.obj.d = d; break; }
    case 'n': { long double d; std::memcpy(&d, p, sizeof d); G__letLongdouble(&v, d); break; }
    // A class object is not copied; its value is its address.
    case 'u': v.obj.i = address; break;
    case 'a': case 'j': { long l; std::memcpy(&l, p, 8); v.obj.i = l; break; }
    default: v.obj.i = 0; break;
  }
  if (!G__isfloatingletter(letter)) v.obj.reftype.reftype = 0;
  return v;
}

void G__writestorage(int letter, int reftype, long address, const G__value& v) {
  void* p = reinterpret_cast<void*>(address);
  // A level of 2 or more makes the target a pointer slot even when the letter is lower case.
  if (G__isupperletter(letter) || reftype >= 2) {
    long word = G__int(v);
    long previous = 0;
    // Reference counts of tracked allocations follow the pointer slots of the script.
    const bool tracked = G__tracking() && G__writableroom(address) >= static_cast<long>(sizeof word);
    // The old pointer has to be read before the copy overwrites it, since the tracker is given
    // both the old and the new one.
    if (tracked) std::memcpy(&previous, p, sizeof previous);
    std::memcpy(p, &word, sizeof word);
    if (tracked) G__trackpointerstore(address, previous, word);
    return;
  }
  switch (letter) {
    // Only the low byte is stored, so 300 becomes 44.
    case 'b': case 'c': { unsigned char c = static_cast<unsigned char>(G__int(v)); std::memcpy(p, &c, 1); break; }
    // A floating value is compared with 0 directly, because 0.5 turned into an integer first would
    // store false.
    case 'g': { unsigned char c = G__isfloatingvalue(v) ? (v.obj.d != 0) : (G__int(v) != 0); std::memcpy(p, &c, 1); break; }
    case 'r': case 's': { unsigned short s = static_cast<unsigned short>(G__int(v)); std::memcpy(p, &s, 2); break; }
    case 'h': case 'i': { unsigned int u = static_cast<unsigned int>(G__int(v)); std::memcpy(p, &u, 4); break; }
    case 'k': case 'l': { long l = G__int(v); std::memcpy(p, &l, 8); break; }
    // Taken from the long double, so that the value is rounded once and not first to double.
    case 'f': { float f = static_cast<float>(G__Longdouble(v)); std::memcpy(p, &f, 4); break; }
    case 'd': { double d = G__double(v); std::memcpy(p, &d, 8); break; }
    case 'n': { long double d = G__Longdouble(v); std::memcpy(p, &d, sizeof d); break; }
    case 'j': { long l = G__int(v); std::memcpy(p, &l, 8); break; }
    // This letter takes 16 bytes, and the second word is set to 0 so that no old contents remain
    // there.
    case 'a': { const long l[2] = {G__int(v), 0}; std::memcpy(p, l, sizeof l); break; }
    default: break;
  }
}

// These pointers lead to something that can be read or written by its letter. 'U', 'Y' and 'E' are
// not among them, so one level of those needs other handling.
static bool G__hasstoredletter(int upper) {
  switch (upper) {
    case 'B': case 'C': case 'D': case 'F': case 'G': case 'H': case 'I': case 'K': case 'L':
    case 'N': case 'R': case 'S':
      return true;
    default:
      return false;
  }
}

bool G__checkpointeewrite(const G__value& v) {
  // True here means that there is nothing to check. Null passes as well, because G__storetopointee
  // reports it with its own message.
  if (G__compileonly || !G__isupperletter(v.type) || G__isrowpointervalue(v) || v.obj.i == 0) return true;
  long size = 0;
  if (v.obj.reftype.reftype >= 2) size = static_cast<long>(sizeof(long));
  else if (G__hasstoredletter(v.type)) size = G__sizeofletter(G__lowerletter(v.type));
  return size == 0 || G__checkaccess(v.obj.i, size, G__WRITEACCESS) != 0;
}

G__value G__derefvalue(G__value v) {
  if (G__isrowpointervalue(v)) return G__followrowpointer(v);
  G__value result = v;
  // One element of an array typedef no longer has the typedef's type, so the name is dropped
  // unless the pointer belongs to a row pointer chain.
  if (result.typenum >= 0 && result.typenum < G__typedefs.alltype && G__typedefs.nindex[result.typenum] &&
      !G__isrowpointerchain(v.type, v.obj.reftype.reftype, v.typenum))
    result.typenum = -1;
  const long address = v.obj.i;
  if (G__isupperletter(v.type) && v.obj.reftype.reftype >= 2) {
    result.ref = address;
    // Following one star of a level 3 pointer leaves level 2, and from level 2 it leaves 0, a
    // plain pointer.
    result.obj.reftype.reftype = G__lowerlevel(v.obj.reftype.reftype);
    if (G__compileonly) { result.obj.i = 1; return result; }
    if (address == 0) {
      G__genericerror("Erreur: Mauvaise opération de pointeur");
      return G__nullvalue;
    }
    if (!G__checkaccess(address, sizeof(long), G__READACCESS)) return G__nullvalue;
    long word;
    std::memcpy(&word, reinterpret_cast<const void*>(address), sizeof word);
    result.obj.i = word;
    return result;
  }
  if (G__isupperletter(v.type) && G__hasstoredletter(v.type)) {
    const int lower = G__lowerletter(v.type);
    // While compiling, only the type of the result matters, so memory is not touched and 1 fills
    // in for the value.
    if (G__compileonly) {
      result.type = lower;
      result.obj.i = 1;
      result.ref = address;
      return result;
    }
    if (address == 0) {
      G__genericerror("Erreur: Mauvaise opération de pointeur");
      return G__nullvalue;
    }
    if (!G__checkaccess(address, G__sizeofletter(lower), G__READACCESS)) return G__nullvalue;
    G__value read = G__readstorage(lower, 0, address);
    // G__readstorage knows just the letter, so the tag, typedef and const are carried over from
    // the pointer.
    read.tagnum = v.tagnum;
    read.typenum = result.typenum;
    read.isconst = v.isconst;
    return read;
  }
  // An object is not loaded: obj.i still holds its address, and ref now does too.
  if (v.type == 'U') {
    result.type = 'u';
    result.ref = address;
    result.obj.reftype.reftype = 0;
    return result;
  }
  // A class object would call its operator*(); that comes with the class support.
  G__genericerror("Erreur: Mauvaise opération de pointeur");
  result.type = G__lowerletter(v.type);
  result.ref = address;
  return result;
}

G__value G__storetoreference(G__value* target, G__value value) {
  if (target->ref == 0) {
    G__genericerror("Erreur: Valeur incorrecte");
    G__stopbytecodecompile();
    return value;
  }
  // Builds a pointer to the target's own place, so that one store function serves both forms. An
  // int at 0x1000 becomes 'I' with obj.i 0x1000.
  G__value pointer = *target;
  pointer.obj.i = target->ref;
  pointer.ref = 0;
  // The target is itself a pointer, so its slot is written as a long, which has the same 8 bytes.
  if (G__isupperletter(pointer.type)) {
    pointer.type = 'L';
    pointer.obj.reftype.reftype = 0;
  } else {
    pointer.type = G__upperletter(pointer.type);
  }
  return G__storetopointee(&pointer, value);
}

G__value G__storetopointeeop(G__value* target, G__value value) {
  return G__storetopointee(target, value);
}

G__value G__storetopointee(G__value* target, G__value value) {
  if (G__compileonly) return value;
  if (G__isrowpointervalue(*target)) {
    G__genericerror("Erreur: Impossible d'affecter à un tableau");
    return value;
  }
  const long address = target->obj.i;
  const bool known = (G__isupperletter(target->type) && target->obj.reftype.reftype >= 2) ||
                     G__hasstoredletter(target->type);
  // Tested before the size and access checks, which need a known letter and a real address.
  if (!known || address == 0) {
    G__stopbytecodecompile();
    G__genericerror("Erreur: Mauvaise opération de pointeur");
    return value;
  }
  // Has to agree with the number of bytes that G__writestorage writes for the same letter, or the
  // check would cover the wrong range.
  const long size = target->obj.reftype.reftype >= 2 ? static_cast<long>(sizeof(long))
                                                     : G__sizeofletter(G__lowerletter(target->type));
  if (!G__checkaccess(address, size, G__WRITEACCESS)) return G__nullvalue;
  if (target->obj.reftype.reftype >= 2) {
    // The upper case 'L' leads to the pointer branch of G__writestorage, so the reference counts
    // follow this store.
    G__writestorage('L', 0, address, value);
  } else if (target->type == 'G') {
    G__writestorage('g', 0, address, value);  // a bool holds 0 or 1 whatever is stored
  } else {
    G__writestorage(G__lowerletter(target->type), 0, address, value);
  }
  // The value is returned as given, not as stored: 300 written through a char pointer still
  // returns 300.
  return value;
}
