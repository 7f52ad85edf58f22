// The static tables, name helpers, stored positions and the freeing of the class and
// typedef tables and the string pool.
#include "storage/tables.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/functable.h"
#include "exec/pragma.h"
#include "frontend/macros.h"
#include "storage/templates.h"
#include "frontend/state.h"
#include "storage/blocks.h"
#include "storage/classes.h"

G__tagtable G__classes;
G__typetable G__typedefs;
G__vartable G__globalvars;
G__baseclasstable G__usinglist;

struct G__conststring {
  char* text;
  size_t length;
  G__conststring* next;
};

static G__conststring* G__conststringhead = nullptr;

int G__namehash(const char* name) {
  int h = 0;
  for (const char* p = name; *p; ++p) h += static_cast<signed char>(*p);
  return h;
}

char* G__dupname(const char* text) {
  size_t n = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy) std::memcpy(copy, text, n + 1);
  return copy;
}

void G__freename(char*& text) {
  std::free(text);
  text = nullptr;
}

namespace {

// Tables given back, kept for the next ones: each interpreted call makes one for its
// locals and gives it back at its end.
constexpr int kKeptTables = 32;
G__vartable* keptTables[kKeptTables];
int keptCount = 0;

}  // namespace

G__vartable* G__newvartable() {
  G__vartable* t;
  if (keptCount > 0) {
    t = keptTables[--keptCount];
    *t = G__vartable{};
  } else {
    t = new G__vartable{};
  }
  t->ifn = -1;
  t->scopetag = -1;
  for (int i = 0; i < G__MEMDEPTH; ++i) {
    t->tagnum[i] = -1;
    t->typenum[i] = -1;
    t->comment[i] = G__commentpos{};
  }
  return t;
}

void G__deletevartable(G__vartable* table) {
  if (table && keptCount < kKeptTables) keptTables[keptCount++] = table;
  else delete table;
}

void G__storedictposition(G__dictposition* pos) {
  G__vartable* v = &G__globalvars;
  while (v->next) v = v->next;
  pos->varblock = v;
  pos->varcount = v->count;
  pos->tagcount = G__classes.alltag;
  pos->conststringhead = G__conststringhead;
  pos->typedefcount = G__typedefs.alltype;
  G__functable* f = &G__globalfuncs;
  while (f->next) f = f->next;
  pos->funcblock = f;
  pos->funccount = f->funccount;
  pos->librarycount = G__dllcount;
  pos->filecount = G__nfile;
  pos->ipathcount = static_cast<int>(G__includepaths.size());
  pos->preprocesskeycount = G__preprocesskeycount();
  pos->textmacroserial = G__textmacroserial();
  G__templatecounts(&pos->classtemplatecount, &pos->functemplatecount);
}

void G__freetags(int downto) {
  for (int t = G__classes.alltag - 1; t >= downto && t >= 0; --t) {
    G__tagserial[t] = 0;
    G__freeclassextrainfo(t);
    G__freename(G__classes.name[t]);
    if (G__classes.memvar[t]) {
      G__vartable* v = G__classes.memvar[t];
      while (v) {
        G__vartable* next = v->next;
        for (int i = 0; i < v->count; ++i) {
          G__freename(v->name[i]);
          // A static member owns storage of its own (a compiled class's lives in its library).
          if (v->storage[i] == G__STATIC_STORAGE && v->address[i] && G__classes.iscompiled[t] == 0)
            G__freeblock(v->address[i]);
        }
        delete v;
        v = next;
      }
      G__classes.memvar[t] = nullptr;
    }
    if (G__classes.memfunc[t]) {
      G__freefunctiontable(G__classes.memfunc[t]);
      delete G__classes.memfunc[t];
      G__classes.memfunc[t] = nullptr;
    }
    delete G__classes.baseclass[t];
    G__classes.baseclass[t] = nullptr;
    for (G__friendtag* f = G__classes.friendtag[t]; f;) {
      G__friendtag* next = f->next;
      delete f;
      f = next;
    }
    G__classes.friendtag[t] = nullptr;
  }
  if (downto < G__classes.alltag) G__classes.alltag = downto < 0 ? 0 : downto;
}

void G__freetypedefs(int downto) {
  for (int t = G__typedefs.alltype - 1; t >= downto && t >= 0; --t) {
    G__typeserial[t] = 0;
    G__freename(G__typedefs.name[t]);
    std::free(G__typedefs.index[t]);
    G__typedefs.index[t] = nullptr;
    G__typedefs.nindex[t] = 0;
  }
  if (downto < G__typedefs.alltype) G__typedefs.alltype = downto < 0 ? 0 : downto;
}

