// Inside view of the dictionary setup interface: running a class's pending member setup,
// calling a registered compiled function, and the end of a dictionary's setup run.
#pragma once

#include "exec/functable.h"

// Run the class's pending data-member / member-function setup routine, if any.
void G__runmemvarsetup(int tagnum);
void G__runmemfuncsetup(int tagnum);
// Runs every routine still pending after a dictionary's setup (members are registered once
// the whole dictionary is known, before any script code can search them).
void G__runpendingsetups();
// True when the slot is a compiled function registered by a dictionary.
bool G__iscompiledslot(const G__functable* table, int index);
// Whether a member function of a compiled class may run on the object at address: a
// non-static member needs an object (not 0, not a freed block, a live block at least the
// class's size when the registry knows it); a virtual one also needs the object built,
// its table of virtual functions lying in a loaded program or library (storage still
// zero, or a raw block, has none). A constructor and a static member always may.
bool G__compiledobjectok(const G__functable* table, int index, long address);
// Calls a registered compiled function through its interface routine; 1 when handled.
// A member function refused by G__compiledobjectok is reported and not called.
int G__callcompiledfunction(G__value* result, G__param* args, G__functable* table, int index);
// Makes the storage of a value handed out by compiled code readable and writable by the
// script (size bytes at address), unless the registry already knows the address or it lies
// in a loaded library's static storage, which is readable as a whole.
void G__adoptcompiledstorage(long address, long size);
// Interface routine of a declared function bound directly to a library symbol (its
// entry's p2f): a call through libffi from the declared parameter types.
int G__dllcallinterface(G__value* result7, const char* funcname, G__param* libp, int hash);

// Keeps the declaration state of the running code across a dictionary's setup: the setup
// brackets leave no local table and reset the declaration words, which would otherwise
// cut a running function off its own variables when it loads a library.
class G__setupstateguard {
 public:
  G__setupstateguard();
  ~G__setupstateguard();
  G__setupstateguard(const G__setupstateguard&) = delete;
  G__setupstateguard& operator=(const G__setupstateguard&) = delete;

 private:
  G__vartable* plocal;
  G__functable* pifunc;
  long gvp;
  int curtagnum, curtypenum, definingtag, deftagnum, defstructmember, curaccess, curfuncindex, funcpage;
  short staticalloc;
  char curtypeletter;
};
