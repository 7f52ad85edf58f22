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
// Calls a registered compiled function through its interface routine; 1 when handled.
int G__callcompiledfunction(G__value* result, G__param* args, G__functable* table, int index);
// Makes the storage of a value handed out by compiled code readable and writable by the
// script (size bytes at address), unless the registry already knows the address.
void G__adoptcompiledstorage(long address, long size);
