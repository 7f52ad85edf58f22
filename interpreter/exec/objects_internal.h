// Shared declarations of the files that handle class objects (objects.cpp, object_lifetime.cpp,
// member_calls.cpp, member_operators.cpp, exceptions.cpp): the class facts kept beside the
// class table, the hidden word of polymorphic parts, and the helpers one file offers the
// others. Nothing outside these files includes it: the interpreter sees exec/objects.h.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "exec/functable.h"
#include "frontend/value.h"

namespace objects_internal {

bool isNameStart(int c);
bool isNameChar(int c);
std::string trim(const std::string& s);

// What the class table does not hold: the data size (without tail padding) and whether the
// class is laid out as plain data, which decides whether a derived class may use its tail.
struct BaseSpec {
  int tag;
  int access;
  bool isvirtual = false;
  long offset = 0;  // a non-virtual base: its offset in the class
};
struct ClassExtra {
  bool laidout = false;  // read by the class reader (else a plain structure of the declarations)
  long dsize = 0;
  bool plain = true;
  std::vector<BaseSpec> direct;     // the direct bases as declared
  std::vector<int> vbases;          // every virtual base, in construction order
  std::vector<long> vbaseoffset;    // their offsets in a whole object of the class
  std::vector<int> root;            // per base-list entry: the virtual base holding it, -1 none
  std::vector<int> routines;        // compiled class: base-list entries found by an offset routine
};
std::vector<ClassExtra>& extras();
ClassExtra& extra(int tag);

bool validTag(int tag);
// The name of a class as its constructors are named ("Stack" for the instance "Stack<int>").
const char* className(int tag);
bool isClassTag(int tag);

// A function of the class (no bases) with the same name and parameters; false when none.
bool findSameFunction(int tag, const G__functable* f, int fi, G__functable** block, int* index);
// The "using Base::f;" declarations of each class: the base and the name.
std::map<int, std::vector<std::pair<int, std::string>>>& usingDeclarations();
bool hasFunctionNamed(int tag, const char* name);
// The name of the class's own conversion function whose result has that type, empty when
// it has none.
std::string conversionNamedByType(int tag, int letter, int tagnum, int reftype);

bool hasVirtualBases(int tag);
// Bytes a class takes as a part of another object: without tail padding nor virtual bases.
long partSize(int tag);
// The functions and classes each class names as its friends.
std::vector<std::vector<std::string>>& friendFunctions();

// ---- Where the parts of an object lie (objects.cpp)

// The whole objects with virtual bases under construction or destruction, innermost last.
struct WholeObject {
  long top;
  int tag;
};
std::vector<WholeObject>& wholeObjects();
// Parts with virtual bases built or destroyed as bases of another object: their own
// virtual bases are the whole object's business.
std::vector<std::pair<int, long>>& baseParts();
bool isBasePart(int tag, long address);

// Marks a part with virtual bases as a base part while it lives in scope.
struct BasePartMark {
  bool marked;
  BasePartMark(int tag, long address) : marked(hasVirtualBases(tag)) {
    if (marked) baseParts().emplace_back(tag, address);
  }
  ~BasePartMark() {
    if (marked) baseParts().pop_back();
  }
  BasePartMark(const BasePartMark&) = delete;
  BasePartMark& operator=(const BasePartMark&) = delete;
};

// A whole object with virtual bases under construction or destruction while it lives in
// scope (a base part is not one).
struct WholeObjectMark {
  bool marked;
  WholeObjectMark(int tag, long address) : marked(hasVirtualBases(tag) && address && !isBasePart(tag, address)) {
    if (marked) wholeObjects().push_back({address, tag});
  }
  ~WholeObjectMark() {
    if (marked) wholeObjects().pop_back();
  }
  WholeObjectMark(const WholeObjectMark&) = delete;
  WholeObjectMark& operator=(const WholeObjectMark&) = delete;
};

// Reads the hidden word of the part of class tag at address; false when it has none.
bool readHiddenWord(int tag, long address, int* whole, long* distance);
void writeHiddenWord(long at, int whole, long distance);
// Offset from the part of class tag at address to the part of its base-list entry k.
long entryOffset(int tag, int k, long address);

// ---- Construction and destruction (object_lifetime.cpp)

// The class of the whole object whose part of class tag lies at address.
int dynamicTag(int tag, long address);
// The address of the whole object whose part of class tag lies at address.
long wholeAddress(int tag, long address);
// A function slot of the class's own table named name; false when none.
bool findNamed(int tag, const char* name, G__functable** block, int* index);
int runOn(G__value* result, G__functable* t, int i, long object, G__param* args);
bool isReferenceMember(const G__vartable* v, int i);
std::string argumentTypes(const G__param* args);

// ---- Pointers to members (member_calls.cpp)

// The member functions whose address was taken, numbered from 1.
std::vector<std::pair<G__functable*, int>>& memberFunctions();

}  // namespace objects_internal
