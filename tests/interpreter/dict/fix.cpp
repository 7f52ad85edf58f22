// A dictionary written by hand: a C function with a default argument, a class with two
// data members, a constructor and a const member function, a static const member kept by
// the interpreter, and a global variable of the library. It also exports one symbol under
// the names "fixsym" and "_fixsym".
#include <cmath>
#include <cstddef>
#include <new>

#include "G__ci.h"

struct Pt {
  double x = 0, y = 0;
  Pt() = default;
  Pt(double a, double b) : x(a), y(b) {}
  double len() const { return std::sqrt(x * x + y * y); }
};

int add(int a, int b = 5) { return a + b; }
int fixcounter = 41;

namespace {

G__linked_taginfo ptTag = {"Pt", 's', -1};

int callAdd(G__value* result7, const char*, G__param* libp, int) {
  switch (libp->paran) {
    case 2: G__letint(result7, 'i', add(G__int(libp->para[0]), G__int(libp->para[1]))); break;
    case 1: G__letint(result7, 'i', add(G__int(libp->para[0]))); break;
  }
  return 1;
}

int ptCtor(G__value* result7, const char*, G__param* libp, int) {
  void* at = reinterpret_cast<void*>(G__getgvp());
  Pt* p = libp->paran == 2 ? ::new (at) Pt(G__double(libp->para[0]), G__double(libp->para[1])) : ::new (at) Pt();
  G__letint(result7, 'u', reinterpret_cast<long>(p));
  result7->tagnum = G__get_linked_tagnum(&ptTag);
  return 1;
}

int ptLen(G__value* result7, const char*, G__param*, int) {
  G__letdouble(result7, 'd', reinterpret_cast<const Pt*>(G__getstructoffset())->len());
  return 1;
}

void ptMembers() {
  G__tag_memvar_setup(G__get_linked_tagnum(&ptTag));
  G__memvar_setup(reinterpret_cast<void*>(offsetof(Pt, x)), 'd', 0, 0, -1, -1, -1, 1, "x=", 0, nullptr);
  G__memvar_setup(reinterpret_cast<void*>(offsetof(Pt, y)), 'd', 0, 0, -1, -1, -1, 1, "y=", 0, nullptr);
  G__memvar_setup(reinterpret_cast<void*>(G__PVOID), 'i', 0, 1, -1, -1, -2, 1, "N=7", 0, nullptr);
  G__tag_memvar_reset();
}

void ptFunctions() {
  G__tag_memfunc_setup(G__get_linked_tagnum(&ptTag));
  G__memfunc_setup("Pt", 194, ptCtor, 'u', G__get_linked_tagnum(&ptTag), -1, 0, 0, 1, 1, 0, "", nullptr, nullptr, 0);
  G__memfunc_setup("Pt", 194, ptCtor, 'u', G__get_linked_tagnum(&ptTag), -1, 0, 2, 1, 1, 0,
                   "d - - 0 - a d - - 0 - b", nullptr, nullptr, 0);
  G__memfunc_setup("len", 321, ptLen, 'd', -1, -1, 0, 0, 1, 1, 8, "", nullptr, nullptr, 0);
  G__tag_memfunc_reset();
}

}  // namespace

extern "C" {
// One symbol exported under two names, for lookups with and without the underscore rule.
int fixsym = 0;
extern int _fixsym __attribute__((alias("fixsym")));

// Plain exports a script binds to its own declarations (no dictionary rows).
double hyp(double a, double b) { return std::sqrt(a * a + b * b); }
double mix(char c, double d, short s, float f) { return c + d + s + f; }
void nop(void) { ++fixsym; }

int G__cpp_dllrev() { return G__SETUP_REVISION; }

void G__cpp_setup_tagtable() {
  G__tagtable_setup(G__get_linked_tagnum(&ptTag), sizeof(Pt), -1, 0x8100, nullptr, ptMembers, ptFunctions);
}

void G__cpp_setup_global() {
  G__resetplocal();
  G__memvar_setup(&fixcounter, 'i', 0, 0, -1, -1, -1, 1, "fixcounter=", 0, nullptr);
  G__resetglobalenv();
}

void G__cpp_setup_func() {
  G__check_setup_version(G__SETUP_REVISION, "G__cpp_setup_func");
  G__lastifuncposition();
  G__memfunc_setup("add", 310, callAdd, 'i', -1, -1, 0, 2, 1, 1, 0, "i - - 0 - a i - - 0 5 b", nullptr,
                   reinterpret_cast<void*>(static_cast<int (*)(int, int)>(add)), 0);
  G__resetifuncposition();
  G__getsizep2memfunc();
}
}
