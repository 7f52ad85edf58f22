// Variables: entering a variable in a table (with its storage), finding it, reading it and
// storing into it, for the fundamental types and pointers to them.
#pragma once

#include "frontend/value.h"
#include "storage/tables.h"

// Enters a variable in the last block of the chain from the declaration context words
// (G__curtypeletter, G__curtagnum, G__curtypenum, G__curreftype, G__curconst,
// G__staticalloc, G__definingmacro, G__gvp). Returns the block, or null after a report.
G__vartable* G__addvariable(const char* name, G__vartable* chain, int* index);
// The last block of a chain, a new block being added when it is full.
G__vartable* G__freevarblock(G__vartable* chain);
// Enters a scalar variable in the next free slot of a chain with the given name, type,
// storage address and storage kind; file, line, access and link mode come from the
// declaration context. Returns the block; *index is the slot.
G__vartable* G__newvarslot(G__vartable* chain, const char* name, int letter, int reftype, int tagnum, int typenum,
                           int isconst, long address, short storage, int* index);
// Finds a variable by name in one chain. A file static the running code may use hides a
// variable of that name of the whole program.
G__vartable* G__findvarbyhash(const char* name, int hash, G__vartable* chain, int* index);
// The variable a declaration at file scope names again: a static declaration names the
// static of its own file only; another one the program's variable, or its file's static.
G__vartable* G__findfilescopevar(const char* name, int hash, bool isstatic, int* index);
// Whether a file static of source file owner (a variable's storage kind 0 or more, or the
// file of a static function) may be used from file current: from the owner and the files
// it includes; a static of an included file (read once) from every file. A text without a
// file of its own (a debugger command, a host's text) counts as the file it was run from;
// with none, every file static is visible.
bool G__isfilevisible(int current, int owner);
// The file number that a static declaration at file scope ties its name to; -1 when the
// current input is not a source file.
int G__filestaticowner();
// Finds a variable of a function's locals: the last entry of that name, so that a variable
// of an inner block hides one of an enclosing block.
G__vartable* G__findlocalvar(const char* name, int hash, G__vartable* chain, int* index);
// Whether a local entry was declared in the innermost open block of its table.
bool G__ininnermostscope(G__vartable* chain, G__vartable* block, int index);

// Block scopes of the running function's locals. Opening one returns the enclosing scope;
// closing it releases the variables declared since and makes the enclosing scope current.
struct G__scopemark {
  G__vartable* table = nullptr;  // null: no locals, nothing to do
  G__vartable* block = nullptr;
  int count = 0;
};
G__scopemark G__openscope();
void G__closescope(const G__scopemark& enclosing);

// Finds a visible variable: the running function's locals, then the globals.
G__vartable* G__searchvariable(const char* name, int hash, int* index);
// A name outside any function or class: in the namespaces enclosing the running code,
// innermost first, at file scope, then in the namespaces of using directives.
G__vartable* G__searchfilescope(const char* name, int hash, int* index);

// Reads a variable; found: 0 not a variable, 1 handled.
G__value G__getvariable(const char* name, int* found);
// Stores into a variable, declaring it when unknown.
G__value G__letvariable(const char* name, G__value value);
// Value of one entry.
G__value G__varvalue(G__vartable* block, int index);
// Stores a value into one entry, converting it to the entry's type.
void G__storevar(G__vartable* block, int index, const G__value& value);

// The pool of string literals: one copy of each text for the session.
const char* G__saveconststring(const char* text, size_t length);
