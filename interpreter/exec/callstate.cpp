// Exit code, return state, last error position, hooks and conversions by type name.
#include "exec/callstate.h"

#include <cstring>

#include "exec/functable.h"
#include "exec/objects.h"
#include "frontend/state.h"

void (*G__emergencycallback)() = nullptr;

// Reading the exit code clears it, so a second call gives 0 until a new code is set.
extern "C" int G__getexitcode() {
  const int code = G__exitcode;
  G__exitcode = 0;
  return code;
}

extern "C" int G__get_return(int* exitcode) {
  // Goes through G__getexitcode and so clears the code as well; with a null pointer the code stays
  // pending.
  if (exitcode) *exitcode = G__getexitcode();
  return G__returnstate;
}

extern "C" int G__setReturn(int state) {
  G__returnstate = state;
  return state;
}

// The pointer refers to the cursor's own string and holds only until that string changes; a caller
// that keeps the name must copy it.
extern "C" const char* G__lasterror_filename() { return G__lasterrorcursor.name.c_str(); }
extern "C" int G__lasterror_linenum() { return G__lasterrorcursor.line; }

// The value returned is the address of the routine just installed, not the previous one, so a
// caller cannot use it to restore an earlier hook. The two setters below do the same.
extern "C" long G__set_atpause(void (*routine)()) {
  G__atpause = routine;
  return reinterpret_cast<long>(routine);
}

extern "C" long G__set_aterror(void (*routine)()) {
  G__aterror = routine;
  return reinterpret_cast<long>(routine);
}

extern "C" long G__set_emergencycallback(void (*routine)()) {
  G__emergencycallback = routine;
  return reinterpret_cast<long>(routine);
}

namespace {

struct Conversion {
  const char* name;
  char letter;
  char kind;  // 'i' integer, 'f' float, 'd' double, 'g' bool, 'p' address
  int width;  // bytes stored at a reference
};

// Names must match in full, so the order of rows does not matter, and a spelling with and without
// its blank needs a row each.
constexpr Conversion kConversions[] = {
    {"int", 'i', 'i', 4},           {"char", 'c', 'i', 1},           {"long", 'l', 'i', 8},
    {"bool", 'g', 'g', 1},          {"short", 's', 'i', 2},          {"float", 'f', 'f', 4},
    {"double", 'd', 'd', 8},        {"unsigned", 'h', 'i', 4},       {"unsignedint", 'h', 'i', 4},
    {"unsigned int", 'h', 'i', 4},  {"unsignedchar", 'b', 'i', 1},   {"unsigned char", 'b', 'i', 1},
    {"unsignedshort", 'r', 'i', 2}, {"unsigned short", 'r', 'i', 2}, {"unsignedlong", 'k', 'i', 8},
    {"unsigned long", 'k', 'i', 8}, {"int*", 'I', 'p', 8},           {"char*", 'C', 'p', 8},
    {"long*", 'L', 'p', 8},         {"void*", 'Y', 'p', 8},          {"short*", 'S', 'p', 8},
    {"float*", 'F', 'p', 8},        {"double*", 'D', 'p', 8},        {"unsigned*", 'H', 'p', 8},
    {"unsigned int*", 'H', 'p', 8}, {"unsigned char*", 'B', 'p', 8}, {"unsigned short*", 'R', 'p', 8},
    {"unsigned long*", 'K', 'p', 8},
};

}  // namespace

// Returns 1 when the name is in the table, even if the object conversion failed, and 0 otherwise.
// *result is also an input: its ref must be 0 or the address of storage wide enough for the type.
int G__convertbytypename(const char* name, int length, G__param* args, G__value* result) {
  for (const Conversion& c : kConversions) {
    // The length is compared first, so "unsigned" does not match the start of "unsigned int".
    if (static_cast<int>(std::strlen(c.name)) != length || std::strncmp(c.name, name, static_cast<size_t>(length)) != 0)
      continue;
    // Without an argument the value is zero: "int()" gives 0.
    G__value arg = args->paran > 0 ? args->para[0] : G__makeint('i', 0);
    if (G__isclassobject(arg)) {
      // "int(obj)": through the object's conversion operator.
      arg = G__convertobject(arg, c.letter, 0, -1);
      if (arg.type == 0) return 1;
    }
    // Read before the result is overwritten, so that the store below has the original address.
    const long ref = result->ref;
    if (c.kind == 'f' || c.kind == 'd') {
      double d = G__double(arg);
      // Rounds to single precision even though the value is kept as a double: 0.1 becomes about
      // 0.100000001.
      if (c.kind == 'f') d = static_cast<float>(d);
      G__letdouble(result, c.letter, d);
    } else {
      // A floating value is cut toward zero: int(-3.9) gives -3.
      long i = G__isfloatingvalue(arg) ? static_cast<long>(G__double(arg)) : G__int(arg);
      // The truth test uses the floating value itself: for bool(0.5) the integer above is 0, yet
      // the result is 1.
      if (c.kind == 'g') i = (G__isfloatingvalue(arg) ? G__double(arg) != 0 : i != 0) ? 1 : 0;
      G__letint(result, c.letter, i);
    }
    if (ref) {
      void* p = reinterpret_cast<void*>(ref);
      if (c.kind == 'f') {
        float f = static_cast<float>(result->obj.d);
        std::memcpy(p, &f, 4);
      } else if (c.kind == 'd') {
        std::memcpy(p, &result->obj.d, 8);
      } else {
        long word = result->obj.i;
        // Only the type's own width is written, so neighbouring bytes stay intact: 300 stored as
        // char writes the single byte 44.
        std::memcpy(p, &word, static_cast<size_t>(c.width));  // little-endian: the low bytes
      }
    }
    return 1;
  }
  return 0;
}
