// Roll-back of the dictionary to a stored position.
#include "storage/rollback.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "exec/alloctrack.h"
#include "exec/debugger.h"
#include "exec/functable.h"
#include "exec/loopvm.h"
#include "exec/objects.h"
#include "exec/pragma.h"
#include "frontend/listing.h"
#include "frontend/macros.h"
#include "frontend/srcfile.h"
#include "frontend/srctext.h"
#include "frontend/state.h"
#include "storage/blocks.h"
#include "storage/declare.h"
#include "storage/templates.h"

namespace {

// Releases one global variable: a class object is destroyed first, then its storage goes.
void releaseVariable(G__vartable* table, int i) {
  const long address = table->address[i];
  if (table->storage[i] != G__OUTSIDE_STORAGE && table->storage[i] != G__REFMEMBER_STORAGE && address != 0 &&
      address != -1) {
    if (table->type[i] == 'u' && table->reftype[i] == 0 && table->tagnum[i] >= 0) {
      long count = 1;
      if (table->dimcount[i])
        for (int d : G__getbounds(table, i)) count *= d > 0 ? d : 1;
      G__destructarray(table->tagnum[i], address, count);
    }
    G__freeblock(address);
  }
  table->address[i] = 0;
  table->dimcount[i] = 0;
  table->hash[i] = 0;
  G__freename(table->name[i]);
}

// A function whose definition lay in a removed file keeps only its declaration.
void forgetDefinition(G__functable* table, int i, int filecount) {
  G__funcentry& e = table->entry[i];
  if (e.filenum >= filecount) {
    e = G__funcentry{};
    table->entryref[i] = &e;
  }
  // Compiled code may refer to functions that are gone: it is made again when needed.
  if (e.bytecode && !table->busy[i]) {
    G__freebytecodefunc(e.bytecode);
    e.bytecode = nullptr;
    e.bytecodestatus = 1;
  }
}

// Compiled code may hold the place of a variable that is removed: the code of every
// function not running now is dropped and made again when needed.
void forgetCompiledCode() {
  auto forget = [](G__functable* f) {
    for (; f; f = f->next)
      for (int i = 0; i < f->funccount; ++i) {
        G__funcentry& e = f->entry[i];
        if (e.bytecode && !f->busy[i]) {
          G__freebytecodefunc(e.bytecode);
          e.bytecode = nullptr;
          e.bytecodestatus = 1;
        }
      }
  };
  forget(&G__globalfuncs);
  for (int t = 0; t < G__classes.alltag; ++t) forget(G__classes.memfunc[t]);
  G__forgetcompiledloops(nullptr);
}

// Destroys the static member objects of the classes from `firsttag` on that were built after
// the first `globals` global slots, the last built first, and forgets them.
void destroyStaticObjectsAfter(long globals, int firsttag) {
  auto& objects = G__staticobjects();
  for (size_t k = objects.size(); k-- > 0;) {
    const G__staticobject o = objects[k];
    if (o.globalsbefore <= globals || o.tagnum < firsttag) continue;
    objects.erase(objects.begin() + static_cast<long>(k));
    if (o.tagnum < 0 || o.tagnum >= G__classes.alltag || G__tagserial[o.tagnum] != o.serial) continue;
    G__destructarray(o.objecttag, o.address, o.count);
  }
}

// The global objects from the stored slot on and the static member objects of the classes
// that go, in the reverse order of their construction; their storage goes with them.
void destroyObjectsUpTo(const G__dictposition& p) {
  long base = 0;
  const G__vartable* t = &G__globalvars;
  for (; t && t != p.varblock; t = t->next) base += t->count;
  if (!t) return;
  base += p.varcount;
  std::vector<std::pair<G__vartable*, int>> slots;
  for (G__vartable* v = p.varblock; v; v = v->next)
    for (int i = v == p.varblock ? p.varcount : 0; i < v->count; ++i) slots.emplace_back(v, i);
  for (long j = static_cast<long>(slots.size()) - 1; j >= 0; --j) {
    destroyStaticObjectsAfter(base + j, p.tagcount);
    releaseVariable(slots[static_cast<size_t>(j)].first, slots[static_cast<size_t>(j)].second);
  }
  destroyStaticObjectsAfter(-1, p.tagcount);
}

}  // namespace

int G__deletevariable(const char* name) {
  if (!name) return 0;
  const int hash = G__namehash(name);
  for (G__vartable* v = &G__globalvars; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->hash[i] == hash && v->name[i] && std::strcmp(v->name[i], name) == 0) {
        releaseVariable(v, i);
        forgetCompiledCode();
        return 1;
      }
  return 0;
}

int G__deleteglobal(long address) {
  if (!address) return 0;
  bool any = false;
  for (G__vartable* v = &G__globalvars; v; v = v->next)
    for (int i = 0; i < v->count; ++i) {
      if (!v->hash[i] || !v->name[i]) continue;
      const bool here = v->address[i] == address;
      // A pointer slot that holds the address (its own storage is read inside its block).
      const bool pointing = !here && G__isupperletter(v->type[i]) && v->address[i] &&
                            G__blockroom(v->address[i]) >= static_cast<long>(sizeof(long)) &&
                            *reinterpret_cast<long*>(v->address[i]) == address;
      if (!here && !pointing) continue;
      // The object at the address belongs to whoever calls: only the slot is forgotten.
      // A pointer slot's own storage is the interpreter's and goes with it.
      if (pointing && v->storage[i] != G__OUTSIDE_STORAGE && G__liveblockat(v->address[i]))
        G__freeblock(v->address[i]);
      v->address[i] = 0;
      v->dimcount[i] = 0;
      v->hash[i] = 0;
      G__freename(v->name[i]);
      any = true;
    }
  if (any) forgetCompiledCode();
  return 0;
}

