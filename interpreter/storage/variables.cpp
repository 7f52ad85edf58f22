// Variable tables: entering, finding, reading and storing variables.
#include "storage/variables.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "exec/objects.h"
#include "exec/p2f.h"
#include "frontend/diagnostics.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "storage/declare.h"
#include "storage/varaccess.h"
#include "storage/blocks.h"
#include "storage/classes.h"

namespace {
// Set once a variable is declared static at file scope: from then on a lookup by name
// looks on past a variable of the whole program for a file static that hides it.
bool fileStaticDeclared = false;

// The source file a text counts as: a temporary text (debugger command, host text) is
// read for the file that was current when it started.
int contextFile(int file) {
  // Indexes from G__nfile up to G__MAXFILE belong to temporary texts, so the walk follows includer
  // until it reaches a real source file. The step limit ends it should the includers form a loop.
  for (int steps = 0; file >= G__nfile && file < G__MAXFILE && steps < G__MAXFILE; ++steps)
    file = G__srcfile[file].includer;
  return file >= 0 && file < G__nfile ? file : -1;
}
}  // namespace

// Decides whether a static owned by one file can be seen from another. Say file 0 has no includer
// and file 3 has includer 0: from file 3 the walk goes 3, then 0, and finds the owner. If file 3
// is marked separate, the walk stops after 3 and the static stays hidden.
bool G__isfilevisible(int current, int owner) {
  if (owner < 0 || owner >= G__nfile) return true;
  // A header is read once for every file that includes it: its statics serve them all.
  const int includer = G__srcfile[owner].includer;
  if (!G__srcfile[owner].separate && includer >= 0 && includer < G__nfile) return true;
  current = contextFile(current);
  // With no real file to judge from, nothing is hidden.
  if (current < 0) return true;
  // Otherwise the owner is a source file of its own: visible from it and what it includes.
  // A file loaded by another one (not included) does not see the loader's statics.
  for (int f = current, steps = 0; f >= 0 && f < G__nfile && steps < G__MAXFILE;
       f = G__srcfile[f].separate ? -1 : G__srcfile[f].includer, ++steps)
    if (f == owner) return true;
  return false;
}

int G__filestaticowner() {
  const int file = G__ifile.fileindex;
  return file >= 0 && file < G__nfile ? file : -1;
}

// A storage value of 0 or more is the index of the file owning a static; negative values mark
// variables of the whole program. A visible static wins even if it stands later in the chain, so a
// shared match is only remembered while the scan goes on. Without any match the result is null and
// *index is 0.
G__vartable* G__findvarbyhash(const char* name, int hash, G__vartable* chain, int* index) {
  G__vartable* shared = nullptr;
  int sharedindex = 0;
  for (G__vartable* v = chain; v; v = v->next) {
    for (int i = 0; i < v->count; ++i) {
      if (v->hash[i] != hash || !v->name[i] || std::strcmp(v->name[i], name) != 0) continue;
      if (v->storage[i] >= 0) {
        if (!G__isfilevisible(G__ifile.fileindex, v->storage[i])) continue;
        *index = i;
        return v;
      }
      // Until a file static is declared, the first name found is the one.
      if (!fileStaticDeclared) {
        *index = i;
        return v;
      }
      if (!shared) {
        shared = v;
        sharedindex = i;
      }
    }
  }
  *index = sharedindex;
  return shared;
}

// Finds the variable that a file scope declaration of this name would meet. The current file's own
// static comes first; a shared variable counts only when the new declaration is not static.
// Statics of other files are passed over, so each file can have its own.
G__vartable* G__findfilescopevar(const char* name, int hash, bool isstatic, int* index) {
  const int own = G__filestaticowner();
  G__vartable* shared = nullptr;
  int sharedindex = 0;
  for (G__vartable* v = &G__globalvars; v; v = v->next) {
    for (int i = 0; i < v->count; ++i) {
      if (v->hash[i] != hash || !v->name[i] || std::strcmp(v->name[i], name) != 0) continue;
      // The test for 0 or more matters when own is -1: a negative storage value must not pass for
      // an owner.
      if (v->storage[i] >= 0 && v->storage[i] == own) {
        *index = i;
        return v;
      }
      if (v->storage[i] < 0 && !isstatic && !shared) {
        shared = v;
        sharedindex = i;
      }
    }
  }
  *index = sharedindex;
  return shared;
}

