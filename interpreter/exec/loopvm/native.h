// Native code for the machine of compiled loops and functions (x86-64): each instruction the
// translation knows becomes a few processor instructions working on the same frame and
// stack slots, so the machine and the native code hand over to each other at any
// instruction boundary. An instruction it does not know (calls, texts handed to the
// interpreter, switches...) and an instruction whose check fails end the native run: the
// machine runs that instruction, reports what it reports, and enters the native code again.
// The calls the machine marks (a compiled function's, a library function's it makes itself)
// native code makes through the machine's routine, without leaving.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "exec/loopvm/native_calls.h"
#include "exec/loopvm/vmcode.h"
#include "frontend/srcfile.h"
#include "storage/blocks.h"

namespace vmcode {

// What a site whose range the registry handed out reads as its granule's word: the range
// holds while the sites are not emptied.
inline const uint32_t kHandedRange = 0;
// The last block range a pointer check of native code found allowed (a pointer move: the
// block its pointer lay in). Native code frees nothing: the sites are emptied when it is
// entered after the block registry's cache was. A check's site may also hold the range of a
// block of the small region that native code found from its granule's word, which the
// registry did not hand out: that range holds while the word of the block's first granule
// is the one it had then, which tells a block that died, was freed or resized, or whose slot
// another block took (a word the registry marked since only costs a search).
struct CheckSite {
  long base = 1;  // empty: no pointer lies in it
  long end = 0;
  long writable = 0;  // 1: the script may also write the range (the registry's cache held it)
  const uint32_t* word = &kHandedRange;  // the word of the block's first granule
  long expect = 0;                       // what that word was
  long limit = 0;  // a check's: the greatest pointer (or address) its access may start at
};

// What the routine making a call for native code says.
enum CallResult : int {
  kCallDeclined = 0,  // nothing was done: the machine runs the instruction
  kCallDone = 1,      // its value is in the first slot of its arguments
  kCallStopped = 2,   // the call ended the run (a report, an exit)
};
// How native code makes a call (0: the machine makes it).
constexpr char kCallRoutine = 1;
constexpr char kCallSqrt = 2;
constexpr char kCallCompiled = 3;
// A library call the machine makes by a routine of its own (LibCall::routine), which frees
// no block: the ranges of blocks native code holds stay true across it.
constexpr char kCallKeepsBlocks = 4;
// A library call of a character class (isalpha, toupper...) on the value on top: the
// library's function called by native code itself, kCallClass + its index in kClassNames.
constexpr char kCallClass = 5;
inline constexpr const char* kClassNames[] = {"isalnum", "isalpha", "isdigit", "islower", "isupper",
                                              "isspace", "ispunct", "tolower", "toupper"};
// The routine: the code that runs (the owner given to run), the pc of the call, and the
// stack's next free slot, its arguments just below. Before it returns a call done or
// stopped, it refreshes the native code that made the call (the callee may have freed
// blocks or emptied line marks while that code was waiting); a call declined leaves that
// code, which the machine refreshes when it enters it again.
using CallRoutine = int (*)(void* owner, long pc, Slot* top);
// The routine making a call of a compiled function: as CallRoutine, given the number of the
// callee (the instruction's operand a) in place of the pc.
using CompiledRoutine = int (*)(void* owner, long callee, Slot* top);
// The routine finishing a call native code made itself whose callee's native code stopped
// before its return: the owner and callee as for CompiledRoutine, the callee's frame, what
// its native code returned, the unit it kept and the gate it was called through. Says
// kCallDone or kCallStopped, as the routine does, having refreshed the caller's native code.
struct CallGate;
using FinishRoutine = int (*)(void* owner, long callee, Slot* frame, long pc, long unit, const CallGate* gate);

// A call of a compiled function that native code makes itself, without the routine, while
// the gate is open: the routine fills it at the first call of a stretch of native code
// (between two, only native code ran), where it may open it for the rest of the stretch.
// Every call still looks at what changes between calls: signals and interrupts, the depths,
// the frame's room and the callee's caches; any of them sends the call to the routine. The
// caller looks at the stretch; the callee's entry through the gate looks at the rest and
// makes its own frame, as its code knows it (see CompiledCalls::own).
struct CallGate {
  unsigned long stretch = 0;  // open while it is the stretch running
  Slot* framelimit = nullptr;  // the highest frame the callee fits the machine's stack from
  short* busy = nullptr;       // the callee's count of activations
  long zerofrom = 0, zeroto = 0;  // the one range of locals its call zeroes (none when equal)
  long valuesbelow = 0;        // the frame slot below its first value on the stack
  // The callee's native code: its entry through the gate, its anchors and owner.
  const void* entry = nullptr;
  const long* anchors = nullptr;
  void* owner = nullptr;
  long pointer = 0;  // a call through a pointer: the function it designated when opened
};

// How native code makes the calls of compiled functions: through the routine, or at a call
// with a gate, while it is open, itself; the counts a gate reads and keeps are the routine's.
struct CompiledCalls {
  CompiledRoutine routine = nullptr;
  FinishRoutine finish = nullptr;
  void (*openframe)(void* code, Slot* frame) = nullptr;  // makes the boxes of the frame
  void (*closeframe)(void* code, Slot* frame) = nullptr;
  void (*declarebox)(void* code, Slot* frame, long slot) = nullptr;  // BOX, as the machine runs it
  long (*declarevla)(void* code, Slot* frame, long slot) = nullptr;  // VBOX; 0 when it fails
  // Asked at a loop's head (as a call routine): done, native code goes on; declined, the
  // machine runs the instruction.
  CallRoutine loophead = nullptr;
  std::vector<CallGate*> gates;  // per pc: the call's gate, or none
  // Per pc of a call through a pointer: the gates of the other functions it keeps, each
  // open for the function its pointer designates, taken when the pointer is that function.
  std::vector<std::vector<CallGate*>> targets;
  // The pcs of calls of the function itself whose gates open only onto this same native
  // code: it takes its caches as the callee's return leaves them, fresh.
  std::set<int> selfsites;
  // Below 0, the gates are where they are. Else the code is a loop's, which a copy runs with
  // callee records of its own: native code reads the start of the running code's records
  // from this anchor, and finds a gate at its place in them (as in the records compiled).
  int gatesanchor = -1;
  const void* gatesfrom = nullptr;  // the start of the records compiled
  const unsigned long* stretch = nullptr;  // the stretch running
  // The lowest the host stack's pointer may be at a call's entry through a gate, leaving
  // the room an interpreted call needs below it (0: none known).
  const unsigned long* stackfloor = nullptr;
  int* compileddepth = nullptr;  // G__compiledcalldepth, at most
  int maxcompileddepth = 0;
  int* calldepth = nullptr;  // G__calldepth
  // A whole function's own frame, which its entry through a gate makes and its return
  // through one closes: its count of activations and the ranges of locals its call zeroes.
  // Boxes its declarations make start as zeroed slots (declared), and a return with one of
  // them holding a box has closeframe close the frame; when its call makes boxes itself,
  // openframe makes them after the zeroing and closeframe closes the frame (boxed: its code).
  struct Own {
    bool function = false;
    short* busy = nullptr;
    std::vector<std::pair<int, int>> zero;
    std::vector<int> declared;
    void* boxed = nullptr;
  } own;
  // Per pc of a library call made by a routine of the machine's own (kCallKeepsBlocks): the
  // call's record and that routine, which native code calls itself with the record and the
  // call's first argument (as int (*)(void* record, Slot* args)) unless library calls are
  // refused; else none. librariesof: the owner whose records they are when a copy with
  // records of its own may run the same native code (a loop's), which then makes its calls
  // through call; null when the records stay where they are (a whole function's).
  std::vector<std::pair<void*, const void*>> libraries;
  const void* librariesof = nullptr;
  // Per pc of a heap call the machine makes by its routine for them: the call (no record
  // where there is none), which native code makes itself unless a copy runs it.
  std::vector<HeapCall> heaps;
};

class NativeCode {
 public:
  NativeCode() = default;
  NativeCode(const NativeCode&) = delete;
  NativeCode& operator=(const NativeCode&) = delete;
  ~NativeCode();

