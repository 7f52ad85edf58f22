// Typedef table entries.
#include "storage/typedefs.h"

#include <cstdlib>
#include <cstring>

#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "frontend/value.h"
#include "storage/tables.h"

namespace {

// Per typedef: 'l' or 'k' when the integer it names (through any pointer levels) is
// long long or unsigned long long, 'c' when it is signed char, else 0.
char longlongOf[G__MAXTYPEDEF];
// Per typedef of a pointer to a function (typedef int (*op)(int, int)): the typedef named
// after its signature, "int (*)(int,int)"; else -1.
int signatureOf[G__MAXTYPEDEF];

// Appends an entry at the end of the table and gives its index. It starts as a file-scope typedef
// (parent -1) of no class, without array bounds; callers fill in the rest through setTarget or the
// parent field.
int makeTypedef(const char* name, int letter, int reftype, int isconst) {
  // A full table is reported before anything is written, so callers must test for -1 before they
  // index with the result.
  if (G__typedefs.alltype >= G__MAXTYPEDEF) {
    G__fprinterr(G__errstream, "Limitation: Nombre de typedef dépasse %d pour %s", G__MAXTYPEDEF, name);
    G__genericerror(nullptr);
    G__securityerror = 2;
    return -1;
  }
  const int n = G__typedefs.alltype++;
  G__typedefs.type[n] = static_cast<char>(letter);
  G__typedefs.name[n] = G__dupname(name);
  G__typedefs.namelength[n] = static_cast<int>(std::strlen(name));
  G__typedefs.tagnum[n] = -1;
  G__typedefs.reftype[n] = static_cast<char>(reftype);
  G__typedefs.globalcomp[n] = static_cast<char>(G__defaultlink ? G__globalcomp : 0);
  G__typedefs.nindex[n] = 0;
  G__typedefs.index[n] = nullptr;
  G__typedefs.parent[n] = -1;
  G__typedefs.iscompiled[n] = 0;
  G__typedefs.comment[n] = G__commentpos{};
  // The position being read is recorded as the place of the definition; the typedefs made on need
  // overwrite it with -1.
  G__typedefs.filenum[n] = G__ifile.fileindex;
  G__typedefs.line[n] = G__ifile.line;
  G__typedefs.isconst[n] = static_cast<char>(isconst);
  G__typeserial[n] = G__newserial();
  longlongOf[n] = 0;
  // -1 has to be written here: the static array starts at zero, and 0 is a valid typedef number.
  signatureOf[n] = -1;
  return n;
}

// Fills in what makeTypedef left blank. The bounds are copied into a malloc'd array that the entry
// holds; name serves only the memory report.
void setTarget(int n, int tagnum, const std::vector<int>& dims, const char* name) {
  G__typedefs.tagnum[n] = static_cast<short>(tagnum);
  if (!dims.empty()) {
    G__typedefs.index[n] = static_cast<int*>(std::malloc(sizeof(int) * dims.size()));
    if (!G__typedefs.index[n]) {
      G__mallocerror(name);
      return;
    }
    for (size_t k = 0; k < dims.size(); ++k) G__typedefs.index[n][k] = dims[k];
    // Set only after the copy, so an entry whose allocation failed stays without bounds instead of
    // counting some behind a null pointer.
    G__typedefs.nindex[n] = static_cast<int>(dims.size());
  }
}

}  // namespace

// Reuses a file-scope entry only when letter and pointer level agree too; the same name with
// another type gets a new entry.
int G__newtypedef(const char* name, int letter, int reftype, int isconst) {
  int existing = G__search_typename_exact(name, -1);
  if (existing >= 0 && G__typedefs.parent[existing] == -1 && G__typedefs.type[existing] == letter &&
      G__typedefs.reftype[existing] == reftype)
    return existing;
  return makeTypedef(name, letter, reftype, isconst);
}