G__vartable* G__findlocalvar(const char* name, int hash, G__vartable* chain, int* index) {
  G__vartable* found = nullptr;
  for (G__vartable* v = chain; v; v = v->next) {
    for (int i = 0; i < v->count; ++i) {
      if (v->hash[i] == hash && v->name[i] && std::strcmp(v->name[i], name) == 0) {
        *index = i;
        // No early return here: the last match in the chain is the most recent declaration, so a
        // variable of an inner scope hides an outer one of the same name.
        found = v;
      }
    }
  }
  return found;
}

bool G__ininnermostscope(G__vartable* chain, G__vartable* block, int index) {
  if (!chain->scopeblock) return true;
  for (G__vartable* v = chain; v; v = v->next) {
    if (v == chain->scopeblock) {
      // The scope's block comes first: every later block is inside the scope.
      if (v == block) return index >= chain->scopecount;
      return true;
    }
    // Met before the block where the scope starts, so the variable belongs to an enclosing scope.
    if (v == block) return false;
  }
  return false;
}

// A scope is no table of its own, just a position in the local chain: the last block and its count
// at opening. If that block holds 5 variables, slots 5 and up and all later blocks belong to the
// new scope. The returned mark keeps the enclosing scope's position and must be handed to
// G__closescope.
G__scopemark G__openscope() {
  G__scopemark enclosing;
  if (!G__plocal) return enclosing;
  enclosing.table = G__plocal;
  enclosing.block = G__plocal->scopeblock;
  enclosing.count = G__plocal->scopecount;
  G__vartable* last = G__plocal;
  while (last->next) last = last->next;
  G__plocal->scopeblock = last;
  G__plocal->scopecount = last->count;
  return enclosing;
}

namespace {
// Ends one variable. The destructors run before the block is freed because they still need the
// object's memory.
void releaseSlot(G__vartable* v, int i) {
  // Class objects of the block are destroyed as it ends.
  if (v->storage[i] == G__AUTO_STORAGE && v->type[i] == 'u' && v->reftype[i] == 0 && v->tagnum[i] >= 0 &&
      v->address[i] != 0 && v->address[i] != -1) {
    // The number of objects is the product of the dimensions: 2 and 3 give 6. A variable without
    // dimensions counts as one object, and a dimension of 0 or less counts as 1.
    long count = 1;
    for (int d : G__getbounds(v, i)) count *= d > 0 ? d : 1;
    G__destructarray(v->tagnum[i], v->address[i], count);
  }
  // Static and outside storage outlives the slot, so only the slot is cleared and the memory is
  // left alone.
  if (v->storage[i] != G__STATIC_STORAGE && v->storage[i] != G__OUTSIDE_STORAGE && v->address[i] != 0 &&
      v->address[i] != -1)
    G__freeblock(v->address[i]);
  v->address[i] = 0;
  v->dimcount[i] = 0;
  v->hash[i] = 0;
  G__freename(v->name[i]);
}
}  // namespace

// Drops what was declared since the matching G__openscope, then restores the enclosing scope's
// position. Scopes must be closed innermost first, as the start is read from the table and not
// from the mark. A mark made without a local table does nothing.
void G__closescope(const G__scopemark& enclosing) {
  G__vartable* table = enclosing.table;
  if (!table) return;
  G__vartable* start = table->scopeblock;
  if (start) {
    for (int i = start->count - 1; i >= table->scopecount; --i) releaseSlot(start, i);
    start->count = table->scopecount;
    G__vartable* next = start->next;
    // Cut off before the later blocks are released, so that a walk along the chain cannot run into
    // a deleted block.
    start->next = nullptr;
    while (next) {
      for (int i = next->count - 1; i >= 0; --i) releaseSlot(next, i);
      G__vartable* after = next->next;
      G__deletevartable(next);
      next = after;
    }
  }
  table->scopeblock = enclosing.block;
  table->scopecount = enclosing.count;
}

G__vartable* G__searchvariable(const char* name, int hash, int* index) {
  if (G__plocal) {
    if (G__vartable* v = G__findlocalvar(name, hash, G__plocal, index)) return v;
  }
  if (!G__cppmode) return G__findvarbyhash(name, hash, &G__globalvars, index);
  return G__searchfilescope(name, hash, index);
}

