// Host hooks for unknown names and for linked classes.
#include "api/namehooks.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "api/Api.h"
#include "exec/p2f.h"
#include "frontend/state.h"
#include "frontend/value.h"
#include "storage/blocks.h"
#include "storage/classes.h"

namespace {

// Tells which signature namehookaddress has to be cast to. There is a single address for both
// kinds, so at most one name hook is installed at a time.
enum class HookKind { None, Object, Value };

HookKind namehook = HookKind::None;
long namehookaddress = 0;    // the host function, as an address
// Kept apart from the name hook: installing or removing one does not affect the other. 0 means no
// hook.
long classhookaddress = 0;

// An interpreted function (or one of the C library's) is reached through the interpreter;
// anything else is compiled code.
bool throughInterpreter(long address) { return G__isfunctionp2f(address) != 0; }

void setArg(G__param* args, int k, const G__value& v) {
  args->para[k] = v;
  std::snprintf(args->parameter[k], sizeof args->parameter[k], "@");
  // The count follows the last index set, so arguments have to be filled in ascending order from
  // 0.
  args->paran = k + 1;
}

// Builds a pointer argument: the upper-case letter gives the pointer type, and tagnum names the
// class or is -1 for plain types.
G__value pointerArg(int letter, int tagnum, const void* p) {
  G__value v = G__makeint(letter, reinterpret_cast<long>(p));
  v.tagnum = tagnum;
  return v;
}

int tagOfClass(const char* name) { return G__lookuptagname(name, 2); }

// The name handed to a script's function: a text in storage the script may read.
struct ItemText {
  long block = 0;
  explicit ItemText(const std::string& text) {
    // One byte more than the text, for the terminating null that c_str supplies. If no block can
    // be had, block stays 0 and the script receives a null pointer.
    block = G__allocblock(static_cast<long>(text.size()) + 1, G__BLOCK_VARIABLE);
    if (block) std::memcpy(reinterpret_cast<void*>(block), text.c_str(), text.size() + 1);
  }
  // The text goes away with this object, so the pointer the script received is good only during
  // the call.
  ~ItemText() { G__freeblock(block); }
  ItemText(const ItemText&) = delete;
  ItemText& operator=(const ItemText&) = delete;
  G__value value() const { return G__makeint('C', block); }
};

// An object of the reflection interface handed to the host function, in storage the
// script may reach through the pointer it receives.
template <class T>
struct Scratch {
  long block = 0;
  T* object = nullptr;
  T local;
  Scratch() {
    block = G__allocblock(static_cast<long>(sizeof(T)), G__BLOCK_VARIABLE);
    // In the block, T() also sets plain types to zero, so a slot the hook does not write reads as
    // 0 or null. Without a block, the member local takes its place.
    object = block ? ::new (reinterpret_cast<void*>(block)) T() : &local;
  }
  ~Scratch() {
    if (block) {
      // An object built by placement new needs its destructor called by hand before the block is
      // released. local is destroyed by the language, hence the test on block.
      object->~T();
      G__freeblock(block);
    }
  }
  // A copy would free the same block twice, or point at the local of another object.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
};

bool askObject(const char* name, G__value* value) {
  Scratch<G__ClassInfo> cls;
  Scratch<void*> p1, p2;
  long address = 0;
  const int loadingpass = G__loadingpass;
  // The hook runs with G__loadingpass at 0. The earlier value is put back before the result is
  // looked at, so both ways out leave it restored.
  G__loadingpass = 0;
  if (throughInterpreter(namehookaddress)) {
    auto args = std::make_unique<G__param>();
    const ItemText item(name);
    // item and args live to the end of this branch, past the call that uses them. The arguments
    // follow the order of G__pMethodSpecialObject.
    setArg(args.get(), 0, item.value());
    setArg(args.get(), 1, pointerArg('U', tagOfClass("G__ClassInfo"), cls.object));
    setArg(args.get(), 2, pointerArg('Y', -1, p1.object));
    setArg(args.get(), 3, pointerArg('Y', -1, p2.object));
    G__value r = G__nullvalue;
    G__callthroughp2f(&r, namehookaddress, args.get());
    address = G__int(r);
  } else {
    // The host signature takes a char*, so it gets a writable copy and not the evaluator's own
    // text.
    std::string item = name;
    address = reinterpret_cast<long>(
        reinterpret_cast<G__pMethodSpecialObject>(namehookaddress)(item.data(), cls.object, p1.object, p2.object));
  }
  G__loadingpass = loadingpass;
  if (!address) return false;
  *value = G__nullvalue;
  // The result is a pointer to an object: its address is what the hook returned, and its class is
  // what the hook stored in the G__ClassInfo it was given.
  value->type = 'U';
  value->tagnum = static_cast<int>(cls.object->Tagnum());
  value->typenum = -1;
  value->ref = 0;
  value->obj.i = address;
  return true;
}

bool askValue(const char* name, G__value* value) {
  Scratch<G__TypeInfo> type;
  Scratch<long> l;
  Scratch<double> d;
  Scratch<void*> p1, p2;
  if (throughInterpreter(namehookaddress)) {
    auto args = std::make_unique<G__param>();
    const ItemText item(name);
    setArg(args.get(), 0, item.value());
    setArg(args.get(), 1, pointerArg('U', tagOfClass("G__TypeInfo"), type.object));
    setArg(args.get(), 2, pointerArg('L', -1, l.object));
    setArg(args.get(), 3, pointerArg('D', -1, d.object));
    setArg(args.get(), 4, pointerArg('Y', -1, p1.object));
    setArg(args.get(), 5, pointerArg('Y', -1, p2.object));
    G__value r = G__nullvalue;
    G__callthroughp2f(&r, namehookaddress, args.get());
  } else {
    std::string item = name;
    reinterpret_cast<G__pMethodSpecialValue>(namehookaddress)(item.data(), type.object, l.object, d.object, p1.object,
                                                               p2.object);
  }
  // This kind of hook returns nothing. Its answer is the type it stored, and a type without a
  // letter means the name was not resolved.
  const int letter = type.object->Type();
  if (!letter) return false;
  *value = G__nullvalue;
  // The type decides which slot is read. If the hook sets a double type and writes 2.5 through pd,
  // the value is 2.5 and whatever pl holds is ignored.
  if (G__isfloatingletter(letter)) G__letdouble(value, letter, *d.object);
  else G__letint(value, letter, *l.object);
  value->tagnum = static_cast<int>(type.object->Tagnum());
  value->typenum = type.object->Typenum();
  value->ref = 0;
  return true;
}

}  // namespace

