// What the interpreter knows of the size of the storage behind an address: the live block
// of the block registry holding it (variables, string constants, the script's malloc
// blocks, objects made by new). Used to refuse writes that would run past the end of such
// storage.
#pragma once

// Bytes from the address to the end of the live block holding it; 0 when it lies in none.
long G__writablesize(long address);
// Reports and returns 1 when `needed` bytes written at the address would leave its live
// block or lie in none (the check of argument `index` of function `name`); 0 when the
// write fits.
int G__checkwritesize(const char* name, int index, long address, long needed);