G__vartable* G__searchfilescope(const char* name, int hash, int* index) {
  // The variables of the enclosing namespaces, the file scope's, then those of the
  // namespaces of using directives.
  for (int ns = G__namespacecontext(), guard = 0; ns >= 0 && guard < 64; ns = G__enclosingnamespace(ns), ++guard) {
    // Namespace variables sit in the global table under their qualified name, so the hash passed
    // in is of no use here and a new one is computed for each namespace.
    const std::string qualified = G__namespacename(ns, name);
    if (G__vartable* v = G__findvarbyhash(qualified.c_str(), G__namehash(qualified.c_str()), &G__globalvars, index))
      return v;
  }
  if (G__vartable* v = G__findvarbyhash(name, hash, &G__globalvars, index)) return v;
  for (int k = 0; k < G__usingnamespacecount(); ++k) {
    if (G__usingnamespace(k) < 0) continue;
    const std::string qualified = G__namespacename(G__usingnamespace(k), name);
    if (G__vartable* v = G__findvarbyhash(qualified.c_str(), G__namehash(qualified.c_str()), &G__globalvars, index))
      return v;
  }
  return nullptr;
}

// Gives the last block of the chain, adding one when it is full. Existing blocks are not moved, so
// a block and index found earlier still denote the same variable.
G__vartable* G__freevarblock(G__vartable* chain) {
  while (chain->next) chain = chain->next;
  if (chain->count == G__MEMDEPTH) {
    G__vartable* added = G__newvartable();
    added->scopetag = chain->scopetag;
    chain->next = added;
    chain = added;
  }
  return chain;
}

G__vartable* G__newvarslot(G__vartable* chain, const char* name, int letter, int reftype, int tagnum, int typenum,
                           int isconst, long address, short storage, int* index) {
  G__vartable* v = G__freevarblock(chain);
  const int i = v->count;
  v->name[i] = G__dupname(name);
  v->hash[i] = G__namehash(name);
  v->address[i] = address;
  v->type[i] = static_cast<char>(letter);
  v->reftype[i] = static_cast<char>(reftype);
  v->tagnum[i] = static_cast<short>(tagnum);
  v->typenum[i] = static_cast<short>(typenum);
  v->constflags[i] = static_cast<char>(isconst);
  v->storage[i] = storage;
  // From now on G__findvarbyhash can no longer stop at the first shared match.
  if (storage >= 0) fileStaticDeclared = true;
  v->dimcount[i] = 0;
  v->bounds[i][0] = 1;
  v->bounds[i][1] = 0;
  v->bounds[i][2] = 1;
  v->bitwidth[i] = 0;
  v->filenum[i] = G__ifile.fileindex;
  v->line[i] = G__ifile.line;
  v->access[i] = G__defstructmember ? static_cast<char>(G__curaccess) : 1;
  v->linkmode[i] = static_cast<signed char>(G__defaultlink ? G__globalcomp : 0);
  v->comment[i] = G__commentpos{};
  // Counted only when its fields are set, since lookups scan the slots below count.
  v->count = i + 1;
  *index = i;
  return v;
}

// The type is not passed in: letter, reftype, tag, typedef and constness come from the current
// declaration state, which the caller must set beforehand.
G__vartable* G__addvariable(const char* name, G__vartable* chain, int* index) {
  if (std::strlen(name) >= G__ONELINE) {
    G__fprinterr(G__errstream, "Limitation: Nom de variable trop long %.40s...", name);
    G__genericerror(nullptr);
    return nullptr;
  }
  int letter = G__curtypeletter;
  int reftype = G__curreftype;
  // Pointers, references and the letters 'p' and 'x' take the size of a pointer. A size of 0 or
  // less allocates nothing; the address stays 0, which G__varvalue reads as the null value and
  // G__storevar ignores.
  const int size = G__isupperletter(letter) || reftype >= 2 || letter == 'p' || letter == 'x'
                       ? static_cast<int>(sizeof(void*))
                       : G__sizeofletter(letter);
  long address = 0;
  short storage = G__staticalloc ? G__STATIC_STORAGE : G__AUTO_STORAGE;
  // An address in G__gvp places the variable on existing memory. Marked as outside storage, it is
  // not freed when its scope closes.
  if (G__gvp != -1) {
    address = G__gvp;
    storage = G__OUTSIDE_STORAGE;
  } else if (size > 0) {
    address = G__allocblock(size, G__BLOCK_VARIABLE);
    if (!address) {
      G__mallocerror(name);
      return nullptr;
    }
  }
  G__vartable* v = G__newvarslot(chain, name, letter, reftype, G__curtagnum, G__curtypenum,
                                 G__curconst | G__runtimeconst, address, storage, index);
  // Applies to one variable only, so it must not carry over to the next.
  G__runtimeconst = 0;
  return v;
}