void G__InitGetSpecialObject(G__pMethodSpecialObject pmethod) {
  namehookaddress = reinterpret_cast<long>(pmethod);
  // Null clears the kind whichever hook was there, so this call also removes one installed by
  // G__InitGetSpecialValue.
  namehook = pmethod ? HookKind::Object : HookKind::None;
}

void G__InitGetSpecialValue(G__pMethodSpecialValue pmethod) {
  namehookaddress = reinterpret_cast<long>(pmethod);
  namehook = pmethod ? HookKind::Value : HookKind::None;
}

void G__InitUpdateClassInfo(G__pMethodUpdateClassInfo pmethod) { classhookaddress = reinterpret_cast<long>(pmethod); }

bool G__asknamehook(const char* name, G__value* value) {
  // Empty names and names that begin with '$' are not passed to the hook.
  if (namehook == HookKind::None || !name || !*name || *name == '$') return false;
  // A hook that meets an unknown name itself is not asked again.
  static bool asking = false;
  if (asking) return false;
  // Set around the call for both kinds of hook; a nested request returns false at once and the
  // evaluator handles the name as unknown.
  asking = true;
  const bool found = namehook == HookKind::Object ? askObject(name, value) : askValue(name, value);
  asking = false;
  return found;
}

void G__tellclasslinked(const char* name, int tagnum) {
  if (!classhookaddress || !name) return;
  // Saved here and put back after the call, so the caller goes on with the value it had.
  const long gvp = G__gvp;
  G__gvp = -1;
  std::string item = name;
  if (throughInterpreter(classhookaddress)) {
    auto args = std::make_unique<G__param>();
    const ItemText text(item);
    setArg(args.get(), 0, text.value());
    // The tag travels as a plain long, matching the second parameter of G__pMethodUpdateClassInfo.
    // The result r is not used.
    setArg(args.get(), 1, G__makeint('l', tagnum));
    G__value r = G__nullvalue;
    G__callthroughp2f(&r, classhookaddress, args.get());
  } else {
    reinterpret_cast<G__pMethodUpdateClassInfo>(classhookaddress)(item.data(), tagnum);
  }
  G__gvp = gvp;
}
