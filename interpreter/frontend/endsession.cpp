// End of session.
#include "frontend/endsession.h"
#include "frontend/srctext.h"

#include "frontend/macros.h"
#include "exec/builtins_debug.h"
#include "exec/pragma.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "exec/alloctrack.h"
#include "exec/functable.h"
#include "exec/objects.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/listing.h"
#include "frontend/loader.h"
#include "frontend/session.h"
#include "storage/declare.h"
#include "frontend/state.h"
#include "storage/tables.h"
#include "storage/blocks.h"
#include "storage/templates.h"

namespace {

// Destroys the static member objects built after the first `globals` global slots, the last
// built first.
void destroyStaticObjectsAfter(long globals) {
  auto& objects = G__staticobjects();
  while (!objects.empty() && objects.back().globalsbefore > globals) {
    const G__staticobject o = objects.back();
    objects.pop_back();
    // A class removed with its file took its static members along.
    if (o.tagnum < 0 || o.tagnum >= G__classes.alltag || G__tagserial[o.tagnum] != o.serial) continue;
    G__destructarray(o.objecttag, o.address, o.count);
  }
}

// The global variables and the static member objects, in the reverse order of their
// construction: before each global goes, the static members built after it.
void destroyGlobals() {
  if (G__staticobjects().empty()) {
    G__destroyvartable(&G__globalvars, 1);
    return;
  }
  std::vector<std::pair<G__vartable*, int>> slots;
  for (G__vartable* t = &G__globalvars; t; t = t->next)
    for (int i = 0; i < t->count; ++i) slots.emplace_back(t, i);
  for (long j = static_cast<long>(slots.size()) - 1; j >= 0; --j) {
    destroyStaticObjectsAfter(j);
    G__vartable* table = slots[static_cast<size_t>(j)].first;
    const int i = slots[static_cast<size_t>(j)].second;
    if (table->storage[i] == G__OUTSIDE_STORAGE) continue;
    if (table->address[i] != 0 && table->address[i] != -1 && table->type[i] == 'u' && table->reftype[i] == 0 &&
        table->tagnum[i] >= 0) {
      long count = 1;
      for (int d : G__getbounds(table, i)) count *= d > 0 ? d : 1;
      G__destructarray(table->tagnum[i], table->address[i], count);
    }
    if (table->address[i] != 0 && table->address[i] != -1) G__freeblock(table->address[i]);
    table->address[i] = 0;
  }
  destroyStaticObjectsAfter(-1);
  // What is left (names, the table's pages) goes as usual.
  G__destroyvartable(&G__globalvars, 1);
}

}  // namespace

void G__destroyvartable(G__vartable* table, int kind) {
  if (!table) return;
  if (table->next) {
    if (table->count == G__MEMDEPTH) {
      G__destroyvartable(table->next, kind);
      G__deletevartable(table->next);
      table->next = nullptr;
    } else {
      std::fprintf(stderr, "!Erreur fatale: Acces mémoire illégal\n");
      std::fprintf(stderr, "!Fin de session\n");
    }
  }
  for (int i = table->count - 1; i >= 0; --i) {
    if ((table->storage[i] == G__STATIC_STORAGE && kind != 1) || table->storage[i] == G__OUTSIDE_STORAGE ||
        kind == 2) {
      if (kind == 2) G__freename(table->name[i]);
      continue;
    }
    // Objects of classes are destroyed before their storage goes.
    if (table->address[i] != 0 && table->address[i] != -1 && table->type[i] == 'u' && table->reftype[i] == 0 &&
        table->tagnum[i] >= 0 && kind != 2) {
      long count = 1;
      for (int d : G__getbounds(table, i)) count *= d > 0 ? d : 1;
      G__destructarray(table->tagnum[i], table->address[i], count);
    }
    if (table->address[i] != 0 && table->address[i] != -1)
      G__freeblock(table->address[i]);
    table->address[i] = 0;
    table->dimcount[i] = 0;
    G__freename(table->name[i]);
    table->hash[i] = 0;
  }
  // Entries kept above still own their names until the table itself goes.
  for (int i = 0; i < table->count; ++i) G__freename(table->name[i]);
  table->count = 0;
}

int G__freevartablechain(G__vartable* table) {
  if (table && table->next) {
    G__freevartablechain(table->next);
    G__deletevartable(table->next);
    table->next = nullptr;
  }
  return 0;
}

