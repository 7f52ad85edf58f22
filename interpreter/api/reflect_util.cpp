// Helpers shared by the reflection classes.
#include "api/reflect_util.h"

#include <cstring>
#include <memory>
#include <vector>

#include "api/dictsetup.h"
#include "frontend/srcfile.h"
#include "frontend/srctext.h"
#include "frontend/state.h"
#include "frontend/typetext.h"

// Creation serial of the entry at each tag number. 0 fits no live entry, because G__newserial
// starts at 1.
unsigned long G__tagserial[G__MAXSTRUCT];
unsigned long G__typeserial[G__MAXTYPEDEF];

unsigned long G__newserial() {
  static unsigned long counter = 0;
  return ++counter;
}

// A tag number alone is not enough, since it can be given to another class after a roll-back. If
// tag 7 was noted with serial 12 and its entry now has 15, the noted one counts as gone.
bool G__reflect_livetag(long tagnum, unsigned long serial) {
  return tagnum >= 0 && tagnum < G__classes.alltag && serial != 0 && G__tagserial[tagnum] == serial;
}

unsigned long G__reflect_serialof(long tagnum) {
  // The 0 for a number out of range, -1 included, is refused by G__reflect_livetag, so such an
  // owner is not taken for a live class.
  return tagnum >= 0 && tagnum < G__classes.alltag ? G__tagserial[tagnum] : 0;
}

G__functable* G__reflect_funcchain(long owner, unsigned long serial) {
  // The global chain has no serial to check, so the one passed in is ignored.
  if (owner == -1) return &G__globalfuncs;
  return G__reflect_livetag(owner, serial) ? G__classes.memfunc[owner] : nullptr;
}

G__vartable* G__reflect_varchain(long owner, unsigned long serial) {
  if (owner == -1) return &G__globalvars;
  return G__reflect_livetag(owner, serial) ? G__classes.memvar[owner] : nullptr;
}

// The argument is only compared with the blocks found and is not followed, so a stale pointer may
// be passed. The cost is a walk over the global chain and those of the classes.
long G__reflect_funcowner(const G__functable* block) {
  if (!block) return -2;
  for (const G__functable* b = &G__globalfuncs; b; b = b->next)
    if (b == block) return -1;
  for (int t = 0; t < G__classes.alltag; ++t)
    for (const G__functable* b = G__classes.memfunc[t]; b; b = b->next)
      if (b == block) return t;
  return -2;
}

long G__reflect_varowner(const G__vartable* block) {
  if (!block) return -2;
  for (const G__vartable* b = &G__globalvars; b; b = b->next)
    if (b == block) return -1;
  for (int t = 0; t < G__classes.alltag; ++t)
    for (const G__vartable* b = G__classes.memvar[t]; b; b = b->next)
      if (b == block) return t;
  return -2;
}

const char* G__reflect_keep(char* buffer, size_t size, const std::string& text) {
  // Keeps at most size - 1 characters and ends them with a null: with size 8, "G__value x" is kept
  // as "G__valu". size must not be 0.
  std::snprintf(buffer, size, "%s", text.c_str());
  return buffer;
}

void G__reflect_runmemvarsetup(long tagnum) { G__runmemvarsetup(static_cast<int>(tagnum)); }

void G__reflect_runmemfuncsetup(long tagnum) { G__runmemfuncsetup(static_cast<int>(tagnum)); }

int G__reflect_findfunction(G__functable* chain, const char* name, const char* argtypes,
                            G__functable** block, int* index) {
  if (!chain || !name) return 0;
  auto args = std::make_unique<G__param>();
  args->paran = 0;
  std::string list = argtypes ? argtypes : "";
  // Split at top-level commas (template arguments may hold commas).
  std::vector<std::string> types;
  // Counts open '<' and '('. "map<int,long>,char" is split only at its second comma, into
  // "map<int,long>" and "char".
  int depth = 0;
  std::string piece;
  for (char c : list) {
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (c == ',' && depth == 0) {
      types.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  // The last type has no comma after it. An empty list therefore leaves one empty piece, which the
  // next steps remove.
  types.push_back(piece);
  for (std::string& t : types) {
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    while (!t.empty() && t.back() == ' ') t.pop_back();
  }
  // Both "" and "void" ask for a function without parameters.
  if (types.size() == 1 && types[0].empty()) types.clear();
  if (types.size() == 1 && types[0] == "void") types.clear();
  // The argument record has a fixed number of places, so a longer list is turned down before it is
  // filled.
  if (types.size() > static_cast<size_t>(G__MAXFUNCPARA)) return 0;
  for (const std::string& t : types) {
    G__value v = G__parsetypename(t.c_str(), 1);
    if (!v.type) return 0;  // an unknown type name matches nothing
    // The parser gives the const mark in the value word; a sample value holds 0.
    v.isconst = v.obj.i ? 1 : 0;
    // Read before the value word is cleared, because the next steps turn the parsed type into a
    // sample argument. For "int&" the level is 1 and becomes 0, so the sample is a plain int;
    // other levels are kept.
    const int level = v.obj.reftype.reftype;
    v.obj.i = 0;
    v.ref = 0;
    // A reference parameter binds to a sample of the referred type.
    v.obj.reftype.reftype = level == 1 ? 0 : level;
    args->para[args->paran] = v;
    std::snprintf(args->parameter[args->paran], G__ONELINE, "%s", t.c_str());
    ++args->paran;
  }
  // Rated as a constructor call so that a single candidate is checked too.
  const int saved = G__errorsilent, savedsecurity = G__securityerror;
  // A search that finds nothing should not print an error. Both error settings are put back
  // afterwards, so the caller sees no trace of the search.
  G__errorsilent = 1;
  const int r = G__choosefunction(name, args.get(), chain, block, index, G__CALL_CONSTRUCTOR);
  G__errorsilent = saved;
  G__securityerror = savedsecurity;
  return r == 1 ? 1 : 0;
}

const char* G__reflect_filename(int filenum) {
  if (filenum < 0 || filenum >= G__nfile || filenum >= G__MAXFILE) return nullptr;
  // The pointer leads into the stored name, so it lasts only as long as the table keeps that name.
  const auto& name = G__srcfile[filenum].name;
  return name ? name->c_str() : nullptr;
}

const G__dictposition* G__reflect_filestartposition(const char* fname) {
  if (!fname) return nullptr;
  // Names are compared as exact text, without resolving paths. An entry of the right name but
  // without a stored position is passed over, and the search goes on.
  for (int i = 0; i < G__nfile && i < G__MAXFILE; ++i)
    if (G__srcfile[i].name && *G__srcfile[i].name == fname && G__srcfile[i].startposition)
      return G__srcfile[i].startposition.get();
  return nullptr;
}

long G__reflect_accessbit(int access) {
  switch (access) {
    case 1: return G__BIT_ISPUBLIC;
    case 2: return G__BIT_ISPROTECTED;
    case 4: return G__BIT_ISPRIVATE;
    // Other access values give no bit, so the callers can add the result to a property word as it
    // is.
    default: return 0;
  }
}

long G__reflect_kindbit(int kind) {
  switch (kind) {
    case 'c': return G__BIT_ISCLASS;
    case 'e': return G__BIT_ISENUM;
    case 'n': return G__BIT_ISNAMESPACE;
    case 's': return G__BIT_ISSTRUCT;
    case 'u': return G__BIT_ISUNION;
    default: return 0;
  }
}
