// Dictionary libraries loaded at run time: the slots they occupy and their release.
#pragma once

#include "api/setup.h"

// Releases the library of a slot; 1 when one was released.
int G__unloaddll(int slot);
// Releases the libraries of the slots from the count down to n.
int G__unloaddllsdownto(int n);
// The text of a type for compiled callers (entry 50 of the interface table).
const char* G__type2string_c(int type, int tagnum, int typenum, int reftype, int isconst);
// The library loaded for a source file becomes the current library; its handle, or null
// (selection unchanged) when the file is not a loaded library.
void* G__selectdllbyfile(const char* filename);
void G__clearcurrentdll();
// extern "library" { ... }: loads the library, runs the statement or block that follows,
// and binds the functions it declares without a body to the library's symbols.
int G__externlibraryblock(const char* library);
// A symbol of the library loaded for a source file; the current library is left as it was.
void* G__dllsymbolbyfile(const char* filename, const char* symbol);
// 0: declared functions are never bound to library symbols by name.
int G__dllsymbolsearchenabled();
extern "C" {
void G__Set_RTLD_NOW(void);
void G__Set_RTLD_LAZY(void);
}