G__value G__varvalue(G__vartable* block, int index) {
  const int letter = block->type[index];
  if (block->address[index] == 0) return G__nullvalue;
  G__value v;
  if (letter == 'p' || letter == 'x') {
    v = G__readstorage('l', 0, block->address[index]);
    // Held as a long but handed out as an int where it fits: 5 comes back as 'i', while 3000000000
    // in a 64-bit long stays 'l'.
    v.type = (v.obj.i >= INT_MIN && v.obj.i <= INT_MAX) ? 'i' : 'l';
  } else if (letter == 'P' || letter == 'X') {
    v = G__readstorage('d', 0, block->address[index]);
    v.type = 'd';
  } else if (letter == 'T') {
    v = G__readstorage('C', 0, block->address[index]);
  } else {
    v = G__readstorage(letter, block->reftype[index], block->address[index]);
  }
  v.tagnum = block->tagnum[index];
  v.typenum = block->typenum[index];
  v.isconst = block->constflags[index];
  return v;
}

// Counterpart of G__varvalue: both must map the special letters to the same storage types, or a
// value would be read back wrongly. The const flags are not consulted here; G__storelvalue is the
// way in for checked stores.
void G__storevar(G__vartable* block, int index, const G__value& value) {
  const int letter = block->type[index];
  const long address = block->address[index];
  if (!address) return;
  switch (letter) {
    case 'p': case 'x': G__writestorage('l', 0, address, value); break;
    case 'P': case 'X': G__writestorage('d', 0, address, value); break;
    case 'T': G__writestorage('C', 0, address, value); break;
    default: G__writestorage(letter, block->reftype[index], address, value); break;
  }
}

G__value G__getvariable(const char* name, int* found) {
  *found = 0;
  // A leading '&' takes the address: an index one past the end is then allowed.
  const int addressmode = name[0] == '&' ? 1 : 0;
  // addressmode is 1 exactly when there is an '&' to skip: "&a[5]" is resolved as "a[5]".
  const char* text = name + addressmode;
  G__lvalue lv;
  const int resolved = G__resolveaccess(text, &lv, addressmode);
  if (resolved == 0) {
    if (std::strpbrk(text, "[.-")) return G__nullvalue;
    return G__functionaddressvalue(text, found);  // a function's name (or &name): its address
  }
  *found = 1;
  // The error is already reported; found stays 1 so that the caller does not take the name for an
  // unknown one.
  if (resolved < 0) return G__nullvalue;
  return addressmode ? G__addresslvalue(lv) : G__readlvalue(lv);
}

// Letter of a variable made by storing into an unknown name.
static int autoLetter(const G__value& value) {
  // Any letter but 'p' is a type that was set explicitly and is kept. With 'p' the value decides,
  // and a macro gets 'P' for a floating value, 'T' for a 'C' value and 'p' otherwise.
  if (G__curtypeletter != 'p') return G__curtypeletter;
  if (G__definingmacro) {
    if (G__isfloatingvalue(value)) return 'P';
    if (value.type == 'C') return 'T';
    return 'p';
  }
  return value.type ? value.type : 'i';
}

G__value G__letvariable(const char* name, G__value value) {
  G__lvalue lv;
  const int resolved = G__resolveaccess(name, &lv, 0);
  if (resolved < 0) return G__nullvalue;
  // A macro definition counts as declaring, so defining it again may overwrite const storage.
  if (resolved > 0) return G__storelvalue(lv, value, G__definingmacro ? 1 : 0);
  // Only a plain name can create a variable; an index or member on an unknown name is an error.
  if (G__accesschainlength(name) != std::strlen(name) || std::strpbrk(name, "[.-")) {
    G__undefinednameerror(name);
    return G__nullvalue;
  }
  int index = 0;
  // G__addvariable takes the type from these globals, so they are borrowed for the call and put
  // back before the result is checked, which restores them on failure too.
  const char saved = G__curtypeletter;
  const int savedref = G__curreftype;
  G__curtypeletter = static_cast<char>(autoLetter(value));
  if (G__curtypeletter == G__lowerletter(value.type) && G__isupperletter(value.type) == false) G__curreftype = 0;
  // A pointer value with a reftype of 2 or more passes it on, so that the new variable gets the
  // same pointer type.
  if (G__isupperletter(G__curtypeletter) && value.obj.reftype.reftype >= 2 && G__curtypeletter == value.type)
    G__curreftype = value.obj.reftype.reftype;
  // Macros go to the global table even when defined inside a function, so they outlast the call.
  G__vartable* v = G__addvariable(name, G__plocal && !G__definingmacro ? G__plocal : &G__globalvars, &index);
  G__curtypeletter = saved;
  G__curreftype = savedref;
  if (!v) return G__nullvalue;
  G__storevar(v, index, value);
  // Read back from storage, so the result is the value as converted to the variable's type.
  return G__varvalue(v, index);
}