  // Whether the machine may enter at pc with sp values on its stack (above the frame).
  bool enters(int pc, long depth) const {
    return entry_[static_cast<size_t>(pc)] >= 0 && depth_[static_cast<size_t>(pc)] == depth;
  }
  // Values on the stack before the instruction at pc.
  int depth(int pc) const { return depth_[static_cast<size_t>(pc)]; }
  // Runs from pc (which enters) with the frame at base; the stack starts stackoff slots
  // above it. anchors: the addresses the anchored operands are taken from; owner: what the
  // calls' routine is given. Returns the pc of the instruction the machine must run next,
  // or, when a call ended the run, -1 - the pc of that call.
  int run(Slot* base, int* unit, int pc, const long* anchors, void* owner) {
    refresh();
    return enter(base, unit, pc, anchors, owner);
  }
  // As run, when the caches were refreshed since anything but native code ran (a call
  // from this same native code, which its caller's refresh covers).
  int enter(Slot* base, int* unit, int pc, const long* anchors, void* owner) {
    using Entry = int (*)(Slot*, int*, const void*, const long*, void*);
    const Entry f = reinterpret_cast<Entry>(memory_);
    return f(base, unit, static_cast<const char*>(memory_) + entry_[static_cast<size_t>(pc)], anchors, owner);
  }
  // Whether a call from native code may enter this code through a gate (a whole function's).
  bool gated() const { return gateentry_ >= 0; }
  // Fills what a gate holds of the callee's native code, entered at pc 0 with owner and
  // anchors; from itself when the caller's native code is this one.
  void fillGate(CallGate* g, void* owner, const long* anchors, bool self) const {
    g->entry = static_cast<const char*>(memory_) + (self ? selfentry_ : gateentry_);
    g->anchors = anchors;
    g->owner = owner;
  }
  // For the pc a run returned: -1 unless its instruction is a function's return; else the
  // values on the stack then when it returns one (its value the top), 0 when it returns none.
  int returnAt(int pc) const { return returns_[static_cast<size_t>(pc)]; }
  // A loop's head found nothing that stops the loop there in this stretch of native code
  // but what comes while native code runs (signals, interrupts, the end of the run), which
  // its native code looks at on each pass.
  void quietIn(unsigned long stretch) { quietstretch_ = stretch; }
  // Empties the caches of checks and marks when what they hold may no longer hold.
  void refresh() {
    if (epoch_ != G__cachesepoch) empty();
  }

