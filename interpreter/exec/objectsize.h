// What the interpreter knows of the size of the storage behind an address: its own
// variables (globals and the locals of running calls) and the blocks that scripts got
// from the C library's allocation functions. Used to refuse writes that would run past
// the end of such storage.
#pragma once

// Bytes from the address to the end of the known object holding it; -1 when unknown.
long G__writablesize(long address);
// Blocks handed out and taken back by the script's malloc family.
void G__noteblock(long address, long size);
void G__forgetblock(long address);
// Reports and returns 1 when `needed` bytes written at the address would leave a known
// object (the check of argument `index` of function `name`); 0 when the write fits or
// the size is unknown.
int G__checkwritesize(const char* name, int index, long address, long needed);
