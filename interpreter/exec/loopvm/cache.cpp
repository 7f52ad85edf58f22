// The cache of compiled loops and the relocations that let compiled code serve other
// variables of the same types; compiling a loop (statement compiler, optimiser, native
// translation) and the entry points that run compiled loops and forget compiled code.
#include "exec/loopvm/stmtcompiler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "exec/security.h"
#include "exec/opcodes.h"
#include "frontend/diagnostics.h"
#include "frontend/loader.h"
#include "frontend/reader.h"
#include "frontend/srctext.h"
#include "storage/declare.h"
#include "storage/variables.h"

namespace loopvm {

struct Key {
  FILE* stream;
  long position;
  bool operator<(const Key& o) const { return stream != o.stream ? stream < o.stream : position < o.position; }
};

// The compilations of one loop. A loop is compiled against the variables its names find
// when it starts, so a function that runs again while its loop is running (a recursive call
// from the loop's body) needs a compilation of its own: every running one stays alive, and
// each run takes a compilation that is not running already, bound to its variables or
// moved to them (the scalars declared in a loop live in its compilation). Relocatable code
// is compiled once: further compilations are copies, and all share one native code.
struct LoopVersions {
  std::string header;  // the condition and increment it was compiled from
  bool refused = false;
  std::vector<std::unique_ptr<Code>> versions;
};
constexpr size_t kMaxLoopVersions = 16;

std::map<Key, LoopVersions>& cache() {
  static std::map<Key, LoopVersions> all;
  return all;
}

std::vector<const Code*> compiledLoops() {
  std::vector<const Code*> loops;
  for (const auto& entry : cache())
    for (const auto& version : entry.second.versions) loops.push_back(version.get());
  return loops;
}

// A constant read when compiling still has its value.
bool sameValue(const Binding& b, long address) {
  if (!b.valueread) return true;
  int v;
  std::memcpy(&v, reinterpret_cast<const void*>(address), sizeof v);
  return v == b.value;
}

// Whether the variables the code was compiled against are still the ones the names find.
bool stillBound(const Code& code) {
  for (const Binding& b : code.bindings) {
    int index = 0;
    G__vartable* table = G__searchvariable(b.name.c_str(), G__namehash(b.name.c_str()), &index);
    if (table != b.table || index != b.slot || table->address[index] != b.address || table->type[index] != b.letter ||
        !sameValue(b, b.address))
      return false;
  }
  return true;
}

// The variable the binding's name finds now when it has the binding's type (a local of
// another call of the function, typically): its address, else 0.
long findsLike(const Binding& b, G__vartable** table, int* index) {
  *index = 0;
  G__vartable* t = G__searchvariable(b.name.c_str(), G__namehash(b.name.c_str()), index);
  const int i = *index;
  *table = t;
  if (!t || i < 0 || i >= G__MEMDEPTH || !t->address[i] || t->type[i] != b.letter || t->tagnum[i] != b.tagnum ||
      t->reftype[i] != b.reftype || t->typenum[i] != b.typenum || t->constflags[i] != b.constflags || t->bitwidth[i])
    return 0;
  if ((t->dimcount[i] > 0 ? G__getbounds(t, i) : std::vector<int>{}) != b.dims) return 0;
  return sameValue(b, t->address[i]) ? t->address[i] : 0;
}

// Writes the addresses of the anchors into every place that holds one.
void applyRelocs(Code* code) {
  for (const Reloc& r : code->relocs) {
    const long v = code->anchors[static_cast<size_t>(r.anchor)] + r.delta;
    if (r.arg < 0) {
      code->insns[static_cast<size_t>(r.at)].a = v;
    } else {
      LibArg& la = code->libcalls[static_cast<size_t>(r.at)].args[static_cast<size_t>(r.arg)];
      if (r.ref) la.ref = v;
      else la.value.obj.i = v;
    }
  }
}

// Moves relocatable code, not running, to the variables its names find now; false when
// one of them is not of the type the code was made for.
bool rebind(Code* code) {
  if (!code->relocatable) return false;
  std::vector<Binding> now = code->bindings;
  for (Binding& b : now) {
    b.address = findsLike(b, &b.table, &b.slot);
    if (!b.address) return false;
  }
  for (size_t k = 0; k < now.size(); ++k) code->anchors[k] = now[k].address;
  code->bindings = std::move(now);
  applyRelocs(code);
  return true;
}

// A copy of relocatable code for a run of its own (the original runs: a recursive call
// reached the loop again), with scalars and argument records of its own.
std::unique_ptr<Code> copyCode(const Code& from) {
  auto code = std::make_unique<Code>(from);
  code->running = 0;
  for (Hoisted& h : code->hoisted) h.address = 0;
  for (size_t k = 0; k < code->hoisted.size(); ++k) {
    Hoisted& h = code->hoisted[k];
    h.address = G__allocblock(h.size(), G__BLOCK_VARIABLE);
    if (!h.address) return nullptr;
    code->anchors[code->bindings.size() + k] = h.address;
  }
  for (LibCall& lc : code->libcalls) {
    if (lc.param) lc.param = std::make_shared<G__param>(*lc.param);
    lc.cursorbusy = false;
  }
  if (code->calleesanchor >= 0)
    code->anchors[static_cast<size_t>(code->calleesanchor)] = reinterpret_cast<long>(code->callees.data());
  applyRelocs(code.get());
  return code;
}

// Once compiled: the anchors numbered (the bindings, then the loop's own scalars) with
// their addresses, and the places recorded for instructions that a compiler's step back
// removed since dropped (the place then holds something else).
void numberAnchors(Code* code) {
  const size_t nb = code->bindings.size();
  code->anchors.clear();
  for (const Binding& b : code->bindings) code->anchors.push_back(b.address);
  for (const Hoisted& h : code->hoisted) code->anchors.push_back(h.address);
  for (Reloc& r : code->relocs)
    if (r.anchor < 0) r.anchor = static_cast<int>(nb) + (-2 - r.anchor);
  auto stale = [&](const Reloc& r) {
    const long want = code->anchors[static_cast<size_t>(r.anchor)] + r.delta;
    if (r.arg < 0) return static_cast<size_t>(r.at) >= code->insns.size() || code->insns[static_cast<size_t>(r.at)].a != want;
    const LibArg& la = code->libcalls[static_cast<size_t>(r.at)].args[static_cast<size_t>(r.arg)];
    return (r.ref ? la.ref : la.value.obj.i) != want;
  };
  code->relocs.erase(std::remove_if(code->relocs.begin(), code->relocs.end(), stale), code->relocs.end());
}

// After optimising a loop: whether the places of addresses are all known, so that the code
// serves other variables: each still holds its anchor's address, and no other instruction
// operand or argument holds an address inside a variable the code was compiled against.
void finishRelocs(Code* code) {
  std::vector<long> sizes;
  for (const Binding& b : code->bindings) sizes.push_back(b.valueread ? 0 : b.size);
  for (const Hoisted& h : code->hoisted) sizes.push_back(h.size());
  std::sort(code->relocs.begin(), code->relocs.end(), [](const Reloc& x, const Reloc& y) {
    return std::tie(x.arg, x.at, x.ref, x.anchor, x.delta) < std::tie(y.arg, y.at, y.ref, y.anchor, y.delta);
  });
  code->relocs.erase(std::unique(code->relocs.begin(), code->relocs.end(),
                                 [](const Reloc& x, const Reloc& y) {
                                   return x.arg == y.arg && x.at == y.at && x.ref == y.ref && x.anchor == y.anchor &&
                                          x.delta == y.delta;
                                 }),
                     code->relocs.end());
  auto inside = [&](long v) {
    for (size_t k = 0; k < sizes.size(); ++k)
      if (sizes[k] > 0 && v >= code->anchors[k] && v < code->anchors[k] + sizes[k]) return true;
    return false;
  };
  bool ok = !code->function;
  std::vector<char> known(code->insns.size(), 0);
  std::vector<std::vector<char>> knownargs(code->libcalls.size());
  for (size_t c = 0; c < code->libcalls.size(); ++c) knownargs[c].assign(2 * code->libcalls[c].args.size(), 0);
  for (size_t k = 0; ok && k < code->relocs.size(); ++k) {
    const Reloc& r = code->relocs[k];
    const Reloc* before = k > 0 ? &code->relocs[k - 1] : nullptr;
    if (before && before->arg == r.arg && before->at == r.at && before->ref == r.ref) ok = false;  // two anchors
    const long want = code->anchors[static_cast<size_t>(r.anchor)] + r.delta;
    if (r.arg < 0) {
      ok = ok && static_cast<size_t>(r.at) < code->insns.size() && code->insns[static_cast<size_t>(r.at)].a == want;
      if (ok) known[static_cast<size_t>(r.at)] = 1;
    } else {
      const LibArg& la = code->libcalls[static_cast<size_t>(r.at)].args[static_cast<size_t>(r.arg)];
      ok = ok && (r.ref ? la.ref : la.value.obj.i) == want;
      knownargs[static_cast<size_t>(r.at)][2 * static_cast<size_t>(r.arg) + r.ref] = 1;
    }
  }
  for (size_t k = 0; ok && k < code->insns.size(); ++k)
    ok = !(inside(code->insns[k].a) && !known[k]) && !inside(code->insns[k].b);
  for (size_t c = 0; ok && c < code->libcalls.size(); ++c)
    for (size_t a = 0; ok && a < code->libcalls[c].args.size(); ++a) {
      const LibArg& la = code->libcalls[c].args[a];
      ok = !(inside(la.ref) && !knownargs[c][2 * a + 1]) && !(la.constant && inside(la.value.obj.i) && !knownargs[c][2 * a]);
    }
  code->relocatable = ok;
  if (!ok) code->relocs.clear();
}

// Whether the text names a variable declared in the loop that is not in one of the open
// blocks (all of them when open is null); shadowing: only those that shadow another.
bool namesHoisted(const Code& code, const std::string& text, const std::vector<std::map<std::string, int>>* open,
                  bool shadowing) {
  for (size_t k = 0; k < text.size();) {
    if (text[k] == '"' || text[k] == '\'') {
      const char quote = text[k];
      for (++k; k < text.size() && text[k] != quote; ++k)
        if (text[k] == '\\') ++k;
      ++k;
      continue;
    }
    if (!isIdent(static_cast<unsigned char>(text[k]))) {
      ++k;
      continue;
    }
    size_t e = k;
    while (e < text.size() && isIdent(static_cast<unsigned char>(text[e]))) ++e;
    const std::string word = text.substr(k, e - k);
    bool inside = false;
    if (open)
      for (const auto& b : *open) inside = inside || b.count(word);
    for (const Hoisted& h : code.hoisted)
      if (h.name == word && !inside && (h.shadows || !shadowing)) return true;
    k = e;
  }
  return false;
}

// Whether the names declared in a loop are met by compiled code only: a text evaluated by
// the interpreter could see them outside their block, and a return statement's text is
// evaluated once they are gone. refusal: the text that names one.
bool hoistedStayInside(const Code& code, Refusal* refusal) {
  if (code.hoisted.empty() || !G__plocal) return code.hoisted.empty();
  for (const Insn& in : code.insns) {
    if (in.op != EVAL && in.op != TEST && in.op != RETURNSTMT) continue;
    const Unit& u = code.units[static_cast<size_t>(in.a)];
    if (in.op == RETURNSTMT ? namesHoisted(code, u.text, nullptr) : u.outsidehoisted) {
      *refusal = Refusal{u.line, u.text, "nomme hors de son bloc une variable déclarée dans la boucle"};
      return false;
    }
  }
  return true;
}

// Declares the loop's own variables as locals of the running function, on the code's
// storage, for the statements the interpreter evaluates while the loop runs.
void declareHoisted(const Code& code) {
  for (const Hoisted& h : code.hoisted) {
    if (h.name.empty()) continue;  // a temporary of a statement: no text names it
    G__curtypeletter = static_cast<char>(h.letter);
    G__curreftype = h.ptype && pointerLevel(h.ptype) > 1 ? pointerLevel(h.ptype) : 0;
    G__curtypenum = -1;
    G__curtagnum = h.ptype && pointerTarget(h.ptype) == 'u' ? pointerTag(h.ptype) : h.tagnum;
    G__curconst = h.ptype & kConstTarget ? 1 : 0;
    int index = 0;
    G__vartable* block = G__addvariable(h.name.c_str(), G__plocal, &index);
    G__curtypeletter = 'p';
    G__curreftype = 0;
    G__curconst = 0;
    if (!block) continue;
    if (!h.dims.empty()) G__setbounds(block, index, h.dims);
    if (block->storage[index] == G__AUTO_STORAGE) G__freeblock(block->address[index]);
    block->address[index] = h.address;
    block->storage[index] = G__OUTSIDE_STORAGE;
  }
}

int nativeCall(void* owner, long pc, Slot* top);
CompiledCalls compiledCalls(Code* code);

// From the level that compiles whole functions, the instructions are also made processor
// code, which the machine enters wherever it can. It makes the calls of compiled functions
// and the library calls without leaving (nativeCall).
void translate(Code* code) {
  if (G__optimizelevel <= 3) return;
  std::vector<int> effects(code->insns.size(), 0);
  std::vector<char> calls(code->insns.size(), 0);
  for (size_t k = 0; k < code->insns.size(); ++k) {
    const Insn& x = code->insns[k];
    if (x.op == CALL) {
      effects[k] = 1 - static_cast<int>(x.b);
      // A call through a pointer takes the pointer below its arguments: made by the routine.
      calls[k] = code->callees[static_cast<size_t>(x.a)].pointer ? kCallRoutine : kCallCompiled;
    } else if (x.op == LOOPHEAD) {
      calls[k] = kCallRoutine;
    } else if (x.op == LIBCALL) {
      const LibCall& lc = code->libcalls[static_cast<size_t>(x.a)];
      effects[k] = 1 - lc.computed;
      // Every other call goes through the routine: a call of its own shape, else as the
      // interpreter makes it (see nativeCall). One the machine makes by a routine of its
      // own runs no interpreted code and frees no block.
      calls[k] = lc.math.one && lc.name == "sqrt" && lc.args[0].letter == 'd' ? kCallSqrt
                 : lc.routine && !lc.heap                                    ? kCallKeepsBlocks
                                                                             : kCallRoutine;
      if (lc.direct && lc.computed == 1 && lc.args.size() == 1)
        for (size_t c = 0; c < std::size(kClassNames); ++c)
          if (lc.name == kClassNames[c]) calls[k] = static_cast<char>(kCallClass + c);
    }
  }
  std::vector<std::vector<std::pair<long, int>>> switches;
  for (const SwitchTable& t : code->switches) {
    switches.push_back(t.cases);
    switches.back().emplace_back(0, t.defaultpc);
  }
  // The operands that are addresses of variables are read from the anchors when the code
  // serves other variables, so that every copy and rebinding shares the native code.
  std::vector<std::pair<int, long>> anchored(code->insns.size(), {-1, 0});
  for (const Reloc& r : code->relocs)
    if (r.arg < 0) anchored[static_cast<size_t>(r.at)] = {r.anchor, r.delta};
  CompiledCalls compiled = compiledCalls(code);
  // The native code calls the routines of library calls itself, with their records: a
  // loop's copy (records of its own, the same native code) through nativeCall. Heap calls
  // likewise, by the machine's routine for them.
  compiled.libraries.assign(code->insns.size(), {nullptr, nullptr});
  compiled.heaps.assign(code->insns.size(), HeapCall{});
  for (size_t k = 0; k < code->insns.size(); ++k) {
    if (code->insns[k].op != LIBCALL) continue;
    LibCall& lc = code->libcalls[static_cast<size_t>(code->insns[k].a)];
    if (calls[k] == kCallKeepsBlocks)
      compiled.libraries[k] = {&lc, reinterpret_cast<const void*>(lc.routine)};
    else if (lc.heap && calls[k] == kCallRoutine)
      compiled.heaps[k] = HeapCall{&lc, reinterpret_cast<const void*>(&nativeHeap), code->function ? nullptr : code,
                                   lc.heap == 'f'};
  }
  if (!code->function) compiled.librariesof = code;
  code->native = buildNative(code->insns, effects, switches, anchored, calls, &nativeCall,
                             code->function ? code->nlocals : 0, code->fileindex, &compiled);
}

// One compilation of a loop; addressed: its own scalars whose address is taken (see
// Code::addressednames). refusal: what stopped it, when it did.
std::unique_ptr<Code> compileWith(const std::string& condition, const std::string& increment, bool doloop,
                                  const std::set<std::string>& addressed, Refusal* refusal) {
  auto code = std::make_unique<Code>();
  code->addressednames = addressed;
  code->firstline = code->lastline = G__ifile.line;
  code->fileindex = G__ifile.fileindex;
  const int savedskip = G__skipexec, savedmarks = G__skiplinemarks;
  const int savedsecurity = G__securityerror, savedreturn = G__returnstate;
  G__skipexec = 1;
  G__skiplinemarks = 1;
  StmtCompiler sc(code.get());
  if (doloop) sc.outerDoLoop(condition);
  else sc.outerLoop(condition, increment);
  if (G__ifile.line > code->lastline) code->lastline = G__ifile.line;
  const bool ok = !sc.failed && G__returnstate == savedreturn && G__securityerror == savedsecurity;
  *refusal = sc.failed ? sc.refusal() : Refusal{G__ifile.line, "", "le texte lu fait une erreur"};
  G__skipexec = savedskip;
  G__skiplinemarks = savedmarks;
  G__returnstate = savedreturn;
  G__securityerror = savedsecurity;
  if (!ok || !hoistedStayInside(*code, refusal)) return nullptr;
  for (const Insn& in : code->insns)
    if (reportsItself(*code, in)) code->reportsitself = true;
  markPolls(code.get());
  numberAnchors(code.get());
  if (G__optimizelevel > 1) optimize(code.get());
  finishRelocs(code.get());
  translate(code.get());
  return code;
}

// The loop's own scalars whose address is taken are found while compiling: each time some
// are, the loop is compiled again with their lives made at their declarations.
std::unique_ptr<Code> compile(const std::string& condition, const std::string& increment, bool doloop,
                              Refusal* refusal) {
  const G__readposition body = G__storereadposition();
  std::set<std::string> addressed;
  for (;;) {
    std::unique_ptr<Code> code = compileWith(condition, increment, doloop, addressed, refusal);
    const size_t before = addressed.size();
    if (code)
      for (const Hoisted& h : code->hoisted)
        if (h.addressed) addressed.insert(h.name);
    if (addressed.size() == before) return code;
    G__restorereadposition(body);
  }
}

}  // namespace loopvm

