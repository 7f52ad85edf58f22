// Rewind point, undo ring and security recovery.
#include "exec/rewind.h"
#include "frontend/srctext.h"

#include <cstring>
#include <string>

#include "exec/functable.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/listing.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "storage/rollback.h"

namespace {

// The single rewind point: storing again overwrites it, and the other fields mean something only
// while stored is true. The cursor and filepos are kept apart because a copied cursor does not
// move its stream.
struct RewindPoint {
  bool stored = false;
  G__dictposition position;
  G__filecursor cursor;
  long filepos = 0;
} rewindPoint;

constexpr int kUndoSlots = 10;
// A ring in which undoIndex is the next slot to write, so the newest position lies one slot behind
// it and an eleventh push overwrites the oldest.
G__dictposition undoRing[kUndoSlots];
int undoIndex = 0;

// Compares addresses without reading through block, so a stored pointer whose table has since left
// the chain can still be tested.
bool inVarChain(const G__vartable* block) {
  for (const G__vartable* v = &G__globalvars; v; v = v->next)
    if (v == block) return true;
  return false;
}

bool inFuncChain(const G__functable* block) {
  for (const G__functable* f = &G__globalfuncs; f; f = f->next)
    if (f == block) return true;
  return false;
}

void printTo(FILE* stream, const char* text) {
  if (!stream) return;
  if (stream == G__errstream) G__fprinterr(stream, "%s", text);
  else G__fprintf(stream, "%s", text);
}

}  // namespace

// A rollback can only shrink the tables, so a position is refused once a count has fallen below
// its own: stored with 5 files, it fails when G__nfile is 4.
int G__checkdictposition(const G__dictposition& p) {
  if (!p.varblock || !inVarChain(p.varblock) || !inFuncChain(p.funcblock)) return 0;
  return G__classes.alltag >= p.tagcount && G__typedefs.alltype >= p.typedefcount && G__dllcount >= p.librarycount &&
         G__nfile >= p.filecount;
}

// Zeroes the busy count, which G__runfunctionslot raises for each running body, however deep the
// nesting, for functions whose entry names file filenum or a later one. Returns how many were
// reset, or 0 if a damaged table stops the walk.
int G__clearfilebusy(int filenum) {
  int cleared = 0;
  for (G__functable* f = &G__globalfuncs; f; f = f->next) {
    if (f->funccount > G__MEMDEPTH) {
      G__fprinterr(G__errstream, "Internal error: G__clearfilebusy() FATAL! Save data and terminate session");
      G__printlinenum();
      return 0;
    }
    for (int i = 0; i < f->funccount; ++i) {
      if (f->busy[i] && f->entryref[i] && f->entryref[i]->filenum >= filenum) {
        f->busy[i] = 0;
        G__fprinterr(G__errstream, "Function %s() busy flag cleared\n", f->name[i]);
        ++cleared;
      }
    }
  }
  return cleared;
}

extern "C" void G__storerewindposition() {
  G__storedictposition(&rewindPoint.position);
  rewindPoint.cursor = G__ifile;
  rewindPoint.filepos = G__ifile.stream ? G__srctell(G__ifile.stream) : 0;
  rewindPoint.stored = true;
}

extern "C" void G__rewinddictionary() {
  if (rewindPoint.stored) {
    if (G__checkdictposition(rewindPoint.position)) {
      // Must precede the rollback, while the later functions are still in the tables to be found.
      G__clearfilebusy(rewindPoint.position.filecount);
      G__scratchupto(&rewindPoint.position);
      G__fprinterr(G__errstream, "!!!Dictionary position rewound... ");
    } else {
      G__fprinterr(G__errstream, "!!!Dictionary position not recovered because G__unloadfile() is used in a macro!!!\n");
    }
    // Only an ordinary source file's reading position is taken back.
    const G__filecursor& c = rewindPoint.cursor;
    if (c.stream && c.fileindex >= 0 && c.fileindex < G__tempfilenum) {
      G__ifile = c;
      G__srcseek(G__ifile.stream, rewindPoint.filepos);
    }
  }
  // The point is spent even when the position was refused, so a second call does nothing until
  // another is stored.
  rewindPoint.stored = false;
}

namespace {
bool fatalSeen = false;
}  // namespace

int G__fatalerrorseen() { return fatalSeen ? 1 : 0; }

