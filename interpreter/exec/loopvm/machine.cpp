// The machine: runs compiled loops and functions instruction by instruction, hands units
// to the interpreter, makes calls (compiled, interpreted, library), and enters native code
// wherever it can; the entry from the interpreter into a compiled function.
#include "exec/loopvm/internal.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "exec/bigstack.h"
#include "exec/callhistory.h"
#include "exec/debugger.h"
#include "exec/scriptutil.h"
#include "exec/objects.h"
#include "exec/p2f.h"
#include "frontend/diagnostics.h"
#include "frontend/endsession.h"
#include "frontend/expr.h"
#include "frontend/srctext.h"
#include "storage/declare.h"
#include "storage/variables.h"

namespace loopvm {

bool debuggerActive() {
  return G__statementhookwanted() || G__stepflag || G__breakflag || G__traceflag || G__showsource;
}

bool breakpointIn(const Code& code) {
  if (!G__breakpointsplaced || code.fileindex < 0 || code.fileindex >= G__MAXFILE) return false;
  const auto& flags = G__srcfile[code.fileindex].lineflags;
  for (int l = code.firstline; l <= code.lastline && l < static_cast<int>(flags.size()); ++l)
    if (l >= 0 && (flags[l] & 0x30)) return true;
  return false;
}

// A whole function's locals, made variables of the interpreter, in view as the scope of a
// free function while the interpreter evaluates a statement or pauses; the scope before is
// put back when this ends.
class LocalsInView {
 public:
  explicit LocalsInView(G__vartable* locals)
      : plocal_(G__plocal), inmemberfunc_(G__inmemberfunc), memberfunctag_(G__memberfunctag),
        curtagnum_(G__curtagnum) {
    G__plocal = locals;
    G__inmemberfunc = 0;
    G__memberfunctag = -1;
    G__curtagnum = -1;
  }
  ~LocalsInView() {
    G__plocal = plocal_;
    G__inmemberfunc = inmemberfunc_;
    G__memberfunctag = memberfunctag_;
    G__curtagnum = curtagnum_;
  }
  LocalsInView(const LocalsInView&) = delete;
  LocalsInView& operator=(const LocalsInView&) = delete;
  G__vartable* before() const { return plocal_; }

 private:
  G__vartable* const plocal_;
  const int inmemberfunc_, memberfunctag_, curtagnum_;
};

// ---- The machine ----------------------------------------------------------------------

template <typename T>
T loadAt(long address) {
  T v;
  std::memcpy(&v, reinterpret_cast<const void*>(address), sizeof v);
  return v;
}
template <typename T>
void storeAt(long address, T v) {
  std::memcpy(reinterpret_cast<void*>(address), &v, sizeof v);
}

long wrapI(long v) { return static_cast<int>(static_cast<unsigned int>(v)); }
long wrapH(long v) { return static_cast<unsigned int>(v); }

// Whether a text lies in a live block, its end inside it.
bool readableText(long address) {
  const long room = address ? G__blockroom(address) : 0;
  return room > 0 && std::memchr(reinterpret_cast<const void*>(address), 0, static_cast<size_t>(room));
}

// A value converted as a store into a narrow integer type converts it.
long convertLong(int letter, long v) {
  switch (letter) {
    case 'c': return static_cast<signed char>(v);
    case 'b': return static_cast<unsigned char>(v);
    case 'g': return v != 0;
    case 's': return static_cast<short>(v);
    case 'r': return static_cast<unsigned short>(v);
    case 'i': return wrapI(v);
    case 'h': return wrapH(v);
    default: return v;
  }
}

// A library call the machine makes itself (LibCall::routine): args holds its computed
// arguments, and its value once its checks passed; false, with nothing changed, when one
// does not (the interpreter or the library call is to report it).
bool callDirect(LibCall& lc, Slot* args) { return lc.routine(lc, args) == kCallDone; }
alignas(16) unsigned char returnedStructure[512];
alignas(16) unsigned char zeroBytes[kZeroBytes];

// The bytes of the boxes of arrays too large for the frame and of variable-length arrays
// now alive. A call of a function holding such arrays is made compiled only while they stay
// below kOffFrameBytes (with its own arrays too large for the frame): past that, the
// interpreter makes it, on its own stack, and stops a recursion at its own limits as it
// stops one of the function run interpreted.
long offFrameLive = 0;
constexpr long kOffFrameBytes = 16L << 20;
inline bool offFrameRoom(const Code* f) { return !f->offframed || offFrameLive + f->offframe <= kOffFrameBytes; }

// Calls run compiled nested at most (a frame may take no slot of the stack): deeper ones run
// interpreted, where the limit of interpreted calls and the host stack's guard stop them.
constexpr int kCompiledDepth = 1 << 16;
// Both hold a script's values between its steps, pointers among them (G__pointerroot).
Slot* const theStack = [] {
  Slot* const stack = new Slot[kStackSlots];
  G__pointerroot(stack, kStackSlots * static_cast<long>(sizeof(Slot)));
  G__pointerroot(returnedStructure, sizeof returnedStructure);
  return stack;
}();
Slot* machineStack() { return theStack; }
int stackTop = 0;

}  // namespace loopvm

namespace vmcode {

bool vaArg(Slot* frame, long list, long b, Slot* out) {
  const long at = frame[list].i, first = vaFirst(b);
  const auto* types = reinterpret_cast<const std::vector<int>*>(frame[vaListSlot(b)].i);
  if (!types || at < first || at - first >= static_cast<long>(types->size())) return false;
  // The value the caller passed, as a value of its own type converts to the type asked for
  // (the interpreter hands va_arg's caller the argument as it was passed).
  const int have = (*types)[static_cast<size_t>(at - first)], wanted = vaWanted(b);
  Slot v = frame[at];
  if (wanted == 'd') {
    if (have != 'd') v.d = have == 'h' || have == 'k' ? static_cast<double>(static_cast<unsigned long>(v.i)) : static_cast<double>(v.i);
  } else {
    if (have == 'd') v.i = v.d > -9.2e18 && v.d < 9.2e18 ? static_cast<long>(v.d) : LONG_MIN;
    if (wanted != 'P') v.i = loopvm::convertLong(wanted, v.i);
  }
  *out = v;
  frame[list].i = at + 1;
  return true;
}

}  // namespace vmcode

