// A dictionary written by hand for a compiled class with virtual functions: Sq (a side, a
// virtual area) and Cube derived from it (its own area). Host programs load it to call
// virtual members on objects of every state: built, not yet built, freed, raw blocks.
#include <new>

#include "G__ci.h"

struct Sq {
  double side;
  explicit Sq(double s) : side(s) {}
  virtual ~Sq() = default;
  virtual double area() const { return side * side; }
};

struct Cube : Sq {
  explicit Cube(double s) : Sq(s) {}
  double area() const override { return 6 * side * side; }
};

namespace {

G__linked_taginfo sqTag = {"Sq", 'c', -1};
G__linked_taginfo cubeTag = {"Cube", 'c', -1};

// Constructor routine shared by both classes: C is the type built, and tag is the class recorded
// in the result, so the two must match.
template <class C, G__linked_taginfo* tag>
int construct(G__value* result7, const char*, G__param* libp, int) {
  void* at = reinterpret_cast<void*>(G__getgvp());
  const double s = libp->paran > 0 ? G__double(libp->para[0]) : 1;
  // A usable address means building in place, in storage the caller provides; null or G__PVOID
  // means the object comes from new. Without an argument the side is 1.
  C* p = at && reinterpret_cast<long>(at) != G__PVOID ? ::new (at) C(s) : new C(s);
  G__letint(result7, 'u', reinterpret_cast<long>(p));
  result7->tagnum = G__get_linked_tagnum(tag);
  return 1;
}

// Serves both classes, because the call is virtual: with side 1, an Sq gives 1 and a Cube gives 6.
// The object must already be constructed, since the call reads its table pointer.
int area(G__value* result7, const char*, G__param*, int) {
  G__letdouble(result7, 'd', reinterpret_cast<const Sq*>(G__getstructoffset())->area());
  return 1;
}

void sqMembers() {
  G__tag_memvar_setup(G__get_linked_tagnum(&sqTag));
  // Sq has virtual functions and so is not standard-layout; the offset of side is taken as an
  // address difference from a placeholder base, where no object exists.
  Sq* p = reinterpret_cast<Sq*>(0x1000);
  G__memvar_setup(reinterpret_cast<void*>(reinterpret_cast<long>(&p->side) - reinterpret_cast<long>(p)), 'd', 0, 0, -1, -1, -1, 1, "side=", 0, nullptr);
  G__tag_memvar_reset();
}

void sqFunctions() {
  G__tag_memfunc_setup(G__get_linked_tagnum(&sqTag));
  G__memfunc_setup("Sq", 196, construct<Sq, &sqTag>, 'u', G__get_linked_tagnum(&sqTag), -1, 0, 1, 1, 1, 0,
                   "d - - 0 - s", nullptr, nullptr, 0);
  G__memfunc_setup("area", 409, area, 'd', -1, -1, 0, 0, 1, 1, 8, "", nullptr, nullptr, 1);
  G__tag_memfunc_reset();
}

// Cube declares no data of its own; side belongs to Sq, which G__cpp_setup_inheritance links as
// its base.
void cubeMembers() {
  G__tag_memvar_setup(G__get_linked_tagnum(&cubeTag));
  G__tag_memvar_reset();
}

void cubeFunctions() {
  G__tag_memfunc_setup(G__get_linked_tagnum(&cubeTag));
  G__memfunc_setup("Cube", 383, construct<Cube, &cubeTag>, 'u', G__get_linked_tagnum(&cubeTag), -1, 0, 1, 1, 1, 0,
                   "d - - 0 - s", nullptr, nullptr, 0);
  G__memfunc_setup("area", 409, area, 'd', -1, -1, 0, 0, 1, 1, 8, "", nullptr, nullptr, 1);
  G__tag_memfunc_reset();
}

}  // namespace

extern "C" {

int G__cpp_dllrev() { return G__SETUP_REVISION; }

void G__cpp_setup_tagtable() {
  G__tagtable_setup(G__get_linked_tagnum(&sqTag), sizeof(Sq), -1, 0x8400, nullptr, sqMembers, sqFunctions);
  G__tagtable_setup(G__get_linked_tagnum(&cubeTag), sizeof(Cube), -1, 0x8400, nullptr, cubeMembers, cubeFunctions);
}

void G__cpp_setup_inheritance() {
  // Adds the base only while Cube has none, so a repeated setup does not register Sq twice.
  if (G__getnumbaseclass(G__get_linked_tagnum(&cubeTag)) == 0) {
    // The placeholder is non-zero because a null pointer converts to null whatever the base's
    // offset, which would hide a shift.
    Cube* derived = reinterpret_cast<Cube*>(0x1000);
    Sq* base = derived;
    G__inheritance_setup(G__get_linked_tagnum(&cubeTag), G__get_linked_tagnum(&sqTag),
                         reinterpret_cast<long>(base) - reinterpret_cast<long>(derived), 1, 1);
  }
}
}