extern "C" int G__security_recover(FILE* stream) {
  const int error = G__securityerror;
  // Bit 2 or 4 makes the error fatal: 1 is recovered from, 3 is not. A fatal error leaves
  // G__securityerror set and rewinds nothing.
  if (error & 6) {
    fatalSeen = true;
    printTo(stream, "!!!Fatal error. Sorry, terminate vesk session!!!\n");
  } else if (error) {
    G__rewinddictionary();
    printTo(stream, "!erreur corrigée\n");
    G__returnstate = 0;
    G__securityerror = 0;
    G__loadingpass = 0;
    G__declaring = 0;
  }
  rewindPoint.stored = false;
  return error;
}

void G__undopush() {
  G__storedictposition(&undoRing[undoIndex]);
  undoIndex = (undoIndex + 1) % kUndoSlots;
}

void G__undodrop() {
  // Adding kUndoSlots first keeps the remainder from going negative: 0 steps back to 9.
  undoIndex = (undoIndex + kUndoSlots - 1) % kUndoSlots;
  undoRing[undoIndex] = G__dictposition{};
}

void G__undoclear() {
  undoIndex = 0;
  for (auto& p : undoRing) p = G__dictposition{};
}

int G__undocommand() {
  undoIndex = (undoIndex + kUndoSlots - 1) % kUndoSlots;
  G__dictposition& p = undoRing[undoIndex];
  if (!p.varblock || !G__checkdictposition(p)) {
    G__fprinterr(G__errstream, "!!! No undo rewinding buffer !!!\n");
    // One stale position empties the whole ring, older entries included.
    G__undoclear();
    return 0;
  }
  G__fprintf(G__outstream, "!!! Following objects will be removed by undo !!!\n");
  std::string files = "Src File : ";
  for (int f = p.filecount; f < G__nfile; ++f)
    if (G__srcfile[f].name) files += *G__srcfile[f].name + " ";
  G__fprintf(G__outstream, "%s\n", files.c_str());
  std::string classes = "Class    : ";
  for (int t = p.tagcount; t < G__classes.alltag; ++t)
    if (G__classes.name[t]) classes += std::string(G__classes.name[t]) + " ";
  G__fprintf(G__outstream, "%s\n", classes.c_str());
  std::string types = "Typedef  : ";
  for (int t = p.typedefcount; t < G__typedefs.alltype; ++t)
    if (G__typedefs.name[t]) types += std::string(G__typedefs.name[t]) + " ";
  G__fprintf(G__outstream, "%s\n", types.c_str());
  std::string funcs = "Function : ";
  bool after = false;
  for (G__functable* f = &G__globalfuncs; f; f = f->next) {
    // Blocks before the stored one list nothing, the stored block starts at its old count, and
    // later blocks list from 0: with 4 functions stored and 6 now, slots 4 and 5 are shown.
    const int from = after ? 0 : (f == p.funcblock ? p.funccount : f->funccount);
    for (int i = from; i < f->funccount; ++i)
      if (f->hash[i] && f->name[i]) funcs += std::string(f->name[i]) + " ";
    if (f == p.funcblock) after = true;
  }
  G__fprintf(G__outstream, "%s\n", funcs.c_str());
  std::string vars = "Variable : ";
  // Without this reset the variable blocks before the stored one would be listed in full.
  after = false;
  for (G__vartable* v = &G__globalvars; v; v = v->next) {
    const int from = after ? 0 : (v == p.varblock ? p.varcount : v->count);
    for (int i = from; i < v->count; ++i)
      if (v->hash[i] && v->name[i]) vars += std::string(v->name[i]) + " ";
    if (v == p.varblock) after = true;
  }
  G__fprintf(G__outstream, "%s\n", vars.c_str());
  const char* answer = G__input("Are you sure? (y/n) ");
  if (answer[0] != 'y' && answer[0] != 'Y') {
    // A refusal, or an empty answer, steps forward again, so the next undo offers the same
    // position.
    undoIndex = (undoIndex + 1) % kUndoSlots;
    return 0;
  }
  // p refers to the ring slot, so the position is copied before the slot is emptied.
  G__dictposition position = p;
  p = G__dictposition{};
  G__scratchupto(&position);
  G__fprinterr(G__errstream, "!!! Dictionary position rewound !!!\n");
  return 0;
}