void G__freeconststrings() {
  while (G__conststringhead) {
    G__conststring* next = G__conststringhead->next;
    G__freeblock(reinterpret_cast<long>(G__conststringhead->text));
    delete G__conststringhead;
    G__conststringhead = next;
  }
}

void G__visitconststrings(void (*visit)(const char* text, size_t length, void* data), void* data) {
  for (G__conststring* s = G__conststringhead; s; s = s->next) visit(s->text, s->length, data);
}

const char* G__saveconststring(const char* text, size_t length) {
  for (G__conststring* s = G__conststringhead; s; s = s->next)
    if (s->length == length && std::memcmp(s->text, text, length) == 0) return s->text;
  char* copy = reinterpret_cast<char*>(G__allocblock(static_cast<long>(length) + 1, G__BLOCK_LITERAL));
  if (!copy) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = 0;
  G__conststringhead = new G__conststring{copy, length, G__conststringhead};
  return copy;
}

namespace {

// The typedef of that name declared directly in the scope (-1: the file scope), newest first.
int typedefOf(const char* name, int scope) {
  const int len = static_cast<int>(std::strlen(name));
  for (int t = G__typedefs.alltype - 1; t >= 0; --t)
    if (G__typedefs.parent[t] == scope && G__typedefs.namelength[t] == len && G__typedefs.name[t] &&
        std::strcmp(G__typedefs.name[t], name) == 0)
      return t;
  return -1;
}

// The typedef of exactly that name in the scope or its enclosing ones, or at the file scope.
int typedefInScope(const char* name, int parent) {
  int len = static_cast<int>(std::strlen(name));
  // The typedefs of the enclosing class and namespace bodies come before the file scope's,
  // innermost first; for a given scope, that scope's own first.
  const int first = parent == -1 ? G__currentscope() : parent;
  for (int s = first, guard = 0; s >= 0 && s < G__classes.alltag && guard < 64; s = G__classes.parent[s], ++guard) {
    int t = typedefOf(name, s);
    // A class sees the typedefs of its bases.
    const G__baseclasstable* bases = G__classes.type[s] != 'n' ? G__classes.baseclass[s] : nullptr;
    for (int k = 0; t < 0 && bases && k < bases->count; ++k) t = typedefOf(name, bases->basetagnum[k]);
    if (t >= 0) return t;
    if (parent != -1) break;
  }
  for (int t = G__typedefs.alltype - 1; t >= 0; --t) {
    if (G__typedefs.namelength[t] == len && G__typedefs.name[t] && std::strcmp(G__typedefs.name[t], name) == 0 &&
        (parent == -2 || G__typedefs.parent[t] == parent || G__typedefs.parent[t] == -1))
      return t;
  }
  return -1;
}

// Position of the last "::" of a qualified name ("A::Real", "Vec<int>::size_type"); npos
// when the text is not one.
size_t qualifierEnd(const char* name) {
  int depth = 0;
  size_t at = std::string::npos;
  for (size_t i = 0; name[i]; ++i) {
    const char c = name[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (depth == 0 && c == ':' && name[i + 1] == ':') at = i++;
    else if (depth == 0 && !(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return std::string::npos;
  }
  return at;
}

}  // namespace

int G__search_typename_exact(const char* name, int parent) {
  const int direct = typedefInScope(name, parent);
  if (direct >= 0 || parent != -1 || !G__cppmode) return direct;
  // "A::Real": the typedef of that class or namespace body; "::Real" and, when std is the
  // file scope, "std::size_t": the file scope's.
  const size_t at = qualifierEnd(name);
  if (at != std::string::npos) {
    const std::string scope(name, at);
    if (scope.empty() || (scope == "std" && G__ignorestd)) return typedefOf(name + at + 2, -1);
    const int tag = G__lookuptagname(scope.c_str(), 1);
    return tag >= 0 ? typedefInScope(name + at + 2, tag) : -1;
  }
  // A bare name that a "using namespace" brings in.
  for (int k = 0; k < G__usingnamespacecount(); ++k) {
    const int t = G__usingnamespace(k) >= 0 ? typedefOf(name, G__usingnamespace(k)) : -1;
    if (t >= 0) return t;
  }
  return -1;
}