void G__scratchglobalsupto(G__vartable* block, int count) {
  if (!block) return;
  if (block->next) {
    if (block->count == G__MEMDEPTH) {
      G__scratchglobalsupto(block->next, 0);
      G__deletevartable(block->next);
      block->next = nullptr;
    } else {
      std::fprintf(stderr, "Erreur fatale: Mémoire écrasée par accès illégal\n");
      std::fprintf(stderr, "!Fin de session\n");
    }
  }
  for (int i = block->count - 1; i >= count && i >= 0; --i) releaseVariable(block, i);
  if (count < block->count) block->count = count < 0 ? 0 : count;
}

void G__closefilesupto(int count) {
  if (count < 0) count = 0;
  if (count >= G__nfile) return;
  if (G__dumpfile) G__dumpcoverage(G__dumpfile);
  // Streams still read by a kept entry (a preprocessed unit shares one) stay open.
  std::set<FILE*> kept, closed;
  for (int i = 0; i < count; ++i)
    if (G__srcfile[i].stream) kept.insert(G__srcfile[i].stream);
  std::vector<G__srcfileentry> aside;  // libraries loaded as system files stay loaded
  for (int i = G__nfile - 1; i >= count; --i) {
    G__srcfileentry& e = G__srcfile[i];
    if (e.systemlibrary) {
      aside.insert(aside.begin(), std::move(e));
      e = G__srcfileentry{};
      continue;
    }
    if (e.stream && !kept.count(e.stream) && !closed.count(e.stream)) {
      closed.insert(e.stream);
      G__closesourcestream(e.stream);
    }
    if (e.ownedtemp && e.tempname && !e.tempname->empty() && (*e.tempname)[0] != '(')
      std::remove(e.tempname->c_str());
    e = G__srcfileentry{};
  }
  G__nfile = count;
  for (G__srcfileentry& e : aside) {
    if (G__nfile >= G__MAXFILE) break;
    G__srcfile[G__nfile++] = std::move(e);
    if (G__srcfile[G__nfile - 1].librarysetup) G__srcfile[G__nfile - 1].librarysetup();
  }
  // The debugger's view must not name a file that is gone.
  if (G__dbg.viewcursor.fileindex >= G__nfile) G__dbg.viewcursor = G__filecursor{};
}

void G__scratchupto(G__dictposition* position) {
  if (!position || !position->varblock) return;
  const G__dictposition p = *position;  // the record may live in an entry about to go
  // Compiled loops and functions hold places of variables, classes and functions that may go.
  G__forgetcompiledloops(nullptr);
  // Destructors of the objects that go run whole, without pauses.
  const int savedstep = G__stepflag, savedbreak = G__breakflag;
  G__stepflag = 0;
  G__breakflag = 0;
  G__setdebugcond();
  destroyObjectsUpTo(p);
  G__scratchglobalsupto(p.varblock, p.varcount);
  // Tracked allocations that no pointer refers to any more go with them.
  if (G__securitymask & 0x80) G__collectgarbage();
  G__stepflag = savedstep;
  G__breakflag = savedbreak;
  G__setdebugcond();
  G__freetags(p.tagcount);
  G__freetypedefs(p.typedefcount);
  // Functions: the blocks after the stored one go whole, the stored block is cut back.
  const bool removing = (p.funcblock && (p.funcblock->next || p.funcblock->funccount > p.funccount)) ||
                        G__nfile > p.filecount;
  if (p.funcblock) {
    G__functable* stop = p.funcblock;
    if (stop->next) {
      G__freefunctiontable(stop->next);
      delete stop->next;
      stop->next = nullptr;
    }
    for (int i = stop->funccount - 1; i >= p.funccount && i >= 0; --i) G__freefunctionslot(stop, i);
    if (p.funccount < stop->funccount) stop->funccount = p.funccount;
  }
  if (removing) {
    for (G__functable* f = &G__globalfuncs; f; f = f->next)
      for (int i = 0; i < f->funccount; ++i) forgetDefinition(f, i, p.filecount);
    for (int t = 0; t < G__classes.alltag; ++t)
      for (G__functable* f = G__classes.memfunc[t]; f; f = f->next)
        for (int i = 0; i < f->funccount; ++i) forgetDefinition(f, i, p.filecount);
  }
  if (G__includepaths.size() > static_cast<size_t>(p.ipathcount)) G__includepaths.resize(static_cast<size_t>(p.ipathcount));
  G__freepreprocesskeysupto(p.preprocesskeycount);
  G__freetextmacrosfrom(p.textmacroserial);
  G__freetemplatesupto(p.classtemplatecount, p.functemplatecount);
  G__prunetemplateinstances(p.tagcount);
  G__closefilesupto(p.filecount);
  G__deftagnum = -1;
}