namespace loopvm {

// A value of the machine as a value of the interpreter, of a storage letter.
G__value toValue(int letter, Slot s) {
  if (G__isfloatingletter(letter)) return G__makedouble(letter, s.d);
  return G__makeint(letter, s.i);
}
Slot fromValue(int letter, const G__value& v) {
  Slot s;
  if (letter == 'd') s.d = G__double(v);
  else if (letter == 'f') s.d = static_cast<float>(G__double(v));
  else if (letter == 'g' && G__isfloatingvalue(v)) s.i = G__double(v) != 0.0;  // 0.25 is true
  else s.i = convertLong(letter, G__intof(v));
  return s;
}

// The record of a library call made as interpreted: its constant arguments as they are, the
// computed ones from values in order, then a null value.
void libraryArguments(const LibCall& lc, const Slot* values, G__param* args) {
  for (size_t a = 0; a < lc.args.size(); ++a) {
    const LibArg& la = lc.args[a];
    if (la.constant) {
      args->para[a] = la.value;
    } else {
      args->para[a] = toValue(la.letter, *values++);
      args->para[a].obj.reftype.reftype = la.reftype;
      args->para[a].ref = la.ref;
    }
  }
  args->para[lc.args.size()] = G__nullvalue;
}

// Whether every text a library call reads is there to read: a null pointer passes only where
// the routine takes one.
bool textsReadable(const LibCall& lc, const G__param* args) {
  for (int t : lc.texts) {
    const long address = G__intof(args->para[t]);
    if (!((!address && t == lc.nulltext) || readableText(address))) return false;
  }
  return true;
}

// The reading position a library call made as interpreted puts back after it: the call's
// own copy, or one of its own when the call is reached again while it runs (the routine
// called back into the code that made it).
struct CursorHold {
  explicit CursorHold(LibCall& lc)
      : busy(lc.cursorbusy ? nullptr : &lc.cursorbusy), cursor(busy ? lc.cursor : nested) {
    lc.cursorbusy = true;
  }
  CursorHold(const CursorHold&) = delete;
  CursorHold& operator=(const CursorHold&) = delete;
  ~CursorHold() {
    if (busy) *busy = false;
  }
  bool* busy;
  G__filecursor nested;
  G__filecursor& cursor;
};

// Runs a call through the interpreter, the arguments as values of the parameters' types.
// False when the call ended the run (an error, exit).
bool callInterpreted(const Callee& c, const Slot* argv, Slot* out) {
  auto args = G__newparam();
  args->paran = c.argc;
  // The structures passed by value: copies in blocks of their own, which the interpreter
  // copies from as from any variable (the caller's may lie in its frame, which no block
  // holds), freed once the call returns.
  std::vector<long> copies;
  const int fixed = c.argc - static_cast<int>(c.extras.size());
  for (int a = 0; a < c.argc; ++a) {
    if (a >= fixed) {
      // Past the parameters of a function ending in "...": a promoted scalar, or a pointer
      // of its class and level.
      const int t = c.extras[static_cast<size_t>(a - fixed)];
      args->para[a] = toValue(isPointer(t) ? std::toupper(pointerTarget(t)) : t, argv[a]);
      if (isPointer(t)) {
        args->para[a].tagnum = pointerTarget(t) == 'u' ? pointerTag(t) : -1;
        args->para[a].obj.reftype.reftype = pointerLevel(t) == 1 ? 0 : pointerLevel(t);
      }
      continue;
    }
    args->para[a] = toValue(c.table->paramtype[c.index][a], argv[a]);
    if (structureParam(c.table, c.index, a)) {
      const int tag = c.table->paramtagnum[c.index][a];
      const long copy = G__allocblock(G__classes.size[tag], G__BLOCK_VARIABLE);
      if (!copy) {
        for (const long b : copies) G__freeblock(b);
        G__mallocerror("un argument");
        return false;
      }
      std::memcpy(reinterpret_cast<void*>(copy), reinterpret_cast<const void*>(argv[a].i),
                  static_cast<size_t>(G__classes.size[tag]));
      copies.push_back(copy);
      args->para[a].type = 'u';
      args->para[a].obj.i = copy;
      args->para[a].ref = copy;
      args->para[a].tagnum = tag;
      args->para[a].typenum = c.table->paramtypenum[c.index][a];
    } else if (std::isupper(c.table->paramtype[c.index][a])) {
      // A pointer: of its class and level.
      args->para[a].tagnum = c.table->paramtagnum[c.index][a];
      args->para[a].obj.reftype.reftype = c.table->paramreftype[c.index][a];
    }
  }
  if (c.argc < G__MAXFUNCPARA) args->para[c.argc] = G__nullvalue;
  G__value r = G__nullvalue;
  G__runfunctionslot(&r, c.table, c.index, args.get());
  for (const long b : copies) G__freeblock(b);
  const int letter = c.table->rettype[c.index];
  out->i = 0;
  if (structureResult(c.table, c.index)) {
    // A structure: copied where compiled functions return theirs.
    if (r.type == 'u' && r.obj.i)
      std::memcpy(returnedStructure, reinterpret_cast<const void*>(r.obj.i),
                  static_cast<size_t>(G__classes.size[c.table->rettagnum[c.index]]));
    out->i = reinterpret_cast<long>(returnedStructure);
  } else if (letter != 'y' && r.type) {
    *out = fromValue(letter, r);
  }
  // The interpreter gives the caller's statement the objects of the structures passed by
  // value and the one returned, destroyed when that statement ends: compiled code has read
  // them, and its statement ends here (else each call adds to them until the statement
  // that entered compiled code ends, and every new one is looked up past them).
  G__destroytemps(G__calldepth, true);
  return G__returnstate == 0;
}

// A formatting call handed a va_list (VAFMT) made as the interpreter makes it: the arguments
// before the list from argv, then those the list designates in the frame. False when the
// call ended the run.
bool vaFormatCall(const Code& code, const Code::VaFormat& f, Slot* frame, const Slot* argv, Slot* out) {
  auto args = G__newparam();
  out->i = 0;
  // A value of the machine of a static type as the interpreter's.
  auto value = [](int t, Slot s) {
    if (t == 'E') return G__markvalue('E', s.i, 0);
    G__value v = toValue(isPointer(t) ? std::toupper(pointerTarget(t)) : t, s);
    if (isPointer(t)) {
      v.tagnum = pointerTarget(t) == 'u' ? pointerTag(t) : -1;
      v.obj.reftype.reftype = pointerLevel(t) == 1 ? 0 : pointerLevel(t);
    }
    return v;
  };
  for (const int t : f.types) args->para[args->paran] = value(t, argv[args->paran]), ++args->paran;
  const long at = frame[f.list].i, first = code.nargs;
  if (at < first) {
    G__fprinterr(G__errstream, "Erreur: %s sans va_start", f.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  const auto* types = reinterpret_cast<const std::vector<int>*>(frame[code.vaslot].i);
  for (long k = at; types && k - first < static_cast<long>(types->size()) && args->paran < G__MAXFUNCPARA; ++k)
    args->para[args->paran++] = value((*types)[static_cast<size_t>(k - first)], frame[k]);
  if (args->paran < G__MAXFUNCPARA) args->para[args->paran] = G__nullvalue;
  G__value r = G__nullvalue;
  G__vaformat(&r, f.name.c_str(), args.get());
  if (r.type) out->i = G__intof(r);
  return G__returnstate == 0;
}

// Runs a call through a pointer that designates no compiled function of the call's
// signature, the arguments as values of the signature's parameters, as the interpreter
// makes it; reports a pointer that designates no function as the interpreter reports it
// (naming the variable called by its name). False when the call ended the run.
bool callThrough(const Callee& c, long address, const Slot* argv, Slot* out) {
  auto args = G__newparam();
  args->paran = c.argc;
  for (int a = 0; a < c.argc; ++a) {
    args->para[a] = toValue(c.params[static_cast<size_t>(a)], argv[a]);
    // A pointer to a structure: of its class.
    if (c.params[static_cast<size_t>(a)] == 'U') args->para[a].tagnum = pointerTag(c.ptypes[static_cast<size_t>(a)]);
  }
  if (c.argc < G__MAXFUNCPARA) args->para[c.argc] = G__nullvalue;
  G__value r = G__nullvalue;
  out->i = 0;
  if (G__callthroughp2f(&r, address, args.get())) {
    if (c.result != 'y' && r.type) *out = fromValue(c.result, r);
  } else if (!c.name.empty()) {
    G__fprinterr(G__errstream, "Erreur: %s n'est pas une fonction", c.name.c_str());
    G__genericerror(nullptr);
  } else {
    G__genericerror("Erreur: appel par une valeur qui ne désigne aucune fonction");
  }
  return G__returnstate == 0;
}

// Whether the machine makes a call of compiled code f itself, its frame at base: else the
// interpreter runs the call, which reports what the limits catch, lets the debugger see
// the function's statements and writes the call history. A compiled body does not count
// toward the limit of interpreted calls.
// Whether f's frame at base fits the machine's stack and compiled calls may nest once more.
inline bool roomFor(const Code* f, long base) {
  return base + f->framesize <= kStackSlots && G__compiledcalldepth < kCompiledDepth && offFrameRoom(f);
}

inline bool machineCalls(const Code* f, long base) {
  return f && (!f->mayfail || errorsEndRun()) && !debuggerActive() && !breakpointIn(*f) && !G__callhistoryon() &&
         !G__dbg.wholefunc && roomFor(f, base);
}

// Counts the times native code went on after interpreted code ran: entered from the
// machine, back from a library function or from a callee the machine finished. Between
// two, only native code ran, which changes neither what a call resolves to nor what
// machineCalls reads but the depths and the frame's room (the debugger, breakpoints, the
// call history, the security mask change while interpreted code runs; signals and
// interrupts are looked at per call).
unsigned long nativeStretch = 1;

// The unit of a whole function whose code holds pc; -1 before the first.
// Looked at for every call the interpreter makes from a whole function: the answers for
// every pc are made once, the units taken in the order of their starts.
int unitAt(const Code& code, int pc) {
  std::vector<int>& at = code.unitbypc;
  if (at.size() != code.insns.size() + 1) {
    std::vector<int> order(code.units.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    std::stable_sort(order.begin(), order.end(),
                     [&code](int a, int b) { return code.units[static_cast<size_t>(a)].startpc < code.units[static_cast<size_t>(b)].startpc; });
    at.assign(code.insns.size() + 1, -1);
    size_t next = 0;
    int found = -1;
    for (size_t p = 0; p < at.size(); ++p) {
      for (; next < order.size() && code.units[static_cast<size_t>(order[next])].startpc <= static_cast<int>(p); ++next)
        found = std::max(found, order[next]);
      at[p] = found;
    }
  }
  if (pc >= 0 && static_cast<size_t>(pc) < at.size()) return at[static_cast<size_t>(pc)];
  int found = -1;
  for (size_t k = 0; k < code.units.size(); ++k)
    if (code.units[k].startpc <= pc) found = static_cast<int>(k);
  return found;
}

// Evaluates the initialiser of a structure's declaration and builds the structure at the
// address from it, as the declaration does.
void initialiseStructure(const Unit& u, long address) {
  const G__value value = G__getexpr(u.text.c_str());
  if (!value.type) {
    if (G__returnstate < 2 && !G__securityerror) G__syntaxerror(u.text.c_str());
  } else {
    G__initobjectfrom(u.construct, address, value);
  }
  G__destroytemps(G__calldepth, true);
}

// The functions whose code is running: where each caller goes on.
struct Frame {
  const Code* code;
  int pc, base, unit;
};

// Where a box goes when memory is short: the run ends on the report, and nothing frees it.
alignas(16) unsigned char spareBox[kBigArrayBytes];

// The bytes of a variable-length array's box, from its first bound and stride.
inline long vlaBytes(const Code::Box& b, const Slot* frame) {
  return frame[b.slot + 1].i * frame[b.slot + 1 + b.vladims].i;
}

// The block of a box, zero-filled; spareBox after a report when memory is short.
long makeBox(const Code& code, const Code::Box& b) {
  const long address = b.scoped ? G__allocblock(b.bytes, G__BLOCK_VARIABLE) : G__allocframeblock(b.bytes);
  if (address && b.offframe) offFrameLive += b.bytes;
  if (address) return address;
  G__mallocerror(code.table->name[code.index]);
  return reinterpret_cast<long>(spareBox);
}

// Zeroes the locals of a call's frame that a call zeroes, and makes its boxes (a
// parameter's value copied into its own) but those their declarations make.
void makeBoxes(const Code& code, Slot* frame);
void zeroLocals(const Code& code, Slot* frame) {
  for (const auto& r : code.entryzero) std::memset(frame + r.first, 0, sizeof(Slot) * static_cast<size_t>(r.second - r.first));
  makeBoxes(code, frame);
}

// The boxes of a call's frame (see zeroLocals), its other locals zeroed.
void makeBoxes(const Code& code, Slot* frame) {
  for (const Code::Box& b : code.boxes) {
    Slot& slot = frame[b.slot];
    if (b.declared) {
      slot.i = 0;
      continue;
    }
    const long address = makeBox(code, b);
    switch (b.letter) {
      case 0: break;
      case 'c': case 'b': case 'g': storeAt<unsigned char>(address, static_cast<unsigned char>(slot.i)); break;
      case 's': case 'r': storeAt<unsigned short>(address, static_cast<unsigned short>(slot.i)); break;
      case 'i': case 'h': storeAt<unsigned int>(address, static_cast<unsigned int>(slot.i)); break;
      case 'd': storeAt<double>(address, slot.d); break;
      case 'f': storeAt<float>(address, static_cast<float>(slot.d)); break;
      default: storeAt<long>(address, slot.i); break;
    }
    slot.i = address;
  }
}

// The declaration of a local of the body kept in a box (BOX): its box is made, unless a jump
// back made the declaration run again (what the declaration stores then clears it).
void declareBox(const Code& code, Slot* frame, long slot) {
  if (frame[slot].i) return;
  for (const Code::Box& b : code.boxes)
    if (b.slot == slot) frame[slot].i = makeBox(code, b);
}

// What a variable-length array's declaration finds (see declareVla).
enum class VlaFault { None, Bound, Size, Memory };

// The bounds of a variable-length array in the frame slots after its own: the first one out
// of range (at most INT_MAX, above 0, as the interpreter's declaration takes them), or
// elements too many for its bounds table; its bytes.
VlaFault vlaShape(const Code::Box& b, const Slot* frame, int* bad, long* bytes) {
  long count = 1;
  for (int k = 0; k < b.vladims; ++k) {
    const long n = frame[b.slot + 1 + k].i;
    if (n <= 0 || n > INT_MAX) {
      *bad = k;
      return VlaFault::Bound;
    }
    count *= n;
    if (count > INT_MAX) return VlaFault::Size;
  }
  *bytes = count * b.bytes;
  return VlaFault::None;
}

const Code::Box* vlaBox(const Code& code, long slot) {
  for (const Code::Box& b : code.boxes)
    if (b.slot == slot && b.vladims) return &b;
  return nullptr;
}

// VBOX: the box of the variable-length array in frame slot `slot`, of the bytes its bounds
// give, zero-filled as the interpreter's fresh storage is; the box an earlier run of the
// declaration made is freed first. The strides of its rows are set after its bounds. False,
// nothing changed, when a bound is out of range or memory is short (reportVla reports it).
bool declareVla(const Code& code, Slot* frame, long slot) {
  const Code::Box* b = vlaBox(code, slot);
  int bad = 0;
  long bytes = 0;
  if (!b || vlaShape(*b, frame, &bad, &bytes) != VlaFault::None) return false;
  const long address = G__allocblock(bytes, G__BLOCK_VARIABLE);
  if (!address) return false;
  if (const long old = frame[slot].i) {
    offFrameLive -= vlaBytes(*b, frame);
    G__setblocklive(old, true);
    G__freeblock(old);
  }
  frame[slot].i = address;
  offFrameLive += bytes;
  long stride = b->bytes;
  for (int k = b->vladims; k-- > 0;) {
    frame[b->slot + 1 + b->vladims + k].i = stride;
    stride *= frame[b->slot + 1 + k].i;
  }
  return true;
}

// The report of a variable-length array's declaration that failed, as the interpreter's.
void reportVla(const Code& code, const Slot* frame, long slot) {
  const Code::Box* b = vlaBox(code, slot);
  int bad = 0;
  long bytes = 0;
  const VlaFault fault = b ? vlaShape(*b, frame, &bad, &bytes) : VlaFault::Memory;
  if (fault == VlaFault::Bound) {
    G__fprinterr(G__errstream, "Erreur: Dimension de tableau incorrecte %s[%ld]", b->name.c_str(),
                 frame[b->slot + 1 + bad].i);
    G__genericerror(nullptr);
  } else if (fault == VlaFault::Size) {
    G__fprinterr(G__errstream, "Limitation: Tableau %s trop grand", b->name.c_str());
    G__genericerror(nullptr);
  } else {
    G__mallocerror(b ? b->name.c_str() : code.table->name[code.index]);
  }
}

// Frees the boxes of a call's frame as the call ends: a pointer kept to one is refused. A
// block-scope local's box may be dead (its block left): it lives again to be freed. A box
// its declaration makes is not made when the call returned before it.
inline void closeBoxes(const Code& code, const Slot* frame) {
  for (const Code::Box& b : code.boxes) {
    if (!frame[b.slot].i || frame[b.slot].i == reinterpret_cast<long>(spareBox)) continue;
    if (b.offframe) offFrameLive -= b.bytes;
    if (b.vladims) offFrameLive -= vlaBytes(b, frame);
    if (b.scoped || b.vladims) G__setblocklive(frame[b.slot].i, true);
    G__freeblock(frame[b.slot].i);
  }
}

// Where a function's native code, entered by a call from native code, handed the rest of
// its run to the machine: the pc as the native run returned it, the values then on its
// stack, its unit.
struct Resume {
  int pc, depth, unit;
};

// Runs code from its start, or a function from where its native code stopped (from). A
// loop's values start at base; a function's frame starts at base with its arguments in
// place (and its activation counted by the caller of run). A function's value is left in
// *result.
G__loopexit run(const Code& entry, int entrybase, std::string* returntext, Slot* result, const Resume* from) {
  Slot* const stack = machineStack();
  const Code* codep = &entry;
  int mbase = entrybase;
  int msp = mbase;  // next free slot
  if (entry.function) {
    if (!from) zeroLocals(entry, stack + mbase);
    msp = mbase + entry.nlocals;
  }
  int mpc = 0;
  int unit = -1;
  if (from) {
    mpc = from->pc;
    msp += from->depth;
    unit = from->unit;
  }
  const Insn* insns = entry.insns.data();
  const int line = G__ifile.line;
  const int savedtop = stackTop;
  std::vector<Frame> frames;
  // Leaves the run: every function activation still open is closed.
  auto leave = [&](G__loopexit how) {
    if (codep->function) {
      --G__calldepth;
      --G__compiledcalldepth;
      --codep->table->busy[codep->index];
      closeBoxes(*codep, stack + mbase);
    }
    for (auto f = frames.rbegin(); f != frames.rend(); ++f)
      if (f->code->function) {
        --G__calldepth;
        --G__compiledcalldepth;
        --f->code->table->busy[f->code->index];
        closeBoxes(*f->code, stack + f->base);
      }
    stackTop = savedtop;
    return how;
  };
  // The input cursor at the line of the unit running (and in a function's file).
  auto placeAtUnit = [&]() {
    const int at = codep->function ? unitAt(*codep, mpc - 1) : unit;
    if (at >= 0) G__ifile.line = codep->units[static_cast<size_t>(at)].line;
    if (codep->function && codep->fileindex != G__ifile.fileindex) {
      G__ifile.fileindex = codep->fileindex;
      G__ifile.name = G__srcfile[codep->fileindex].name ? *G__srcfile[codep->fileindex].name : std::string();
    }
  };
  // A check failed before the unit stored anything: the unit is evaluated from its text,
  // so that the interpreter reports the fault; true when that set the return state.
  // The same in a whole function: its locals are made variables of the interpreter, on
  // their frame slots, while the text is evaluated.
  // The locals a whole function's unit sees, made variables of the interpreter on their
  // frame slots; the caller's cursor is the frame's calling place.
  auto makeLocals = [&](const Unit& u, const G__filecursor& cursor) {
    G__vartable* locals = G__newvartable();
    locals->ifunc = codep->table;
    locals->ifn = codep->index;
    locals->prevlocal = G__plocal;
    locals->callerfile = cursor.fileindex;
    locals->callerline = static_cast<short>(cursor.line);
    locals->scopetag = -1;
    for (const auto& v : u.visible) {
      int index = 0;
      if (v.second < -1) {
        // A static local: the interpreter's own variable, under the name the text uses.
        const std::string& global = codep->statics[static_cast<size_t>(-2 - v.second)];
        int gi = 0;
        G__vartable* g = G__findvarbyhash(global.c_str(), G__namehash(global.c_str()), &G__globalvars, &gi);
        G__vartable* block = g ? G__newvarslot(locals, v.first.c_str(), g->type[gi], g->reftype[gi], g->tagnum[gi], g->typenum[gi],
                                               g->constflags[gi], g->address[gi], G__OUTSIDE_STORAGE, &index)
                               : nullptr;
        if (block && g->dimcount[gi]) G__setbounds(block, index, G__getbounds(g, gi));
        continue;
      }
      const int ptype = codep->ptypes[static_cast<size_t>(v.second)];
      const int reftype = ptype && pointerLevel(ptype) > 1 ? pointerLevel(ptype) : 0;
      const bool rows = isRowPointer(ptype);
      auto st = codep->structs.find(v.second);
      Slot& held = stack[mbase + v.second];
      // A float local is held as a double; the interpreter reads its 4 bytes of float.
      if (codep->letters[static_cast<size_t>(v.second)] == 'f' && !codep->boxedSlot(v.second) &&
          !codep->arrays.count(v.second) && !codep->vlas.count(v.second)) {
        const float f = static_cast<float>(held.d);
        held.i = 0;
        std::memcpy(&held, &f, sizeof f);
      }
      G__vartable* block = G__newvarslot(locals, v.first.c_str(), codep->letters[static_cast<size_t>(v.second)], reftype,
                                         ptype && !rows ? pointerTag(ptype) : st != codep->structs.end() ? st->second : -1,
                                         rows ? pointerTag(ptype) : -1, 0,
                                         codep->boxedSlot(v.second) ? held.i : reinterpret_cast<long>(&held),
                                         G__OUTSIDE_STORAGE, &index);
      auto a = codep->arrays.find(v.second);
      if (block && a != codep->arrays.end()) G__setbounds(block, index, a->second);
      if (auto vla = codep->vlas.find(v.second); block && vla != codep->vlas.end()) {
        // A variable-length array: the bounds its declaration found.
        std::vector<int> bounds;
        for (int k = 0; k < vla->second; ++k) bounds.push_back(static_cast<int>(stack[mbase + v.second + 1 + k].i));
        G__setbounds(block, index, bounds);
      }
    }
    return locals;
  };
  // What the interpreter stored in the locals is read back at each local's own width.
  auto readBackLocals = [&](const Unit& u, G__vartable* locals) {
    for (const auto& v : u.visible) {
      if (v.second < 0 || codep->arrays.count(v.second) || codep->vlas.count(v.second) || codep->boxedSlot(v.second)) continue;
      Slot& slot = stack[mbase + v.second];
      const long address = reinterpret_cast<long>(&slot);
      switch (codep->letters[static_cast<size_t>(v.second)]) {
        case 'c': slot.i = loadAt<signed char>(address); break;
        case 'b': slot.i = loadAt<unsigned char>(address); break;
        case 'g': slot.i = loadAt<unsigned char>(address) != 0; break;
        case 's': slot.i = loadAt<short>(address); break;
        case 'r': slot.i = loadAt<unsigned short>(address); break;
        case 'i': slot.i = loadAt<int>(address); break;
        case 'h': slot.i = loadAt<unsigned int>(address); break;
        case 'f': slot.d = loadAt<float>(address); break;
        default: break;
      }
    }
    G__destroyvartable(locals, 2);
    G__deletevartable(locals);
  };
  // The debugger pauses (pause()) with a whole function's locals in view, as the unit sees
  // them; what it stored in them is read back after.
  auto pauseInView = [&](const Unit& u, const G__filecursor& cursor, auto&& pause) {
    G__vartable* const locals = makeLocals(u, cursor);
    {
      const LocalsInView view(locals);
      pause();
      if (G__dbg.viewcontext.local == locals) G__dbg.viewcontext.local = view.before();
    }
    readBackLocals(u, locals);
  };
  // The debugger stops before the statement of lines a to b (stopsAt said so): at the first
  // of them holding a stop, else at the last, with a whole function's locals in view. True
  // when the run ends there (the debugger quits or returns).
  auto pauseHere = [&](long a, long b) {
    stackTop = msp;
    const G__filecursor cursor = G__ifile;
    long at = b;
    auto& flags = G__srcfile[codep->fileindex].lineflags;
    for (long l = b; l >= a; --l)
      if (l >= 0 && l < static_cast<long>(flags.size()) && (flags[static_cast<size_t>(l)] & 0x30)) {
        flags[static_cast<size_t>(l)] &= static_cast<unsigned char>(~0x20);
        at = l;
        G__breakflag = 1;
      }
    if (G__dbg.stopdepth >= 0 && G__calldepth <= G__dbg.stopdepth) {
      G__dbg.stopdepth = -1;
      G__dbg.stopatreturn = 0;
      G__breakflag = 1;
    }
    G__dbg.stepdepth = -1;
    const bool echo = G__breakflag || G__stepflag || G__traceflag;
    G__breakflag = 0;
    G__setdebugcond();
    if (codep->fileindex != G__ifile.fileindex) {
      G__ifile.fileindex = codep->fileindex;
      G__ifile.name = G__srcfile[codep->fileindex].name ? *G__srcfile[codep->fileindex].name : std::string();
    }
    G__ifile.line = static_cast<int>(at);
    if (echo) {
      // The stop's line, as the interpreter echoes the statement it stops before.
      long length = 0;
      FILE* stream = G__srcfile[codep->fileindex].stream;
      const char* text = stream ? G__srctextof(stream, &length) : nullptr;
      long k = 0;
      for (int l = 1; text && k < length && l < at; ++k)
        if (text[k] == '\n') ++l;
      for (; text && k < length && text[k] != '\n'; ++k) G__consolefputc(text[k], G__errstream ? G__errstream : stderr);
    }
    int answer = 0;
    // The statement may be skipped when its code is all it does and starts right here: the
    // run then goes on at the code's end. Otherwise the prompt says so and asks again.
    auto askSkippable = [&](bool skippable) {
      for (;;) {
        answer = G__pause();
        if (answer != 1 || skippable || G__returnstate) return;
        G__fprintf(G__outstream, "Cette instruction ne peut pas être sautée ici (code compilé)\n");
      }
    };
    if (codep->function) {
      // The statement about to run: the first unit from here on.
      int u = unitAt(*codep, mpc);
      for (size_t k = 0; k < codep->units.size(); ++k)
        if (codep->units[k].startpc >= mpc) {
          u = static_cast<int>(k);
          break;
        }
      static const Unit kNone;
      const Unit& unitseen = u >= 0 ? codep->units[static_cast<size_t>(u)] : kNone;
      const bool skippable = u >= 0 && unitseen.statement && unitseen.startpc == mpc;
      pauseInView(unitseen, cursor, [&] { askSkippable(skippable); });
      if (answer == 1 && skippable) mpc = unitseen.endpc;
    } else {
      askSkippable(false);
    }
    G__ifile = cursor;
    if (answer == 3) {
      // Step over: the calls of the statement run without pauses.
      int mark = 0;
      G__forcestep(&mark);
    }
    if (!G__returnstate) return false;
    G__ifile.line = line;
    return true;
  };
  auto functionBail = [&]() {
    const Unit& u = codep->units[static_cast<size_t>(unitAt(*codep, mpc - 1))];
    msp = mbase + codep->nlocals;
    stackTop = msp;
    const G__filecursor cursor = G__ifile;
    placeAtUnit();
    G__vartable* const locals = makeLocals(u, cursor);
    int holds = 0;
    G__value returned = G__nullvalue;
    {
      const LocalsInView view(locals);
      if (u.condition) {
        holds = G__testcondition(u.text.c_str()) != 0;
        G__destroytemps(G__calldepth, true);  // the condition's temporaries end here
      } else if (u.returned) {
        returned = G__getexpr(u.text.c_str());
      } else if (u.construct >= 0) {
        initialiseStructure(u, codep->boxedSlot(u.constructslot) ? stack[mbase + u.constructslot].i
                                                                   : reinterpret_cast<long>(&stack[mbase + u.constructslot]));
      } else {
        G__getexpr(u.text.c_str());
        G__destroytemps(G__calldepth, true);
      }
    }
    readBackLocals(u, locals);
    G__ifile = cursor;
    if (u.condition) stack[msp++].i = holds;
    mpc = u.endpc;
    if (u.returned) {
      // No value (the check's report): the function returns none, as interpreted. A
      // function whose checks can fail runs only as the run's entry, so the run ends.
      if (G__returnstate || !returned.type) return true;
      if (codep->rettype == 'u') {
        // A structure: copied where compiled functions return theirs, its temporary gone.
        if (returned.type != 'u' || !returned.obj.i) return true;
        std::memmove(returnedStructure, reinterpret_cast<const void*>(returned.obj.i),
                     static_cast<size_t>(G__classes.size[codep->table->rettagnum[codep->index]]));
        G__destroytemps(G__calldepth, true);
        stack[msp++].i = reinterpret_cast<long>(returnedStructure);
      } else {
        stack[msp++] = fromValue(codep->rettype, returned);
      }
    }
    return G__returnstate != 0;
  };
  auto bail = [&]() {
    if (codep->function) return functionBail();
    const Unit& u = codep->units[unit];
    G__ifile.line = u.line;
    msp = mbase;
    stackTop = msp;
    if (u.condition) {
      stack[msp++].i = G__testcondition(u.text.c_str()) != 0;
      G__destroytemps(G__calldepth, true);
    } else if (u.construct >= 0) {
      initialiseStructure(u, codep->hoisted[static_cast<size_t>(u.constructslot)].address);
    } else {
      G__getexpr(u.text.c_str());
      G__destroytemps(G__calldepth, true);
    }
    mpc = u.endpc;
    if (!G__returnstate) return false;
    G__ifile.line = line;
    return true;
  };

  // A unit failed and its report ended the run. Each compiled caller still open is at a
  // call of its own unit: that unit is evaluated from its text too, as the interpreter
  // would go on with the rest of its expression after the call came back without a value
  // (with the run ending it makes no call; it reports what it reports). calleeclosed: the
  // code running now is such a caller already, its callee (called from native code) closed.
  auto unwind = [&](bool calleeclosed = false) {
    while (G__returnstate && (calleeclosed || (!frames.empty() && codep->function))) {
      if (!calleeclosed) {
        --G__calldepth;
        --G__compiledcalldepth;
        --codep->table->busy[codep->index];
        closeBoxes(*codep, stack + mbase);
        const Frame back = frames.back();
        frames.pop_back();
        codep = back.code;
        mpc = back.pc;
        mbase = back.base;
        unit = back.unit;
      }
      calleeclosed = false;
      const G__loopexit how = G__loopexit::Stopped;
      if (codep->function) {
        functionBail();
      } else {
        const Unit& u = codep->units[static_cast<size_t>(unit)];
        G__ifile.line = u.line;
        if (u.condition) G__testcondition(u.text.c_str());
        else G__getexpr(u.text.c_str());
        G__destroytemps(G__calldepth, true);
        G__ifile.line = line;
        return leave(how);
      }
    }
    return leave(G__loopexit::Stopped);
  };

  // A refused access whose check reports itself: the interpreter's report, from the unit's
  // line, then the run ends as the report ends it.
  auto reportWith = [&](const auto& report) {
    stackTop = msp;
    const G__filecursor cursor = G__ifile;
    if (codep->function) placeAtUnit();
    else if (unit >= 0) G__ifile.line = codep->units[static_cast<size_t>(unit)].line;
    report();
    G__ifile = cursor;
    if (!codep->function) G__ifile.line = line;
    return unwind();
  };
  auto reportHere = [&](bool from, long pointer, long address, long size, long write) {
    return reportWith([&]() {
      if (from) G__checkaccessfrom(pointer, address, size, static_cast<int>(write));
      else G__checkaccess(address, size, static_cast<int>(write));
    });
  };
  // An index out of its array's bounds, whose check reports itself.
  auto reportIndex = [&](long a, long index) {
    return reportWith([&]() {
      const IndexReport& r = codep->indexreports[static_cast<size_t>(idxReport(a))];
      if (r.binding < 0) {
        G__arrayindexerror(r.slot, r.table, r.access.c_str(), static_cast<int>(index));
      } else {
        const Binding& b = codep->bindings[static_cast<size_t>(r.binding)];
        G__arrayindexerror(b.slot, b.table, r.access.c_str(), static_cast<int>(index));
      }
    });
  };

  // A zero divisor whose check reports itself: the interpreter's report of it.
  auto reportDivision = [&](int op) {
    return reportWith([&]() {
      G__genericerror(op == MODS || op == MODU ? "Erreur: '%' division par zéro" : "Erreur: '/' division par zéro");
    });
  };

  // The script's signal handlers noted, or interrupts up to threshold: taken here as at a
  // statement of the interpreter (an interrupt pauses where the run is). True when that
  // ended the run.
  auto attend = [&](int threshold) {
    if (!G__scriptsignalpending && G__interruptcount < threshold) return false;
    stackTop = msp;
    const G__filecursor cursor = G__ifile;
    placeAtUnit();
    if (G__scriptsignalpending) G__pollsignals();
    if (!G__returnstate && G__interruptcount >= threshold) {
      // In a whole function the pause sees its locals, as at a stop before a statement.
      const int at = codep->function ? unitAt(*codep, mpc - 1) : -1;
      if (at >= 0) pauseInView(codep->units[static_cast<size_t>(at)], cursor, G__pollloopinterrupt);
      else G__pollloopinterrupt();
    }
    G__ifile = cursor;
    if (!G__returnstate) return false;
    G__ifile.line = line;
    return true;
  };

  // The running state lives in registers: the helpers above, which are not inlined, see
  // it through the m-copies, written before each of them is called and read back after.
  int pc = mpc, sp = msp, base = mbase;
  bool bailed = false;
  auto frameAddress = [&](long slot) { return reinterpret_cast<long>(&stack[base + slot]); };
#define VM_OUT (mpc = pc, msp = sp, mbase = base)
#define VM_BAIL (VM_OUT, bailed = bail(), pc = mpc, sp = msp, base = mbase, bailed)
  // A call made by native code ended the run (pc: -1 - the call's).
  auto callStopped = [&]() {
    VM_OUT;
    mpc = -pc;
    return unwind(true);
  };
  if (pc < 0) return callStopped();
  for (;;) {
    // Native code runs from here when it can, and hands back the instruction it does not
    // make (or whose check failed), which the machine runs now.
    if (NativeCode* native = codep->native.get()) {
      const int stackbase = base + (codep->function ? codep->nlocals : 0);
      if (native->enters(pc, sp - stackbase)) {
        ++nativeStretch;
        pc = native->run(stack + base, &unit, pc, codep->anchors.data(), const_cast<Code*>(codep));
        if (pc < 0) return callStopped();
        sp = stackbase + native->depth(pc);
      }
    }
    const Insn& in = insns[pc++];
    switch (in.op) {
      case PUSHK: stack[sp++].i = in.a; break;
      case PUSHD: std::memcpy(&stack[sp++].d, &in.a, sizeof(double)); break;
      case LD_C: stack[sp++].i = loadAt<signed char>(in.a); break;
      case LD_B: stack[sp++].i = loadAt<unsigned char>(in.a); break;
      case LD_G: stack[sp++].i = loadAt<unsigned char>(in.a) ? 1 : 0; break;
      case LD_S: stack[sp++].i = loadAt<short>(in.a); break;
      case LD_R: stack[sp++].i = loadAt<unsigned short>(in.a); break;
      case LD_I: stack[sp++].i = loadAt<int>(in.a); break;
      case LD_H: stack[sp++].i = loadAt<unsigned int>(in.a); break;
      case LD_L: stack[sp++].i = loadAt<long>(in.a); break;
      case LD_D: stack[sp++].d = loadAt<double>(in.a); break;
      case LDX_C: stack[sp - 1].i = loadAt<signed char>(in.a + stack[sp - 1].i); break;
      case LDX_B: stack[sp - 1].i = loadAt<unsigned char>(in.a + stack[sp - 1].i); break;
      case LDX_G: stack[sp - 1].i = loadAt<unsigned char>(in.a + stack[sp - 1].i) ? 1 : 0; break;
      case LDX_S: stack[sp - 1].i = loadAt<short>(in.a + stack[sp - 1].i); break;
      case LDX_R: stack[sp - 1].i = loadAt<unsigned short>(in.a + stack[sp - 1].i); break;
      case LDX_I: stack[sp - 1].i = loadAt<int>(in.a + stack[sp - 1].i); break;
      case LDX_H: stack[sp - 1].i = loadAt<unsigned int>(in.a + stack[sp - 1].i); break;
      case LDX_L: stack[sp - 1].i = loadAt<long>(in.a + stack[sp - 1].i); break;
      case LDX_D: stack[sp - 1].d = loadAt<double>(in.a + stack[sp - 1].i); break;
      case ST_C: storeAt<unsigned char>(in.a, static_cast<unsigned char>(stack[--sp].i)); break;
      case ST_G: storeAt<unsigned char>(in.a, stack[--sp].i != 0); break;
      case ST_S: storeAt<unsigned short>(in.a, static_cast<unsigned short>(stack[--sp].i)); break;
      case ST_I: storeAt<unsigned int>(in.a, static_cast<unsigned int>(stack[--sp].i)); break;
      case ST_L: storeAt<long>(in.a, stack[--sp].i); break;
      case ST_D: storeAt<double>(in.a, stack[--sp].d); break;
      case STX_C: sp -= 2; storeAt<unsigned char>(in.a + stack[sp].i, static_cast<unsigned char>(stack[sp + 1].i)); break;
      case STX_G: sp -= 2; storeAt<unsigned char>(in.a + stack[sp].i, stack[sp + 1].i != 0); break;
      case STX_S: sp -= 2; storeAt<unsigned short>(in.a + stack[sp].i, static_cast<unsigned short>(stack[sp + 1].i)); break;
      case STX_I: sp -= 2; storeAt<unsigned int>(in.a + stack[sp].i, static_cast<unsigned int>(stack[sp + 1].i)); break;
      case STX_L: sp -= 2; storeAt<long>(in.a + stack[sp].i, stack[sp + 1].i); break;
      case STX_D: sp -= 2; storeAt<double>(in.a + stack[sp].i, stack[sp + 1].d); break;
      case IDX: case IDXADD: {
        const long index = stack[sp - 1].i;
        if (index < 0 || index >= idxBound(in.a)) {
          if (reportsItself(*codep, in)) return VM_OUT, reportIndex(in.a, index);
          if (VM_BAIL) return (VM_OUT, unwind());
          break;
        }
        if (in.op == IDX) {
          stack[sp - 1].i = index * in.b;
        } else {
          --sp;
          stack[sp - 1].i += index * in.b;
        }
        break;
      }
      case IDXV: case IDXADDV: {
        const long index = stack[sp - 1].i;
        if (index < 0 || index >= stack[base + in.a].i) {
          if (VM_BAIL) return (VM_OUT, unwind());
          break;
        }
        if (in.op == IDXV) {
          stack[sp - 1].i = index * stack[base + in.b].i;
        } else {
          --sp;
          stack[sp - 1].i += index * stack[base + in.b].i;
        }
        break;
      }
      case DUP: stack[sp] = stack[sp - 1]; ++sp; break;
      case POP: --sp; break;
      case ADD: --sp; stack[sp - 1].i = static_cast<long>(static_cast<unsigned long>(stack[sp - 1].i) + static_cast<unsigned long>(stack[sp].i)); break;
      case SUB: --sp; stack[sp - 1].i = static_cast<long>(static_cast<unsigned long>(stack[sp - 1].i) - static_cast<unsigned long>(stack[sp].i)); break;
      case MUL:
        --sp;
        // b: an index scaled to a byte offset, the lowest word (no block's) when it overflows.
        if (in.b && __builtin_mul_overflow(stack[sp - 1].i, stack[sp].i, &stack[sp - 1].i)) stack[sp - 1].i = LONG_MIN;
        else if (!in.b) stack[sp - 1].i = static_cast<long>(static_cast<unsigned long>(stack[sp - 1].i) * static_cast<unsigned long>(stack[sp].i));
        break;
      case AND: --sp; stack[sp - 1].i &= stack[sp].i; break;
      case OR: --sp; stack[sp - 1].i |= stack[sp].i; break;
      case XOR: --sp; stack[sp - 1].i ^= stack[sp].i; break;
      case NEG: stack[sp - 1].i = static_cast<long>(0UL - static_cast<unsigned long>(stack[sp - 1].i)); break;
      case BNOT: stack[sp - 1].i = ~stack[sp - 1].i; break;
      case LNOT: stack[sp - 1].i = stack[sp - 1].i == 0; break;
      case WRAPI: stack[sp - 1 - in.a].i = wrapI(stack[sp - 1 - in.a].i); break;
      case WRAPH: stack[sp - 1 - in.a].i = wrapH(stack[sp - 1 - in.a].i); break;
      case DIVS: case MODS: {
        const long b = stack[sp - 1].i, a = stack[sp - 2].i;
        if (b == 0) {
          if (in.b & kReportsItself) return VM_OUT, reportDivision(in.op);
          if (VM_BAIL) return (VM_OUT, unwind());
          break;
        }
        --sp;
        if (b == -1) stack[sp - 1].i = in.op == DIVS ? static_cast<long>(0UL - static_cast<unsigned long>(a)) : 0;
        else stack[sp - 1].i = in.op == DIVS ? a / b : a % b;
        break;
      }
      case DIVU: case MODU: {
        const unsigned long b = static_cast<unsigned long>(stack[sp - 1].i), a = static_cast<unsigned long>(stack[sp - 2].i);
        if (b == 0) {
          if (in.b & kReportsItself) return VM_OUT, reportDivision(in.op);
          if (VM_BAIL) return (VM_OUT, unwind());
          break;
        }
        --sp;
        stack[sp - 1].i = static_cast<long>(in.op == DIVU ? a / b : a % b);
        break;
      }
      case SHL: case SHR: {
        const long b = stack[--sp].i;
        stack[sp - 1].i = shiftValue(stack[sp - 1].i, b, static_cast<int>(in.a), in.op == SHR);
        break;
      }
      case LT: --sp; stack[sp - 1].i = stack[sp - 1].i < stack[sp].i; break;
      case LE: --sp; stack[sp - 1].i = stack[sp - 1].i <= stack[sp].i; break;
      case GT: --sp; stack[sp - 1].i = stack[sp - 1].i > stack[sp].i; break;
      case GE: --sp; stack[sp - 1].i = stack[sp - 1].i >= stack[sp].i; break;
      case EQ: --sp; stack[sp - 1].i = stack[sp - 1].i == stack[sp].i; break;
      case NE: --sp; stack[sp - 1].i = stack[sp - 1].i != stack[sp].i; break;
      case ULT: --sp; stack[sp - 1].i = static_cast<unsigned long>(stack[sp - 1].i) < static_cast<unsigned long>(stack[sp].i); break;
      case ULE: --sp; stack[sp - 1].i = static_cast<unsigned long>(stack[sp - 1].i) <= static_cast<unsigned long>(stack[sp].i); break;
      case UGT: --sp; stack[sp - 1].i = static_cast<unsigned long>(stack[sp - 1].i) > static_cast<unsigned long>(stack[sp].i); break;
      case UGE: --sp; stack[sp - 1].i = static_cast<unsigned long>(stack[sp - 1].i) >= static_cast<unsigned long>(stack[sp].i); break;
      case DADD: --sp; stack[sp - 1].d += stack[sp].d; break;
      case DSUB: --sp; stack[sp - 1].d -= stack[sp].d; break;
      case DMUL: --sp; stack[sp - 1].d *= stack[sp].d; break;
      case DDIV:
        if (stack[sp - 1].d == 0.0) {
          if (in.b & kReportsItself) return VM_OUT, reportDivision(in.op);
          if (VM_BAIL) return (VM_OUT, unwind());
          break;
        }
        --sp;
        stack[sp - 1].d /= stack[sp].d;
        break;
      case DNEG: case DLNOT: case DNZ: case D2L: doubleOp(stack + sp, in.op); break;
      case DLT: case DLE: case DGT: case DGE: case DEQ: case DNE: doubleOp(stack + sp--, in.op); break;
      case I2D: case U2D: doubleOp(stack + sp - in.a, in.op); break;
      case JMP: pc = static_cast<int>(in.a); break;
      case JZ: if (stack[--sp].i == 0) pc = static_cast<int>(in.a); break;
      case JNLT: sp -= 2; if (!(stack[sp].i < stack[sp + 1].i)) pc = static_cast<int>(in.a); break;
      case JNLE: sp -= 2; if (!(stack[sp].i <= stack[sp + 1].i)) pc = static_cast<int>(in.a); break;
      case JNGT: sp -= 2; if (!(stack[sp].i > stack[sp + 1].i)) pc = static_cast<int>(in.a); break;
      case JNGE: sp -= 2; if (!(stack[sp].i >= stack[sp + 1].i)) pc = static_cast<int>(in.a); break;
      case JNEQ: sp -= 2; if (stack[sp].i != stack[sp + 1].i) pc = static_cast<int>(in.a); break;
      case JNNE: sp -= 2; if (stack[sp].i == stack[sp + 1].i) pc = static_cast<int>(in.a); break;
      case LDF2: stack[sp] = stack[base + in.a]; stack[sp + 1] = stack[base + in.b]; sp += 2; break;
      case ADDK_I: stack[sp - 1].i = wrapI(stack[sp - 1].i + in.a); break;
      case JNZ: if (stack[--sp].i != 0) pc = static_cast<int>(in.a); break;
      case UNIT: unit = static_cast<int>(in.a); break;
      case EVAL: {
        const Unit& u = codep->units[in.a];
        stackTop = sp;
        G__ifile.line = u.line;
        G__getexpr(u.text.c_str());
        G__destroytemps(G__calldepth, true);
        if (G__returnstate) {
          G__ifile.line = line;
          return leave(G__loopexit::Stopped);
        }
        break;
      }
      case TEST: {
        const Unit& u = codep->units[in.a];
        stackTop = sp;
        G__ifile.line = u.line;
        const int holds = G__testcondition(u.text.c_str()) != 0;
        G__destroytemps(G__calldepth, true);  // the condition's temporaries end here
        if (G__returnstate) {
          G__ifile.line = line;
          return leave(G__loopexit::Stopped);
        }
        stack[sp++].i = holds;
        break;
      }
      case RETURNSTMT:
        G__ifile.line = codep->units[in.a].line;
        *returntext = codep->units[in.a].text;
        return leave(G__loopexit::Return);
      case LOOPHEAD:
        if (G__returnstate) {
          G__ifile.line = line;
          return leave(G__loopexit::Stopped);
        }
        if (debuggerActive() || breakpointIn(*codep)) {
          G__ifile.line = line;
          return leave(G__loopexit::Resume);
        }
        break;
      case END:
        G__ifile.line = line;
        return leave(G__loopexit::Done);
      case LDF: stack[sp++] = stack[base + in.a]; break;
      case STF_C: stack[base + in.a].i = static_cast<signed char>(stack[--sp].i); break;
      case STF_B: stack[base + in.a].i = static_cast<unsigned char>(stack[--sp].i); break;
      case STF_G: stack[base + in.a].i = stack[--sp].i != 0; break;
      case STF_S: stack[base + in.a].i = static_cast<short>(stack[--sp].i); break;
      case STF_R: stack[base + in.a].i = static_cast<unsigned short>(stack[--sp].i); break;
      case STF_I: stack[base + in.a].i = wrapI(stack[--sp].i); break;
      case STF_H: stack[base + in.a].i = wrapH(stack[--sp].i); break;
      case STF_L: stack[base + in.a].i = stack[--sp].i; break;
      case STF_D: stack[base + in.a].d = stack[--sp].d; break;
      case VAFMT: {
        stackTop = sp;
        const G__filecursor cursor = G__ifile;
        (VM_OUT, placeAtUnit());
        Slot r;
        const bool goon = vaFormatCall(*codep, codep->vaformats[static_cast<size_t>(in.a)], stack + base,
                                       stack + sp - in.b, &r);
        G__ifile = cursor;
        sp -= static_cast<int>(in.b);
        stack[sp++] = r;
        if (!goon) {
          G__ifile.line = line;
          return leave(G__loopexit::Stopped);
        }
        break;
      }
      case VAARG:
        if (!vaArg(stack + base, in.a, in.b, &stack[sp])) {
          const bool started = stack[base + in.a].i != 0;
          return VM_OUT, reportWith([started]() {
            G__genericerror(started ? "Erreur: va_arg au-delà des arguments" : "Erreur: va_arg sans va_start");
          });
        }
        ++sp;
        break;
      case CVT: stack[sp - 1].i = convertLong(static_cast<int>(in.a), stack[sp - 1].i); break;
      case INC_I: storeAt<unsigned int>(in.a, static_cast<unsigned int>(loadAt<int>(in.a)) + static_cast<unsigned int>(in.b)); break;
      case INCF_I: stack[base + in.a].i = wrapI(stack[base + in.a].i + in.b); break;
      case CALL: {
        Callee& c = const_cast<Code*>(codep)->callees[static_cast<size_t>(in.a)];
        if (c.pointer) {
          // The pointer below the arguments designates a compiled function of the
          // signature, called as any, or a mathematical library function taking and giving
          // doubles, called by the machine itself; else the interpreter makes the call
          // through it (another library function, a function of another signature), or
          // reports it as it would.
          const long address = stack[sp - c.argc - 1].i;
          if (!pointedFunction(&c, address)) {
            if (pointedMath(&c, address)) {
              const double value = callMath(c, stack + sp - c.argc);
              sp -= c.argc;
              stack[sp - 1].d = value;
              break;
            }
            stackTop = sp;
            const G__filecursor cursor = G__ifile;
            (VM_OUT, placeAtUnit());
            Slot r;
            const bool goon = callThrough(c, address, stack + sp - c.argc, &r);
            G__ifile = cursor;
            sp -= c.argc + 1;
            stack[sp++] = r;
            if (!goon) {
              G__ifile.line = line;
              return leave(G__loopexit::Stopped);
            }
            break;
          }
          std::memmove(stack + sp - c.argc - 1, stack + sp - c.argc, sizeof(Slot) * static_cast<size_t>(c.argc));
          --sp;
        }
        const int argbase = sp - c.argc;
        const Code* f = calleeCode(&c);
        if (!machineCalls(f, argbase) || (f->variadic && !vaMatches(*f, c.extras))) {
          stackTop = sp;
          Slot r;
          // The call is made from the unit's line, as the interpreter would make it.
          const G__filecursor cursor = G__ifile;
          (VM_OUT, placeAtUnit());
          const bool goon = callInterpreted(c, stack + argbase, &r);
          G__ifile = cursor;
          sp = argbase;
          stack[sp++] = r;
          if (!goon) {
            G__ifile.line = line;
            return leave(G__loopexit::Stopped);
          }
          break;
        }
        // A call reaches the callee's statements: a recursion without loops takes signals too.
        if ((G__scriptsignalpending || G__interruptcount) && (VM_OUT, attend(1))) return leave(G__loopexit::Stopped);
        frames.push_back(Frame{codep, pc, base, unit});
        codep = f;
        insns = f->insns.data();
        base = argbase;
        zeroLocals(*f, stack + base);
        if (f->variadic) stack[base + f->vaslot].i = reinterpret_cast<long>(&c.extras);
        sp = base + f->nlocals;
        pc = 0;
        ++G__calldepth;
        ++G__compiledcalldepth;
        ++c.table->busy[c.index];
        break;
      }
      case LIBCALL: {
        LibCall& lc = const_cast<Code*>(codep)->libcalls[static_cast<size_t>(in.a)];
        if (__builtin_expect(lc.stopped, 0)) {
          // Made for native code, the call ended the run (see libraryCall).
          lc.stopped = false;
          sp -= lc.computed;
          G__ifile.line = line;
          return lc.reports ? (VM_OUT, unwind()) : leave(G__loopexit::Stopped);
        }
        int from = sp - lc.computed;
        if (long made = 0; lc.heap && (made = heapCall(lc, stack + from)) != kHeapDeclined) {
          sp = from;
          stack[sp++].i = lc.valueused ? made : 0;
          break;
        }
        if (lc.routine && !(G__securitymask & 0x400000)) {
          if (callDirect(lc, stack + from)) {
            sp = from + 1;
            break;
          }
          if (lc.checksFirst() && !lc.reports) {
            if (VM_BAIL) return (VM_OUT, unwind());
            break;
          }
          // made as interpreted below, which checks and reports
        }
        G__param* const args = lc.param.get();
        libraryArguments(lc, stack + from, args);
        // The texts are checked first: a failure hands the unit to the interpreter.
        if (!lc.reports && !textsReadable(lc, args)) {
          if (VM_BAIL) return (VM_OUT, unwind());
          break;
        }
        sp -= lc.computed;
        CursorHold hold(lc);
        G__filecursor& cursor = hold.cursor;
        cursor = G__ifile;
        (VM_OUT, placeAtUnit());
        stackTop = sp;
        G__value r = G__nullvalue;
        G__librarycall(&r, &lc.site, lc.name.c_str(), args, lc.hash);
        G__pollsignals();
        if (codep->function) G__ifile = cursor;
        if (G__returnstate) {
          G__ifile = cursor;
          G__ifile.line = line;
          return lc.reports ? (VM_OUT, unwind()) : leave(G__loopexit::Stopped);
        }
        Slot v;
        v.i = 0;
        if (lc.valueused) v = fromValue(lc.result, r);
        stack[sp++] = v;
        break;
      }
      case RET: {
        const Slot r = in.a ? stack[sp - 1] : Slot{0};
        --G__calldepth;
        --G__compiledcalldepth;
        --codep->table->busy[codep->index];
        if (!codep->boxes.empty()) closeBoxes(*codep, stack + base);
        sp = base;
        if (frames.empty()) {
          // The function the run started with returns.
          *result = r;
          stackTop = savedtop;
          return G__loopexit::Done;
        }
        const Frame& back = frames.back();
        codep = back.code;
        pc = back.pc;
        base = back.base;
        unit = back.unit;
        insns = codep->insns.data();
        frames.pop_back();
        stack[sp++] = r;
        break;
      }
      case LDFX_C: stack[sp - 1].i = loadAt<signed char>(frameAddress(in.a) + stack[sp - 1].i); break;
      case LDFX_B: stack[sp - 1].i = loadAt<unsigned char>(frameAddress(in.a) + stack[sp - 1].i); break;
      case LDFX_G: stack[sp - 1].i = loadAt<unsigned char>(frameAddress(in.a) + stack[sp - 1].i) ? 1 : 0; break;
      case LDFX_S: stack[sp - 1].i = loadAt<short>(frameAddress(in.a) + stack[sp - 1].i); break;
      case LDFX_R: stack[sp - 1].i = loadAt<unsigned short>(frameAddress(in.a) + stack[sp - 1].i); break;
      case LDFX_I: stack[sp - 1].i = loadAt<int>(frameAddress(in.a) + stack[sp - 1].i); break;
      case LDFX_H: stack[sp - 1].i = loadAt<unsigned int>(frameAddress(in.a) + stack[sp - 1].i); break;
      case LDFX_L: stack[sp - 1].i = loadAt<long>(frameAddress(in.a) + stack[sp - 1].i); break;
      case LDFX_D: stack[sp - 1].d = loadAt<double>(frameAddress(in.a) + stack[sp - 1].i); break;
      case STFX_C: sp -= 2; storeAt<unsigned char>(frameAddress(in.a) + stack[sp].i, static_cast<unsigned char>(stack[sp + 1].i)); break;
      case STFX_G: sp -= 2; storeAt<unsigned char>(frameAddress(in.a) + stack[sp].i, stack[sp + 1].i != 0); break;
      case STFX_S: sp -= 2; storeAt<unsigned short>(frameAddress(in.a) + stack[sp].i, static_cast<unsigned short>(stack[sp + 1].i)); break;
      case STFX_I: sp -= 2; storeAt<unsigned int>(frameAddress(in.a) + stack[sp].i, static_cast<unsigned int>(stack[sp + 1].i)); break;
      case STFX_L: sp -= 2; storeAt<long>(frameAddress(in.a) + stack[sp].i, stack[sp + 1].i); break;
      case STFX_D: sp -= 2; storeAt<double>(frameAddress(in.a) + stack[sp].i, stack[sp + 1].d); break;
      case FZERO: std::memset(&stack[base + in.a], 0, static_cast<size_t>(in.b) * sizeof(Slot)); break;
      case MARK:
        if (stopsAt(codep->fileindex, in.a, in.b)) {
          VM_OUT;
          if (pauseHere(in.a, in.b)) return leave(G__loopexit::Stopped);
          pc = mpc;  // past the statement when the pause skipped it
        }
        markLines(codep->fileindex, in.a, in.b);
        break;
      case SWITCH: pc = codep->switches[static_cast<size_t>(in.a)].find(stack[--sp].i); break;
      case POLL:
        // As in an interpreted loop: one whose body reaches a statement pauses at the
        // first interrupt; one that reaches none waits for a second.
        if ((VM_OUT, attend(in.b ? 1 : 2))) return leave(G__loopexit::Stopped);
        break;
      case PADDR: {
        const long pointer = stack[sp - 2].i, address = G__offsetaddress(pointer, stack[sp - 1].i, 1);
        if (!G__accessok(pointer, address, in.a, static_cast<int>(in.b & 1))) {
          if (in.b & kReportsItself) return VM_OUT, reportHere(true, pointer, address, in.a, in.b & 1);
          if (VM_BAIL) return (VM_OUT, unwind());
          break;
        }
        stack[--sp - 1].i = address;
        break;
      }
      case PCHK:
        if (!G__accessok(stack[sp - 1].i, stack[sp - 1].i, in.a, static_cast<int>(in.b & 1))) {
          if (in.b & kReportsItself) return VM_OUT, reportHere(false, stack[sp - 1].i, stack[sp - 1].i, in.a, in.b & 1);
          if (VM_BAIL) return (VM_OUT, unwind());
        }
        break;
      case LDA_C: stack[sp - 1].i = loadAt<signed char>(stack[sp - 1].i); break;
      case LDA_B: stack[sp - 1].i = loadAt<unsigned char>(stack[sp - 1].i); break;
      case LDA_G: stack[sp - 1].i = loadAt<unsigned char>(stack[sp - 1].i) ? 1 : 0; break;
      case LDA_S: stack[sp - 1].i = loadAt<short>(stack[sp - 1].i); break;
      case LDA_R: stack[sp - 1].i = loadAt<unsigned short>(stack[sp - 1].i); break;
      case LDA_I: stack[sp - 1].i = loadAt<int>(stack[sp - 1].i); break;
      case LDA_H: stack[sp - 1].i = loadAt<unsigned int>(stack[sp - 1].i); break;
      case LDA_L: stack[sp - 1].i = loadAt<long>(stack[sp - 1].i); break;
      case LDA_D: stack[sp - 1].d = loadAt<double>(stack[sp - 1].i); break;
      case STA_C: sp -= 2; storeAt<unsigned char>(stack[sp].i, static_cast<unsigned char>(stack[sp + 1].i)); break;
      case STA_G: sp -= 2; storeAt<unsigned char>(stack[sp].i, stack[sp + 1].i != 0); break;
      case STA_S: sp -= 2; storeAt<unsigned short>(stack[sp].i, static_cast<unsigned short>(stack[sp + 1].i)); break;
      case STA_I: sp -= 2; storeAt<unsigned int>(stack[sp].i, static_cast<unsigned int>(stack[sp + 1].i)); break;
      case STA_L: sp -= 2; storeAt<long>(stack[sp].i, stack[sp + 1].i); break;
      case STA_D: sp -= 2; storeAt<double>(stack[sp].i, stack[sp + 1].d); break;
      case PDIFF: --sp; stack[sp - 1].i = (stack[sp - 1].i - stack[sp].i) / in.a; break;
      case PMOVE: {
        const long pointer = stack[sp - 2].i, n = stack[sp - 1].i;
        if (!in.b) stack[--sp - 1].i = G__movepointer(pointer, n, in.a);
        else stack[--sp - 1].i = n == LONG_MIN ? LONG_MIN : G__movepointer(pointer, -n, in.a);
        break;
      }
      case UNTAG: stack[sp - 1 - in.a].i = G__untagged(stack[sp - 1 - in.a].i); break;
      case LIFE: G__setblocklive(stack[--sp].i, in.a != 0); break;
      case BOX: declareBox(*codep, stack + base, in.a); break;
      case VBOX:
        if (!declareVla(*codep, stack + base, in.a)) {
          VM_OUT;
          return reportWith([&]() { reportVla(*codep, stack + mbase, in.a); });
        }
        break;
      case LD_F: stack[sp++].d = loadAt<float>(in.a); break;
      case LDX_F: stack[sp - 1].d = loadAt<float>(in.a + stack[sp - 1].i); break;
      case LDFX_F: stack[sp - 1].d = loadAt<float>(frameAddress(in.a) + stack[sp - 1].i); break;
      case LDA_F: stack[sp - 1].d = loadAt<float>(stack[sp - 1].i); break;
      case ST_F: storeAt<float>(in.a, static_cast<float>(stack[--sp].d)); break;
      case STX_F: sp -= 2; storeAt<float>(in.a + stack[sp].i, static_cast<float>(stack[sp + 1].d)); break;
      case STFX_F: sp -= 2; storeAt<float>(frameAddress(in.a) + stack[sp].i, static_cast<float>(stack[sp + 1].d)); break;
      case STA_F: sp -= 2; storeAt<float>(stack[sp].i, static_cast<float>(stack[sp + 1].d)); break;
      case FRND: stack[sp - 1 - in.a].d = static_cast<float>(stack[sp - 1 - in.a].d); break;
      case MOVE:
        sp -= 2;
        std::memmove(reinterpret_cast<void*>(stack[sp].i), reinterpret_cast<const void*>(stack[sp + 1].i),
                     static_cast<size_t>(in.a));
        break;
      case LDFA: stack[sp++].i = frameAddress(in.a); break;
      case STBF: --sp; stack[sp - 1].i = storeBits(stack[sp - 1].i, stack[sp].i, in.a, in.b); break;
      case PIDX: case PIDXLD_I: {
        const long pointer = stack[sp - 2].i, address = G__offsetaddress(pointer, stack[sp - 1].i, in.a);
        if (!G__accessok(pointer, address, in.a, static_cast<int>(in.b & 1))) {
          if (in.b & kReportsItself) return VM_OUT, reportHere(true, pointer, address, in.a, in.b & 1);
          if (VM_BAIL) return (VM_OUT, unwind());
          break;
        }
        --sp;
        if (in.op == PIDX) stack[sp - 1].i = address;
        else stack[sp - 1].i = loadAt<int>(address);
        break;
      }
      case LDFK: stack[sp++].i = wrapI(stack[base + in.a].i + in.b); break;
      case GOTOOUT:
        G__ifile.line = line;
        *returntext = codep->units[static_cast<size_t>(in.a)].text;
        return leave(G__loopexit::Goto);
      default:
        G__ifile.line = line;
        return leave(G__loopexit::Resume);
    }
  }
}
#undef VM_OUT
#undef VM_BAIL

// Calls from native code into native code nest on the host's stack: those the routine
// makes (callCompiled) this many at most, and every one while the room an interpreted call
// needs is left below it: the host stack's pointer stays above nativeFloor, which native
// code compares at the entry through a gate (0: the bounds of the host stack are unknown).
constexpr int kMaxNativeDepth = 4096;
int nativeDepth = 0;
unsigned long nativeFloor = 0;
// The floor for the thread running the machine, from where its stack is now.
void noteNativeFloor() {
  const auto here = reinterpret_cast<unsigned long>(__builtin_frame_address(0));
  const std::size_t left = G__stackleft();
  nativeFloor = left < here ? here - left + G__STACKRESERVE : 0;
}

// The rest of a call of f from native code, its frame at frame, when the callee's native
// code stopped before its return: the machine finishes it (the caller's native code is
// refreshed after).
__attribute__((noinline)) int finishCompiled(NativeCode& caller, const Code& f, Slot* frame, const Resume& from) {
  Slot r;
  r.i = 0;
  const G__loopexit how = run(f, static_cast<int>(frame - machineStack()), nullptr, &r, &from);
  ++nativeStretch;
  caller.refresh();
  if (how != G__loopexit::Done) return kCallStopped;
  frame[0] = r;
  return kCallDone;
}

// The code of a call's callee, its frame at base, when native code may run it: looked at
// fully once per stretch of native code (callCompiled looks at what changes per call).
// The gate of a call the callee's own native code makes enters it past the look at its
// caches.
__attribute__((noinline)) const Code* lookAtCallee(const NativeCode& caller, Callee& c, long base) {
  const Code* f = calleeCode(&c);
  if (!f || !f->native || !f->native->enters(0, 0) || !machineCalls(f, base) || (f->variadic && !vaMatches(*f, c.extras)))
    return nullptr;
  CallGate& g = c.gate;
  noteNativeFloor();
  c.native = f->native.get();
  c.native->fillGate(&g, const_cast<Code*>(f), f->anchors.data(), c.native == &caller);
  // A function holding arrays off the frame is called by the machine (roomFor).
  g.framelimit = f->offframed ? machineStack() : machineStack() + (kStackSlots - f->framesize);
  g.busy = &c.table->busy[c.index];
  c.plainentry = f->boxes.empty() && f->entryzero.size() <= 1;
  g.zerofrom = g.zeroto = 0;
  if (c.plainentry && !f->entryzero.empty()) g.zerofrom = f->entryzero[0].first, g.zeroto = f->entryzero[0].second;
  g.valuesbelow = f->nlocals - 1;
  g.pointer = c.pointer ? c.address : 0;
  c.plainstretch = nativeStretch;
  // A function ending in "..." is given the types of its arguments by the routine.
  g.stretch = c.native->gated() && !f->variadic && (!c.selfsite || c.native == &caller) ? nativeStretch : 0;
  return f;
}

// A call of a compiled function from native code, when the machine would make it itself
// and nothing waits to be attended at the call (a signal, an interrupt): the callee's
// native code runs at once, and the machine goes on with it from where that stops. A call
// made refreshes the caller's native code before the routine returns; a call declined
// leaves the caller's native code, which the machine refreshes as it enters it again.
// (A call with an open gate does the same in the caller's native code.)
__attribute__((noinline)) int callCompiled(NativeCode& caller, Callee& c, Slot* top) {
  Slot* const frame = top - c.argc;
  if (__builtin_expect(c.plainstretch != nativeStretch, 0) && !lookAtCallee(caller, c, frame - machineStack()))
    return kCallDeclined;
  const CallGate& g = c.gate;
  // What changes between the calls of a stretch: signals and interrupts, the depths, the
  // frame's room and the host stack's.
  if ((G__scriptsignalpending | G__interruptcount) || frame > g.framelimit ||
      G__compiledcalldepth >= kCompiledDepth || nativeDepth >= kMaxNativeDepth ||
      reinterpret_cast<unsigned long>(__builtin_frame_address(0)) < nativeFloor)
    return kCallDeclined;
  ++G__calldepth;
  ++G__compiledcalldepth;
  ++*g.busy;
  if (__builtin_expect(c.plainentry, 1)) {
    for (long k = g.zerofrom; k < g.zeroto; ++k) frame[k].i = 0;
  } else {
    zeroLocals(*c.code, frame);
  }
  if (c.code->variadic) frame[c.code->vaslot].i = reinterpret_cast<long>(&c.extras);
  int unit = -1;
  ++nativeDepth;
  // Native code runs nothing that empties what its caches hold: a caller's caches are
  // fresh, and a callee of the same native code needs no refresh of its own.
  NativeCode& native = *c.native;
  if (&native != &caller) native.refresh();
  const int pc = native.enter(frame, &unit, 0, g.anchors, c.code);
  const int returned = pc >= 0 ? native.returnAt(pc) : -1;
  if (__builtin_expect(returned < 0, 0)) {
    --nativeDepth;
    return finishCompiled(caller, *c.code, frame, Resume{pc, pc >= 0 ? native.depth(pc) : 0, unit});
  }
  --nativeDepth;
  --G__calldepth;
  --G__compiledcalldepth;
  --*g.busy;
  const long value = returned ? frame[g.valuesbelow + returned].i : 0;
  if (__builtin_expect(!c.plainentry, 0)) closeBoxes(*c.code, frame);
  frame[0].i = value;
  caller.refresh();
  return kCallDone;
}

// The rest of a call native code made through an open gate, when the callee's native code
// stopped before its return (see callCompiled): the callee's gate, or the gate of a target
// it keeps (a call through a pointer).
int finishGate(void* owner, long callee, Slot* frame, long pc, long unit, const CallGate* gate) {
  Code* const code = static_cast<Code*>(owner);
  const Callee& c = code->callees[static_cast<size_t>(callee)];
  NativeCode* native = c.native;
  const Code* f = c.code;
  for (const Callee::Target& t : c.targets)
    if (gate == &t.gate) native = t.native, f = t.code;
  const int at = static_cast<int>(pc);
  const Resume from{at, at >= 0 ? native->depth(at) : 0, static_cast<int>(unit)};
  return finishCompiled(*code->native, *f, frame, from);
}

// malloc, calloc or free for native code (see heapCall): the native code is refreshed, as
// a block may have died.
__attribute__((noinline)) int nativeHeapCall(Code* code, LibCall& lc, Slot* args) {
  int how = kCallDeclined;
  if (const long made = heapCall(lc, args); made != kHeapDeclined) {
    args[0].i = lc.valueused ? made : 0;
    how = kCallDone;
  }
  code->native->refresh();
  return how;
}

// malloc, calloc or free made by native code itself with the call's record (see heapCall):
// the native code is refreshed after the call, as a block may have died.
int nativeHeap(void* record, Slot* args, NativeCode* native) {
  LibCall& lc = *static_cast<LibCall*>(record);
  const long made = heapCall(lc, args);
  if (made == kHeapDeclined) return kCallDeclined;
  args[0].i = lc.valueused ? made : 0;
  native->refresh();
  return kCallDone;
}

// The frame of a call through an open gate whose callee has boxes, made (its other locals
// zeroed by native code) and closed.
void openFrame(void* code, Slot* frame) { makeBoxes(*static_cast<const Code*>(code), frame); }
void closeFrame(void* code, Slot* frame) { closeBoxes(*static_cast<const Code*>(code), frame); }
void nativeDeclareBox(void* code, Slot* frame, long slot) { declareBox(*static_cast<const Code*>(code), frame, slot); }
long nativeDeclareVla(void* code, Slot* frame, long slot) { return declareVla(*static_cast<const Code*>(code), frame, slot); }

// The unit of a loop's library call at pc: the unit whose code holds it (from its UNIT up
// to its end), -1 when none does.
int loopUnitOf(const Code& code, int pc) {
  for (int k = pc - 1; k >= 0; --k) {
    const Insn& in = code.insns[static_cast<size_t>(k)];
    if (in.op != UNIT) continue;
    const long u = in.a;
    return u >= 0 && static_cast<size_t>(u) < code.units.size() && pc < code.units[static_cast<size_t>(u)].endpc
               ? static_cast<int>(u)
               : -1;
  }
  return -1;
}

// A library call the machine makes as the interpreter makes it (no way of its own), made
// for native code without leaving it: the arguments given as the machine gives them, the
// input placed at the unit's line for its reports, the signals attended after. Declined
// (the machine makes the call) when a text is not readable and the machine hands the unit
// to the interpreter, or when a loop's call lies in no unit found. The call may run
// interpreted code: native code starts a new stretch after it, refreshed. A call that
// ended the run is left to the machine (lc.stopped), which leaves the run as after a call
// of its own.
// A reading position copied, its file name only when it differs (the copy a call keeps is
// mostly of the same file).
void copyCursor(G__filecursor& to, const G__filecursor& from) {
  to.stream = from.stream;
  to.line = from.line;
  to.fileindex = from.fileindex;
  if (to.name != from.name) to.name = from.name;
}

__attribute__((noinline)) int libraryCall(Code* code, LibCall& lc, int pc, Slot* args) {
  if (lc.stopped) return kCallDeclined;
  int unit = -1;
  if (!code->function) {
    if (lc.unit == -2) lc.unit = loopUnitOf(*code, pc);
    if ((unit = lc.unit) < 0) return kCallDeclined;
  }
  G__param* const params = lc.param.get();
  libraryArguments(lc, args, params);
  if (!lc.reports && !textsReadable(lc, params)) return kCallDeclined;
  CursorHold hold(lc);
  G__filecursor& cursor = hold.cursor;
  copyCursor(cursor, G__ifile);
  if (code->function) {
    unit = unitAt(*code, pc);
    if (code->fileindex != G__ifile.fileindex) {
      G__ifile.fileindex = code->fileindex;
      G__ifile.name = G__srcfile[code->fileindex].name ? *G__srcfile[code->fileindex].name : std::string();
    }
  }
  if (unit >= 0) G__ifile.line = code->units[static_cast<size_t>(unit)].line;
  const int top = stackTop;
  stackTop = static_cast<int>(args - theStack);
  G__value r = G__nullvalue;
  G__librarycall(&r, &lc.site, lc.name.c_str(), params, lc.hash);
  G__pollsignals();
  stackTop = top;
  if (code->function) copyCursor(G__ifile, cursor);
  ++nativeStretch;
  if (G__returnstate) {
    copyCursor(G__ifile, cursor);
    lc.stopped = true;
    return kCallDeclined;
  }
  Slot v;
  v.i = 0;
  if (lc.valueused) v = fromValue(lc.result, r);
  args[0] = v;
  code->native->refresh();
  return kCallDone;
}

int compiledCall(void* owner, long callee, Slot* top) {
  Code* const code = static_cast<Code*>(owner);
  return callCompiled(*code->native, code->callees[static_cast<size_t>(callee)], top);
}

int nativeCall(void* owner, long pc, Slot* top) {
  Code* const code = static_cast<Code*>(owner);
  const Insn& in = code->insns[static_cast<size_t>(pc)];
  if (in.op == CALL) {
    Callee& c = code->callees[static_cast<size_t>(in.a)];
    if (!c.pointer) return callCompiled(*code->native, c, top);
    // Through a pointer, below the arguments: a compiled function of the signature is
    // called as any, its value put in the pointer's place, as is a mathematical library
    // function's; else the machine makes the call.
    Slot* const frame = top - c.argc;
    if (!pointedFunction(&c, frame[-1].i)) {
      if (!pointedMath(&c, frame[-1].i)) return kCallDeclined;
      frame[-1].d = callMath(c, frame);
      return kCallDone;
    }
    const int done = callCompiled(*code->native, c, top);
    if (done == kCallDone) frame[-1] = frame[0];
    return done;
  }
  LibCall& lc = code->libcalls[static_cast<size_t>(in.a)];
  Slot* const args = top - lc.computed;
  if (lc.heap) {
    const int how = nativeHeapCall(code, lc, args);
    return how != kCallDeclined ? how : libraryCall(code, lc, static_cast<int>(pc), args);
  }
  if (!lc.routine) return libraryCall(code, lc, static_cast<int>(pc), args);
  // The library's own function runs no interpreted code: the stretch goes on. A call
  // declined is made by the machine, after which native code starts a new stretch. It
  // frees no block and marks no line, so that refreshing the native code would find
  // nothing to empty: it is not refreshed.
  return G__securitymask & 0x400000 ? kCallDeclined : lc.routine(lc, args);
}

// A loop's head in native code: it goes on unless the machine would leave there.
int loopHead(void* owner, long, Slot*) {
  const Code* code = static_cast<Code*>(owner);
  if (G__returnstate || debuggerActive() || breakpointIn(*code)) return kCallDeclined;
  code->native->quietIn(nativeStretch);
  return kCallDone;
}

// How the native code of code makes its calls of compiled functions: each call through its
// callee record's gate. A whole function's records stay where they are. A loop's code is
// copied for a recursive run with records of its own, which share its native code: that
// code reads where the running code's records start from an anchor of its own.
CompiledCalls compiledCalls(Code* code) {
  CompiledCalls cc;
  cc.routine = &compiledCall;
  cc.finish = &finishGate;
  cc.openframe = &openFrame;
  cc.closeframe = &closeFrame;
  cc.declarebox = &nativeDeclareBox;
  cc.declarevla = &nativeDeclareVla;
  cc.loophead = &loopHead;
  cc.stretch = &nativeStretch;
  cc.stackfloor = &nativeFloor;
  cc.compileddepth = &G__compiledcalldepth;
  cc.maxcompileddepth = kCompiledDepth;
  cc.calldepth = &G__calldepth;
  cc.gates.assign(code->insns.size(), nullptr);
  cc.targets.assign(code->insns.size(), {});
  for (size_t k = 0; k < code->insns.size(); ++k) {
    if (code->insns[k].op != CALL) continue;
    Callee& c = code->callees[static_cast<size_t>(code->insns[k].a)];
    cc.gates[k] = &c.gate;
    c.selfsite = code->function && !c.pointer && c.table == code->table && c.index == code->index;
    if (c.selfsite) cc.selfsites.insert(static_cast<int>(k));
    if (c.pointer)
      for (Callee::Target& t : c.targets) cc.targets[k].push_back(&t.gate);
  }
  if (code->function) {
    cc.own.function = true;
    cc.own.busy = &code->table->busy[code->index];
    if (std::all_of(code->boxes.begin(), code->boxes.end(), [](const Code::Box& b) { return b.declared; })) {
      cc.own.zero = code->entryzero;
      for (const Code::Box& b : code->boxes) {
        cc.own.zero.emplace_back(b.slot, b.slot + 1);
        cc.own.declared.push_back(b.slot);
      }
      // Ranges that meet are zeroed as one.
      std::vector<std::pair<int, int>>& zero = cc.own.zero;
      std::sort(zero.begin(), zero.end());
      size_t kept = 0;
      for (const auto& r : zero) {
        if (r.first >= r.second) continue;
        if (kept && zero[kept - 1].second >= r.first) zero[kept - 1].second = std::max(zero[kept - 1].second, r.second);
        else zero[kept++] = r;
      }
      zero.resize(kept);
    } else {
      cc.own.zero = code->entryzero;
      cc.own.boxed = code;
    }
  }
  if (!code->function && !code->callees.empty()) {
    code->calleesanchor = static_cast<int>(code->anchors.size());
    code->anchors.push_back(reinterpret_cast<long>(code->callees.data()));
    cc.gatesanchor = code->calleesanchor;
    cc.gatesfrom = code->callees.data();
  }
  return cc;
}

}  // namespace loopvm

using namespace loopvm;

namespace {

// Whether line n of the file holds more than blanks and braces: a step stops only there, as
// the interpreter stops only before a statement.
bool statementOn(int fileindex, long n) {
  long length = 0;
  FILE* stream = G__srcfile[fileindex].stream;
  const char* text = stream ? G__srctextof(stream, &length) : nullptr;
  if (!text) return true;
  long k = 0;
  for (long l = 1; k < length && l < n; ++k)
    if (text[k] == '\n') ++l;
  for (; k < length && text[k] != '\n'; ++k)
    if (!std::isspace(static_cast<unsigned char>(text[k])) && text[k] != '{' && text[k] != '}') return true;
  return false;
}

}  // namespace

bool vmcode::stopsAt(int fileindex, long a, long b) {
  if (!G__breakpointsplaced && !G__debugmode && G__dbg.stopdepth < 0) return false;
  if (G__skipexec || fileindex < 0 || fileindex >= G__MAXFILE) return false;
  if (G__dbg.stopdepth >= 0 && G__calldepth <= G__dbg.stopdepth) return true;
  const auto& flags = G__srcfile[fileindex].lineflags;
  for (long l = std::max(a, 0L); l <= b && l < static_cast<long>(flags.size()); ++l)
    if (flags[static_cast<size_t>(l)] & 0x30) return true;
  return G__debugmode && !(G__dbg.stepdepth >= 0 && G__calldepth > G__dbg.stepdepth && !G__breakflag) &&
         statementOn(fileindex, b);
}

void vmcode::markLines(int fileindex, long a, long b) {
  if (G__skiplinemarks || G__echomask != 0 || fileindex < 0 || fileindex >= G__MAXFILE) return;
  auto& flags = G__srcfile[fileindex].lineflags;
  const long last = std::min<long>(b, static_cast<long>(flags.size()) - 1);
  for (long l = a; l <= last; ++l) flags[static_cast<size_t>(l)] |= 0x01;
}

void vmcode::doubleOp(Slot* sp, long op) {
  switch (op) {
    case DNEG: sp[-1].d = -sp[-1].d; break;
    case DLNOT: sp[-1].i = sp[-1].d == 0.0; break;
    case DNZ: sp[-1].i = sp[-1].d != 0.0; break;
    case DLT: sp[-2].i = sp[-2].d < sp[-1].d; break;
    case DLE: sp[-2].i = sp[-2].d <= sp[-1].d; break;
    case DGT: sp[-2].i = sp[-2].d > sp[-1].d; break;
    case DGE: sp[-2].i = sp[-2].d >= sp[-1].d; break;
    case DEQ: sp[-2].i = sp[-2].d == sp[-1].d; break;
    case DNE: sp[-2].i = sp[-2].d != sp[-1].d; break;
    case I2D: sp[-1].d = static_cast<double>(sp[-1].i); break;
    case U2D: sp[-1].d = static_cast<double>(static_cast<unsigned long>(sp[-1].i)); break;
    case D2L: sp[-1].i = G__doubletolong(sp[-1].d); break;
    default: break;
  }
}

long vmcode::shiftValue(long value, long b, int sl, bool right) {
  const int width = sl == 'i' || sl == 'h' ? 32 : 64;
  value = sl == 'i' ? wrapI(value) : sl == 'h' ? wrapH(value) : value;
  long r;
  const bool uns = sl == 'h' || sl == 'k';
  if (b < 0 || b >= width) r = right && value < 0 && !uns ? -1 : 0;
  else if (!right) r = static_cast<long>(static_cast<unsigned long>(value) << b);
  else if (uns) r = static_cast<long>(static_cast<unsigned long>(value) >> b);
  else r = value >> b;
  return sl == 'i' ? wrapI(r) : sl == 'h' ? wrapH(r) : r;
}

long vmcode::storeBits(long address, long value, long size, long b) {
  const long width = bitWidth(b), offset = bitOffset(b);
  const unsigned long ones = width >= 64 ? ~0UL : (1UL << width) - 1;
  unsigned long bits = static_cast<unsigned long>(value);
  if (bitKind(b) == kBitsBool) bits = value != 0;
  const unsigned long mask = ones << offset, put = (bits & ones) << offset;
  switch (size) {
    case 1: storeAt<uint8_t>(address, static_cast<uint8_t>((loadAt<uint8_t>(address) & ~mask) | put)); break;
    case 2: storeAt<uint16_t>(address, static_cast<uint16_t>((loadAt<uint16_t>(address) & ~mask) | put)); break;
    case 4: storeAt<uint32_t>(address, static_cast<uint32_t>((loadAt<uint32_t>(address) & ~mask) | put)); break;
    default: storeAt<uint64_t>(address, (loadAt<uint64_t>(address) & ~mask) | put); break;
  }
  // The field read back: its bits, their sign extended when it has one.
  const unsigned long field = bits & ones;
  if (bitKind(b) == kBitsSigned && width < 64 && ((field >> (width - 1)) & 1)) return static_cast<long>(field | ~ones);
  return static_cast<long>(field);
}

bool G__runcompiledfunction(G__value* result, G__functable* t, int index, G__param* args) {
  if (G__optimizelevel <= 3 || G__skipexec || G__seekmode || G__compileonly || G__loadingpass || G__returnstate ||
      t->tagnum >= 0 || debuggerActive() || G__dbg.wholefunc)
    return false;
  const RunHold hold;
  Code* code = functionCode(t, index);
  // A function returning a structure runs interpreted when the interpreter calls it.
  if (!code || (code->variadic ? args->paran < code->nargs || args->paran > code->vaslot : args->paran != code->nargs) ||
      code->rettype == 'u' || breakpointIn(*code) || !stillBound(*code) ||
      (code->reportsitself && !errorsEndRun()))
    return false;
  const int base = stackTop;
  if (base + code->framesize > kStackSlots || G__compiledcalldepth >= kCompiledDepth || !offFrameRoom(code)) return false;
  Slot* const stack = machineStack();
  for (int a = 0; a < code->nargs; ++a) {
    const G__value& v = args->para[a];
    if (structureParam(t, index, a)) {
      // A structure of the parameter's class, readable (else the interpreter reports it):
      // its address, copied from by the callee.
      if (v.type != 'u' || v.tagnum != t->paramtagnum[index][a] ||
          !G__accessok(v.obj.i, v.obj.i, G__classes.size[v.tagnum], 0))
        return false;
      stack[base + a].i = v.obj.i;
      continue;
    }
    if (!v.type || !std::strchr("cbgsrihlkdf", v.type)) {
      // A pointer parameter takes a pointer value (its types were matched by the call).
      if (!std::isupper(t->paramtype[index][a]) || !std::isupper(v.type)) return false;
    }
    stack[base + a] = fromValue(t->paramtype[index][a], v);
  }
  // Past the parameters of a function ending in "...": scalars promoted as C promotes them,
  // pointers as they are (with their class and level); anything else runs interpreted.
  std::vector<int> extras;
  if (code->variadic) {
    for (int a = code->nargs; a < args->paran; ++a) {
      const G__value& v = args->para[a];
      int t = 0;
      if (v.type == 'd' || v.type == 'f') t = 'd';
      else if (v.type == 'h' || v.type == 'k' || v.type == 'l') t = v.type;
      else if (v.type && std::strchr("cbgsri", v.type)) t = 'i';
      else t = pointerTypeOf(v.type, v.tagnum, v.obj.reftype.reftype, v.typenum);
      if (!t) return false;
      stack[base + a] = fromValue(isPointer(t) ? v.type : t, v);
      extras.push_back(t);
    }
    if (!vaMatches(*code, extras)) return false;
    stack[base + code->vaslot].i = reinterpret_cast<long>(&extras);
  }
  const bool history = G__historycall(t->name[index], args, true);
  ++G__calldepth;
  ++G__compiledcalldepth;
  ++t->busy[index];
  const char typeletter2 = G__curtypeletter2;
  G__curtypeletter2 = 'p';
  Slot r;
  r.i = 0;
  const G__loopexit how = run(*code, base, nullptr, &r);
  G__curtypeletter2 = typeletter2;
  *result = G__nullvalue;
  if (how == G__loopexit::Done && code->rettype != 'y') {
    *result = toValue(code->rettype, r);
    if (code->retptype) result->obj.reftype.reftype = t->retreftype[index];
    result->tagnum = t->rettagnum[index];
    result->typenum = t->rettypenum[index];
    result->isconst = static_cast<char>(t->constflags[index] & 0x7);
  }
  if (G__returnstate >= 0 && G__returnstate <= 2) G__returnstate = 0;
  if (typeletter2 == 'P') G__addressof(result);
  if (history) G__historyreturn("bc", nullptr, t->name[index], *result);
  return true;
}

// Whether running the code can change nothing the checks of a call look at: it hands
// nothing to the interpreter but the unit of a failed check, whose text makes no call.
bool keepsToItself(const Code& code) {
  for (const Insn& in : code.insns)
    switch (in.op) {
      case UNIT: case EVAL: case TEST: case RETURNSTMT: case LOOPHEAD: case CALL: case LIBCALL: case GOTOOUT: case VAFMT:
      case POLL:
        return false;
      default:
        break;
    }
  return true;
}

struct G__compiledcaller::Site {
  RunHold hold;
  Callee callee;
  const Code* code = nullptr;  // what the last checks found
  bool bound = false;          // the variables the code names were found still bound
  bool apart = false;          // the code keeps to itself
  // Its call makes no box and zeroes at most one range of locals, [zerofrom, zeroto).
  bool plainentry = false;
  long zerofrom = 0, zeroto = 0;
  bool intresult = false;  // its value is an integer the host takes as it is
  // The last checks passed and only native code, or code that keeps to itself, ran since.
  bool steady = false;

  // The checks of G__runcompiledfunction and of a call from compiled code.
  bool ready() {
    if (G__optimizelevel <= 3 || G__globalcomp || G__skipexec || G__seekmode || G__compileonly || G__loadingpass ||
        G__returnstate || debuggerActive() || G__dbg.wholefunc || G__callhistoryon() || G__curtypeletter2 == 'P')
      return false;
    const Code* now = calleeCode(&callee);
    const bool limited = (G__securitymask & 1) && G__maxcalldepth > 0;
    if (!now || now->nargs != callee.argc || now->variadic || breakpointIn(*now) || (now->reportsitself && !errorsEndRun()) ||
        (limited && G__calldepth - G__compiledcalldepth > G__maxcalldepth) || G__stackleft() < G__STACKRESERVE ||
        stackTop + now->framesize > kStackSlots || G__compiledcalldepth >= kCompiledDepth || !offFrameRoom(now))
      return false;
    // The variables it names are looked up once per code: a run of the function itself
    // declares none.
    if (now != code) {
      code = now;
      bound = stillBound(*now);
      apart = keepsToItself(*now);
      plainentry = now->boxes.empty() && now->entryzero.size() <= 1;
      zerofrom = zeroto = 0;
      if (plainentry && !now->entryzero.empty()) zerofrom = now->entryzero[0].first, zeroto = now->entryzero[0].second;
      const int letter = now->rettype;
      intresult = letter == 'i' || letter == 'h' || letter == 'l' || letter == 'k';
    }
    return bound;
  }
};

G__compiledcaller::G__compiledcaller(G__functable* t, int index) {
  if (t->tagnum >= 0 || t->paramcount[index] > G__MAXFUNCPARA || t->rettype[index] == 'u') return;
  for (int a = 0; a < t->paramcount[index]; ++a)
    if (!std::isupper(t->paramtype[index][a])) return;
  site_ = std::make_unique<Site>();
  site_->callee.table = t;
  site_->callee.index = index;
  site_->callee.argc = t->paramcount[index];
}

G__compiledcaller::~G__compiledcaller() = default;

// The few locals of a comparison are zeroed in place, not through a call of memset.
__attribute__((optimize("no-tree-loop-distribute-patterns"))) bool G__compiledcaller::call(const long* args, long* value) {
  if (!site_) return false;
  Site& s = *site_;
  // While only native code or code that keeps to itself runs, nothing but an interrupt or
  // a signal changes what the checks found (an error ends the calls).
  if (!(s.steady && !(G__returnstate | G__interruptcount | G__scriptsignalpending)) && !s.ready()) {
    s.steady = false;
    return false;
  }
  s.steady = s.apart;
  const Code& code = *s.code;
  Callee& c = s.callee;
  const int base = stackTop;
  Slot* const frame = theStack + base;
  const int argc = c.argc;
  if (argc == 2) {
    frame[0].i = args[0];
    frame[1].i = args[1];
  } else {
    for (int a = 0; a < argc; ++a) frame[a].i = args[a];
  }
  ++G__calldepth;
  ++G__compiledcalldepth;
  short* const busy = &c.table->busy[c.index];
  ++*busy;
  const char typeletter2 = G__curtypeletter2;
  G__curtypeletter2 = 'p';
  Slot r;
  r.i = 0;
  G__loopexit how = G__loopexit::Done;
  NativeCode* native = code.native.get();
  if (native && native->enters(0, 0)) {
    // Native code from the start: the machine is needed only when it stops before a return.
    if (__builtin_expect(s.plainentry, 1)) {
      for (long k = s.zerofrom; k < s.zeroto; ++k) frame[k].i = 0;
    } else {
      zeroLocals(code, frame);
    }
    int unit = -1;
    const unsigned long stretch = ++nativeStretch;
    const int pc = native->run(frame, &unit, 0, code.anchors.data(), const_cast<Code*>(&code));
    const int returned = pc >= 0 ? native->returnAt(pc) : -1;
    if (__builtin_expect(returned >= 0, 1)) {
      if (returned) r = frame[code.nlocals + returned - 1];
      --G__calldepth;
      --G__compiledcalldepth;
      --*busy;
      if (!s.plainentry) closeBoxes(code, frame);
      // Native code alone ran from start to return (no routine it called handed anything
      // to the interpreter: that starts a new stretch): the next call needs no checks.
      if (nativeStretch == stretch) s.steady = true;
    } else {
      const Resume from{pc, pc >= 0 ? native->depth(pc) : 0, unit};
      how = run(code, base, nullptr, &r, &from);
    }
  } else {
    how = run(code, base, nullptr, &r);
  }
  G__curtypeletter2 = typeletter2;
  if (G__returnstate >= 0 && G__returnstate <= 2) G__returnstate = 0;
  *value = 0;
  if (how == G__loopexit::Done && code.rettype != 'y') *value = s.intresult ? r.i : G__int(toValue(code.rettype, r));
  return true;
}