using namespace loopvm;

void G__forgetcompiledloops(void* stream) {
  (void)stream;
  // Every compiled loop goes with the functions, since it may hold calls to them; code that
  // is running is freed once no run is left (freeing the native code gives its executable
  // memory back for new code).
  for (auto& entry : cache())
    for (auto& version : entry.second.versions) retired().push_back(std::move(version));
  cache().clear();
  forgetFunctions();
}

namespace {
// Whether a loop may run compiled, but for the debugger.
bool loopCompileAllowed() {
  return G__optimizelevel > 0 && !G__securitykeepsinterpreted(G__securitymask) && !G__skipexec && !G__seekmode && !G__compileonly && !G__loadingpass &&
         !G__inmemberfunc && G__ifile.stream;
}
}  // namespace

bool G__loopcompilewanted() { return loopCompileAllowed() && !debuggerActive(); }

G__loopexit G__runcompiledloop(const std::string& condition, const std::string& increment, std::string* returntext,
                               bool doloop) {
  if (!loopCompileAllowed()) return G__loopexit::None;
  if (debuggerActive()) return G__loopexit::Declined;
  long length = 0;
  if (!G__srctextof(G__ifile.stream, &length)) return G__loopexit::None;
  const RunHold hold;
  const G__readposition body = G__storereadposition();
  const Key key{G__ifile.stream, body.filepos};
  LoopVersions& entry = cache()[key];
  const std::string header = condition + '\n' + increment + (doloop ? "\ndo" : "");
  if (entry.header != header) {
    // Another text at the same place (a macro's expansion): what was compiled does not hold.
    for (auto& version : entry.versions) retired().push_back(std::move(version));
    entry.versions.clear();
    entry.refused = false;
    entry.header = header;
  }
  if (entry.refused) return G__loopexit::None;
  Code* code = nullptr;
  // A compilation not running: bound to the variables the names find now, or moved to
  // them (the locals of another call). The one found goes first: the next run of the same
  // frame finds it at once.
  auto take = [&](std::vector<std::unique_ptr<Code>>::iterator v) {
    code = v->get();
    std::rotate(entry.versions.begin(), v, v + 1);
  };
  for (auto v = entry.versions.begin(); v != entry.versions.end() && !code; ++v)
    if (!(*v)->running && stillBound(**v)) take(v);
  for (auto v = entry.versions.begin(); v != entry.versions.end() && !code; ++v)
    if (!(*v)->running && rebind(v->get())) take(v);
  // A new compilation goes first; the oldest that no run uses makes room, one that runs
  // stays alive.
  auto keep = [&](std::unique_ptr<Code> fresh) {
    if (entry.versions.size() >= kMaxLoopVersions) {
      for (size_t k = entry.versions.size(); k-- > 0;)
        if (!entry.versions[k]->running) {
          entry.versions.erase(entry.versions.begin() + static_cast<long>(k));
          break;
        }
    }
    entry.versions.insert(entry.versions.begin(), std::move(fresh));
    code = entry.versions.front().get();
  };
  if (!code && !entry.versions.empty() && entry.versions.front()->relocatable) {
    // Every compilation runs (recursion reached the loop again): a copy for this run.
    std::unique_ptr<Code> copy = copyCode(*entry.versions.front());
    if (copy && rebind(copy.get())) keep(std::move(copy));
  }
  if (!code) {
    Refusal refusal;
    std::unique_ptr<Code> fresh = compile(condition, increment, doloop, &refusal);
    G__restorereadposition(body);
    if (!fresh) {
      entry.refused = true;
      for (auto& version : entry.versions) retired().push_back(std::move(version));
      entry.versions.clear();
      if (runningDepth == 0) retired().clear();
      if (G__verbose) {
        G__fprinterr(G__errstream, "Bytecode loop compilation failed");
        G__printlinenum();
        printRefusal(refusal, G__ifile.fileindex);
      }
      return G__loopexit::None;
    }
    if (G__verbose) {
      G__fprinterr(G__errstream, "Bytecode loop compilation successful");
      G__printlinenum();
      // What the interpreter still evaluates from its text on every pass is named too.
      for (const Insn& in : fresh->insns)
        if (in.op == EVAL || in.op == TEST) {
          const Unit& u = fresh->units[static_cast<size_t>(in.a)];
          G__fprinterr(G__errstream, "Instruction interprétée dans la boucle: %s Fichier:%s Ligne:%d\n", u.text.c_str(),
                       G__stripfilename(G__ifile.name.c_str()).c_str(), u.line);
          if (!u.why.empty()) G__fprinterr(G__errstream, "  cause : %s\n", u.why.c_str());
        }
    }
    keep(std::move(fresh));
  }
  if (breakpointIn(*code)) return G__loopexit::Declined;
  if (stackTop + G__MAXSTACK > kStackSlots || (!code->hoisted.empty() && !G__plocal) ||
      (code->reportsitself && !errorsEndRun()))
    return G__loopexit::None;
  G__scopemark scope;
  const bool declares = !code->hoisted.empty();
  if (declares) {
    const int curtagnum = G__curtagnum;
    scope = G__openscope();
    declareHoisted(*code);
    G__curtagnum = curtagnum;
  }
  ++code->running;
  const G__loopexit result = run(*code, stackTop, returntext, nullptr);
  --code->running;
  if (declares) G__closescope(scope);
  G__restorereadposition(body);
  return result;
}