int G__closeallfiles() {
  // The -d file ends with the trace coverage of every file.
  if (G__dumpfile) G__dumpcoverage(G__dumpfile);
  std::set<FILE*> closed;
  for (int i = 0; i < G__nfile; ++i) {
    G__srcfileentry& e = G__srcfile[i];
    if (e.stream && !closed.count(e.stream)) {
      closed.insert(e.stream);
      G__closesourcestream(e.stream);
    }
    e.stream = nullptr;
    // Only temporaries the interpreter made itself are deleted.
    if (e.ownedtemp && e.tempname && !e.tempname->empty() && (*e.tempname)[0] != '(')
      std::remove(e.tempname->c_str());
    e = G__srcfileentry{};
  }
  G__nfile = 0;
  G__ifile = G__filecursor{};
  // A redirection of both streams (">&") leaves one file behind the two words: each file
  // is closed once, and the standard streams never.
  std::set<FILE*> own;
  for (FILE* s : {G__errstream, G__outstream, G__instream})
    if (s && s != G__stderrhandle && s != G__stdouthandle && s != G__stdinhandle && s != stdout && s != stderr &&
        s != stdin)
      own.insert(s);
  G__errstream = G__stderrhandle;
  G__outstream = G__stdouthandle;
  G__instream = G__stdinhandle;
  for (FILE* s : own) std::fclose(s);
  return 0;
}

namespace {
// Set when the destruction of the global objects at the end of a session reported an error.
bool globalsFailed = false;
}  // namespace

extern "C" void G__scratch_all() {
  G__veskready = 0;
  for (G__vartable* local = G__plocal; local;) {
    G__vartable* prev = local->prevlocal;
    G__destroyvartable(local, 0);
    local = prev;
  }
  G__plocal = nullptr;
  if (G__tempobjlevel > 0) G__tempobjlevel = 0;
  destroyGlobals();
  G__staticobjects().clear();
  if (G__securityerror) globalsFailed = true;
  if (G__securitymask & 0x80) G__collectgarbage();
  G__freenewblocks();
  G__globalvars = G__vartable{};
  G__globalvars.scopetag = -1;
  G__exceptionvalue = G__nullvalue;
  G__freetags(0);
  G__freeconststrings();
  G__freetypedefs(0);
  G__freetextmacros();
  G__freeuserpragmas();
  G__forgetscripthooks();
  G__freetemplates();
  G__freefunctiontable(&G__globalfuncs);
  G__globalfuncs.funccount = 0;
  G__includepaths.clear();
  G__closeallfiles();
  if (G__dumpfile) {
    std::fclose(G__dumpfile);
    G__dumpfile = nullptr;
  }
  if (G__undeftypefile) {
    std::fclose(G__undeftypefile);
    G__undeftypefile = nullptr;
  }
  if (G__keylogging) G__runshellcommand("key .vesk_key -l execute");
  // Record and replay files of the debugger's prompt, from the top of their stack.
  while (FILE* dump = G__dumpstreamtop()) {
    std::fclose(dump);
    G__popdumpfile();
  }
  G__includepathtext.clear();
  G__excludedirs.clear();
  G__state.setdefaultsdone = 0;
  G__setdefaultglobals();
  G__resetsetupfuncs();
}

int G__callatexit() {
  if (G__atexitname.empty()) return 0;
  if (G__debugmode) G__fprintf(G__errstream, "! appel atexit()\n");
  std::string call = G__atexitname + "()";
  G__atexitname.clear();
  G__getexpr(call.c_str());
  return 0;
}

int G__endofrun() {
  // An error of the atexit routine or of a global object's destructor fails the run: it is
  // looked for before the end of the session sets the error word back.
  G__securityerror = 0;
  if (!G__atexitname.empty()) G__callatexit();
  const bool debug = G__debugmode != 0;
  globalsFailed = false;
  const bool atexitFailed = G__securityerror != 0;
  G__scratch_all();
  if (debug) G__fprinterr(G__errstream, "\nFin d''éxécution\n");
  return atexitFailed || globalsFailed ? 1 : 0;
}

void G__exitsession(int code) {
  G__scratch_all();
  if (G__outstream) std::fflush(G__outstream);
  if (G__errstream) std::fflush(G__errstream);
  G__removetmpdir();
  std::exit(code);
}

void G__errorsilenton() { G__errorsilent = 1; }
void G__errorsilentoff() { G__errorsilent = 0; }
