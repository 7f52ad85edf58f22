// Small exports that compiled code uses to read and set single words of the interpreter's
// state, the typedef and temporary-object services of generated dictionaries, the name
// mapping of the generator and the packing of variadic arguments. All of them are entries
// of the interface table a library receives when it is opened.
#include <cstdio>
#include <cstring>
#include <string>

#include "api/dictgen.h"
#include "api/dictload.h"
#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/listing.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/tables.h"
#include "storage/typedefs.h"

namespace {
long newestTemp = 0;  // object of the last G__alloc_tempobject
int vaAlignStep = 4;  // packing step of G__va_arg_put
}  // namespace

extern "C" {

long G__gettempbufpointer(void) { return newestTemp; }

void G__alloc_tempobject(int tagnum, int typenum) {
  (void)typenum;
  if (tagnum < 0 || tagnum >= G__classes.alltag) return;
  newestTemp = G__newtempobject(tagnum);
}

// A value a library made itself: the interpreter cannot release storage it did not
// allocate, so the object is left to its maker.
void G__store_tempobject(G__value reg) { (void)reg; }

int G__search_typename(const char* typenamein, int typein, int tagnum, int reftype) {
  if (!typenamein) return -1;
  const int found = G__search_typename_exact(typenamein, -1);
  if (found >= 0) return found;
  return G__search_typename2(typenamein, typein, tagnum, reftype, -1);
}

int G__defined_typename(const char* type_name) {
  if (!type_name) return -1;
  const int longlong = G__longlongtypedefnamed(type_name);
  return longlong >= 0 ? longlong : G__search_typename_exact(type_name, -1);
}

int G__setTMPDIR(char* badname) {
  G__fprinterr(G__errstream, "PLEXO Attention: ne peut ouvrir le fichier temporaire %s\n", badname ? badname : "");
  G__fprinterr(G__errstream, "Entrer un autre répertoire temporaire ou '*'\n");
  G__fprinterr(G__errstream, "(Fixer la variable d'environnement PLEXOTMPDIR annule cette interruption)\n");
  const char* line = G__input("Input TMPDIR > ");
  std::string dir = line ? line : "*";
  while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
  if (dir == "*" || dir.empty()) {
    G__tmpdir.clear();
    return 0;
  }
  G__tmpdir = dir;
  return 1;
}

int G__getFuncNow(void) { return G__curfuncindex; }
void G__incIfileLineNumber(void) { ++G__ifile.line; }
int G__getIfileLineNumber(void) { return G__ifile.line; }
short G__getDispsource(void) { return G__showsource; }
FILE* G__getSerr(void) { return G__errstream; }
int G__getIsMain(void) { return G__mainfound; }
void G__setIsMain(int ismain) { G__mainfound = ismain; }
void G__setStep(int step) { G__stepflag = step; }
int G__getStepTrace(void) { return G__traceflag; }
void G__setDebug(int debug) { G__debugmode = static_cast<short>(debug); }
int G__getDebugTrace(void) { return G__traceon; }
void G__set_asm_noverflow(int on) { G__bytecodecompiling = on; }

char* G__map_cpp_name(const char* in) {
  static char buffer[G__LONGLINE];
  std::snprintf(buffer, sizeof buffer, "%s", G__mapcppname(in ? in : "").c_str());
  return buffer;
}

// Packs the arguments from index n on as a compiled caller lays them out: each value with
// the size of its type on this host, the position raised to the packing step after each.
// Packing stops, with a report, when the buffer is full.
void G__va_arg_put(G__va_arg_buf* pbuf, G__param* libp, int n) {
  if (!pbuf || !libp) return;
  size_t at = 0;
  for (int k = n < 0 ? 0 : n; k < libp->paran && k < G__CI_MAXPARA; ++k) {
    const G__value& v = libp->para[k];
    const int letter = v.type;
    size_t size = 1;
    if (letter >= 'A' && letter <= 'Z') size = sizeof(void*);
    else if (letter == 'd') size = sizeof(double);
    else if (letter == 'n') size = sizeof(long double);
    else if (letter == 'f' || letter == 'h' || letter == 'i') size = 4;
    else if (letter == 'k' || letter == 'l') size = sizeof(long);
    else if (letter == 'r' || letter == 's') size = 2;
    else if (letter == 'u' && v.tagnum >= 0 && v.tagnum < G__classes.alltag) size = static_cast<size_t>(G__classes.size[v.tagnum]);
    if (at + size > sizeof pbuf->x) {
      G__genericerror("Limitation: arguments variables trop longs pour le tampon");
      return;
    }
    char* dest = pbuf->x + at;
    if (letter == 'd') {
      const double d = G__double(v);
      std::memcpy(dest, &d, sizeof d);
    } else if (letter == 'f') {
      const float f = static_cast<float>(G__double(v));
      std::memcpy(dest, &f, sizeof f);
    } else if (letter == 'n') {
      const long double d = G__Longdouble(v);
      std::memcpy(dest, &d, sizeof d);
    } else if (letter == 'u' && size > 1) {
      if (v.obj.i) std::memcpy(dest, reinterpret_cast<const void*>(v.obj.i), size);
    } else {
      const long l = G__int(v);
      std::memcpy(dest, &l, size < sizeof l ? size : sizeof l);  // low bytes first on this host
    }
    at += size;
    if (at % static_cast<size_t>(vaAlignStep)) at += static_cast<size_t>(vaAlignStep) - at % static_cast<size_t>(vaAlignStep);
  }
}

}  // extern "C"

// The text of a type for compiled callers: a buffer of this function, overwritten by the
// next call.
const char* G__type2string_c(int type, int tagnum, int typenum, int reftype, int isconst) {
  static char buffer[G__LONGLINE];
  std::snprintf(buffer, sizeof buffer, "%s", G__type2string(type, tagnum, typenum, reftype, isconst).c_str());
  return buffer;
}