 private:
  friend std::unique_ptr<NativeCode> buildNative(const std::vector<Insn>&, const std::vector<int>&,
                                                 const std::vector<std::vector<std::pair<long, int>>>&,
                                                 const std::vector<std::pair<int, long>>&, const std::vector<char>&,
                                                 CallRoutine, int, int, const CompiledCalls*);
  void empty();
  void* memory_ = nullptr;
  size_t size_ = 0;
  int gateentry_ = -1;  // offset of the entry of calls through a gate, -1 when none
  int selfentry_ = -1;  // the entry of its calls of itself through a gate, past the look at its caches
  std::vector<int> entry_;  // per pc: offset of its native code, -1 when the machine runs it
  std::vector<int> depth_;  // per pc: values on the stack before it, -1 when unknown
  std::vector<int> returns_;  // per pc: see returnAt
  // Per line mark: 1 once its lines are all marked and none stops the run, until a file's
  // line flags are emptied, a stop is placed or the debugger paused.
  std::vector<unsigned char> marked_;
  std::vector<CheckSite> sites_;  // per pointer check or move
  unsigned long marksfrom_ = 0;   // G__lineflagsemptied when the marks were last emptied
  unsigned long sitesfrom_ = 0;   // G__blockcacheemptied when the sites were last emptied
  unsigned long stopsfrom_ = 0;   // G__breakpointsplaced + G__pausesmade then
  unsigned long epoch_ = 0;       // G__cachesepoch when marks and sites were last looked at
  unsigned long quietstretch_ = 0;  // see quietIn
};

// Translates instructions. effects: per pc, the stack effect of a call (CALL, LIBCALL; 0
// elsewhere). switches: per switch table, its cases (value, target) in ascending order of
// value, then (0, the target when no case is equal). anchored: per pc, the anchor
// whose address plus the offset given is the operand a (-1: a is taken as it is), so that
// code moved to other variables runs the same native code. calls: per pc, how native code
// makes the call there (kCallRoutine: through call; kCallSqrt: a library call of sqrt on
// the double on top, computed in place when the library would neither refuse it nor set
// errno, else through call; kCallKeepsBlocks: through call, which frees no block;
// kCallCompiled: a call of a compiled function, through
// compiled's routine or the call's gate; at a loop's head, kCallRoutine: asking compiled's
// loophead). stackoff: the frame's slots below the stack.
// Null when the processor or the system does not allow native code.
std::unique_ptr<NativeCode> buildNative(const std::vector<Insn>& insns, const std::vector<int>& effects,
                                        const std::vector<std::vector<std::pair<long, int>>>& switches,
                                        const std::vector<std::pair<int, long>>& anchored,
                                        const std::vector<char>& calls, CallRoutine call, int stackoff,
                                        int fileindex, const CompiledCalls* compiled = nullptr);

}  // namespace vmcode
