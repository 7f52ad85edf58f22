// Helpers shared by the reflection classes: liveness of table entries after roll-backs,
// bounded result buffers, function lookup by argument-type list.
#pragma once

#include <string>

#include "api/Api.h"
#include "exec/functable.h"
#include "storage/tables.h"

// The tag still designates the entry that had this creation serial.
bool G__reflect_livetag(long tagnum, unsigned long serial);
unsigned long G__reflect_serialof(long tagnum);
// The function chain of an owner (-1 global); null when the owner is gone.
G__functable* G__reflect_funcchain(long owner, unsigned long serial);
// The variable chain of an owner (-1 global); null when the owner is gone.
G__vartable* G__reflect_varchain(long owner, unsigned long serial);
// The owner (-1 global, else a tag) of a function or variable block, found by walking
// the live chains; -2 when no live chain holds it.
long G__reflect_funcowner(const G__functable* block);
long G__reflect_varowner(const G__vartable* block);
// Copies a text into a result buffer of its method, cut to fit; returns the buffer.
const char* G__reflect_keep(char* buffer, size_t size, const std::string& text);
// Runs a class's pending member set-up routines.
void G__reflect_runmemvarsetup(long tagnum);
void G__reflect_runmemfuncsetup(long tagnum);
// Finds a function of a chain by name and argument-type list ("int,double"); the
// comparison of types follows overload resolution. 1 when found.
int G__reflect_findfunction(G__functable* chain, const char* name, const char* argtypes,
                            G__functable** block, int* index);
// Property bits of an access (1, 2, 4) and of a class kind letter.
long G__reflect_accessbit(int access);
long G__reflect_kindbit(int kind);
// Name of a source file, null when the entry is not a loaded file.
const char* G__reflect_filename(int filenum);
// The stored dictionary position of the file of that name (loaded), or null.
const G__dictposition* G__reflect_filestartposition(const char* fname);