int G__newtypedefin(int parent, const char* name, int letter, int reftype, int isconst, int tagnum,
                    const std::vector<int>& dims) {
  if (parent < 0) return G__newtypedefex(name, letter, reftype, isconst, tagnum, dims);
  // Newest first, within this parent only: the same name in another scope does not match, and a
  // repeated one keeps its first definition.
  for (int t = G__typedefs.alltype - 1; t >= 0; --t)
    if (G__typedefs.parent[t] == parent && G__typedefs.name[t] && std::strcmp(G__typedefs.name[t], name) == 0) return t;
  const int n = makeTypedef(name, letter, reftype, isconst);
  if (n < 0) return n;
  G__typedefs.parent[n] = static_cast<short>(parent);
  setTarget(n, tagnum, dims, name);
  return n;
}

// The name alone decides here, whatever the type. Since a file-scope match returns early,
// setTarget works on a fresh entry and never replaces bounds already allocated.
int G__newtypedefex(const char* name, int letter, int reftype, int isconst, int tagnum, const std::vector<int>& dims) {
  const int existing = G__search_typename_exact(name, -1);
  if (existing >= 0 && G__typedefs.parent[existing] == -1) return existing;
  const int n = G__newtypedef(name, letter, reftype, isconst);
  if (n < 0) return n;
  setTarget(n, tagnum, dims, name);
  return n;
}

// Any letter but 'k' or 'K' is taken as long long.
int G__longlongtypedef(int letter) {
  const bool isunsigned = G__lowerletter(letter) == 'k';
  const char* name = isunsigned ? "unsigned long long" : "long long";
  int n = G__search_typename_exact(name, -1);
  if (n < 0) {
    n = G__newtypedefex(name, isunsigned ? 'k' : 'l', 0, 0, -1, {});
    if (n < 0) return -1;
    // No source line declares this typedef, so the position makeTypedef recorded is cleared.
    G__typedefs.filenum[n] = -1;
    G__typedefs.line[n] = -1;
  }
  // Marked on every call, since makeTypedef leaves 0 and an entry found by name may not carry the
  // mark yet.
  longlongOf[n] = isunsigned ? 'k' : 'l';
  return n;
}

int G__signedchartypedef() {
  int n = G__search_typename_exact("signed char", -1);
  if (n < 0) {
    n = G__newtypedefex("signed char", 'c', 0, 0, -1, {});
    if (n < 0) return -1;
    G__typedefs.filenum[n] = -1;
    G__typedefs.line[n] = -1;
  }
  longlongOf[n] = 'c';
  return n;
}

// Only these exact spellings match; "long long int" gives -1. A match may add the entry to the
// table.
int G__longlongtypedefnamed(const char* name) {
  if (!std::strcmp(name, "long long")) return G__longlongtypedef('l');
  if (!std::strcmp(name, "unsigned long long")) return G__longlongtypedef('k');
  if (!std::strcmp(name, "signed char")) return G__signedchartypedef();
  return -1;
}

// The range test lets callers pass -1 for "no typedef" and get 0.
int G__integerkind(int typenum) {
  return typenum >= 0 && typenum < G__typedefs.alltype ? longlongOf[typenum] : 0;
}

// After "typedef long long big", big marked 'l' leads to the entry "long long". 'c' is tested
// first because G__longlongtypedef would turn it into long long.
int G__integertypedef(int typenum) {
  const int kind = G__integerkind(typenum);
  return kind == 'c' ? G__signedchartypedef() : kind ? G__longlongtypedef(kind) : -1;
}

int G__longlongkind(int typenum) {
  const int kind = G__integerkind(typenum);
  return kind == 'l' || kind == 'k' ? kind : 0;
}

// A `from` of -1, or one without a mark, resets the mark to 0.
void G__marklonglongtypedef(int typenum, int from) {
  if (typenum >= 0 && typenum < G__typedefs.alltype) longlongOf[typenum] = static_cast<char>(G__integerkind(from));
}

void G__marksignaturetypedef(int typenum, int signature) {
  if (typenum >= 0 && typenum < G__typedefs.alltype) signatureOf[typenum] = signature;
}

// Takes a single step: the signature's own entry is not looked up in turn.
int G__signaturetypedef(int typenum) {
  return typenum >= 0 && typenum < G__typedefs.alltype && signatureOf[typenum] >= 0 ? signatureOf[typenum] : typenum;
}
