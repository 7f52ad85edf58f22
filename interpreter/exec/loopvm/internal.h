// Shared declarations of the loop compiler and its machine (the files of this folder):
// the records of compiled code (units, bindings, relocations, callees, library calls, the
// code itself), the static types compiled code handles, and the routines one file offers
// the others. Nothing outside this folder includes it: the interpreter sees exec/loopvm.h.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exec/clibrary.h"
#include "exec/functable.h"
#include "exec/loopvm.h"
#include "exec/loopvm/native.h"
#include "exec/loopvm/vmcode.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "frontend/value.h"
#include "storage/blocks.h"
#include "storage/tables.h"

namespace loopvm {

using namespace vmcode;

// ---- The records of compiled code ---------------------------------------------------------

// A statement or condition: its text as the interpreter would evaluate it, its line, and
// where execution continues after it (a condition pushes its truth value first).
struct Unit {
  std::string text;
  int line = 0;
  bool condition = false;
  int startpc = 0;  // a whole function's units: where their code starts
  int endpc = 0;
  // A whole function's statement or condition whose checks can fail: it is evaluated from
  // its text then, with the locals it sees (by frame slot) made variables of the interpreter.
  bool bailable = false;
  bool returned = false;  // the value of a return statement
  // A whole expression statement of a function: its code, from startpc to endpc, is all
  // the statement does, so that a pause before it may skip it.
  bool statement = false;
  // The initialisation of a local structure: the text is its initialiser, which builds the
  // structure of class construct, as a declaration does, in the frame slot constructslot
  // (in a loop: in the loop's own variable of that index).
  int construct = -1, constructslot = -1;
  // A loop's unit left to the interpreter names a variable declared in the loop outside
  // the blocks where it is declared.
  bool outsidehoisted = false;
  // A loop's unit that the interpreter may evaluate from its text: left to it, or
  // compiled with a check that hands it back when it fails; with the names that blocks
  // of the loop declared around it (the loop's own, not those of the function).
  bool handsback = false;
  // A text left to the interpreter: what in it stopped the compiler, and why.
  std::string why;
  std::vector<std::string> openhoisted;
  std::vector<std::pair<std::string, int>> visible;
};

// A variable the code refers to by address, checked again when cached code is reused:
// where its name led, and what the code took from it (its type and bounds; a constant
// read once: its value). The code holds for another variable of the same type, once the
// places of the address are moved to it.
struct Binding {
  Binding(std::string n, G__vartable* t, int s, long a, int l)
      : name(std::move(n)), table(t), slot(s), address(a), letter(l) {}
  std::string name;
  G__vartable* table;
  int slot;
  long address;
  int letter;
  int tagnum = -1, reftype = 0, typenum = -1, constflags = 0;
  std::vector<int> dims;
  long size = 0;          // bytes the code may reach from the address
  bool valueread = false; // an int constant read when compiling: it must stay the same
  int value = 0;
};

// A place of the code that holds an address of a variable it was compiled against: the
// operand a of an instruction, or a library call's argument (its variable's reference, or
// its constant value). anchor: a binding, or one of the loop's own scalars after them.
struct Reloc {
  int at = 0;
  int arg = -1;  // -1: the instruction at; else that argument of library call at
  bool ref = false;
  int anchor = 0;
  long delta = 0;  // the address is the anchor's plus this
};

struct Code;
struct FuncScope;

// The cases of a switch: values in ascending order with where each starts, and where the
// code goes when none is equal.
struct SwitchTable {
  std::vector<std::pair<long, int>> cases;
  int defaultpc = 0;
  int find(long v) const {
    auto it = std::lower_bound(cases.begin(), cases.end(), std::make_pair(v, INT_MIN));
    return it != cases.end() && it->first == v ? it->second : defaultpc;
  }
};

// A function called from compiled code: its table slot, and its code once it was asked
// for (null when it cannot be compiled; the call then runs interpreted).
// pointer: a call through a pointer to a function, which is on the stack below the
// arguments; the slot is the function it designated last (address), of the signature
// given by params and result (storage letters).
struct Callee {
  G__functable* table = nullptr;
  int index = 0;
  int argc = 0;
  bool pointer = false;
  std::string name;  // through a pointer: the variable called by its name, if it is
  long address = 0;
  std::vector<int> params;
  std::vector<int> ptypes;  // through a pointer: the static types of its parameters and result
  // The static types of the arguments past the parameters of a function ending in "...".
  std::vector<int> extras;
  int result = 0;
  int resultptype = 0;
  Code* code = nullptr;
  bool resolved = false;
  // The function did not compile when the call was: the interpreter runs it, and reports
  // what fails in it itself.
  bool interpreted = false;
  // The stretch of native code in which native code may call code without looking again,
  // and what that look found for the calls of the stretch (the gate's frame limit,
  // activation count, range of locals to zero, native code...): plainentry, when its call
  // makes no box and zeroes one range of locals (else the routine has the frame made by
  // zeroLocals); the gate is then open for the stretch when the callee's native code has
  // an entry through one.
  unsigned long plainstretch = 0;
  bool plainentry = false;
  NativeCode* native = nullptr;
  CallGate gate;
  // A call of the function whose code makes it: its native code takes the caches as its
  // callee leaves them, so that the gate opens only onto that same native code.
  bool selfsite = false;
  const G__funcentry* entry = nullptr;  // what its definition was when resolved
  long filepos = 0;
  void* impl = nullptr;
  // A call through a pointer: the functions it designated, each with what was found of it
  // when its gate was last opened, so that a pointer going back to one of them takes it up
  // again without looking it up (see pointedFunction), and native code calls it through its
  // own gate while that is open. None: address 0.
  struct Target {
    long address = 0;
    G__functable* table = nullptr;
    int index = 0;
    Code* code = nullptr;
    const G__funcentry* entry = nullptr;
    long filepos = 0;
    void* impl = nullptr;
    unsigned long plainstretch = 0;
    bool plainentry = false;
    NativeCode* native = nullptr;
    CallGate gate;
    unsigned long forgotten = 0;  // functionsForgotten when it was kept
  };
  static constexpr size_t kTargets = 4;
  std::array<Target, kTargets> targets{};
  size_t nexttarget = 0;  // the one replaced next when all are taken
  // A call through a pointer of a signature taking and giving doubles: the mathematical
  // library function it designated last (sin, sqrt, pow), which the machine calls itself
  // (see pointedMath). None: address 0.
  long mathaddress = 0;
  G__mathroutine math{};
};

// A call of a library function from a loop: the arguments that are constants (a string
// literal, an array) are kept as the interpreter evaluates them; the others are computed.
struct LibArg {
  bool constant = false;
  G__value value{};  // a constant's value
  int letter = 0;    // a computed argument's letter
  int reftype = 0;   // a computed pointer to pointers: its level as the tables keep it (2, 3)
  long ref = 0;      // a plain variable: its address, as the interpreter gives it
};
// A formatted call the machine makes itself (sprintf, printf, fprintf, sscanf, puts,
// fputs): its format read once (see libcalls.cpp).
struct FormatPlan;
struct LibCall {
  std::string name;
  int hash = 0;
  std::vector<LibArg> args;
  int computed = 0;
  // Its value is used: only the functions whose checks the machine makes first (texts
  // readable up to their end), so that a failing check hands the unit to the interpreter
  // before anything was said. A call whose value is dropped reports as interpreted.
  bool valueused = false;
  // An allocation (malloc, calloc): its value is used but it acts as a call whose value is
  // dropped: nothing is checked first, and a unit holding it holds no check.
  bool allocates = false;
  // Its value is used and it changes what a later call finds (strtok's place in its text):
  // checked first, then it acts as a call whose value is dropped.
  bool keepsstate = false;
  // Its value is used, yet it acts as a call whose value is dropped (sprintf, fgets,
  // strtol): its checks are its own call's, which reports a failure; code holding one runs
  // compiled only while errors end the run, so that nothing goes on with the value of a
  // call that failed.
  bool checksitself = false;
  // Its texts are checked after the unit acted: a failing check is left to the library
  // call made as interpreted, which reports it (and ends the run).
  bool reports = false;
  int result = 0;
  std::vector<int> texts;  // arguments that must be readable texts
  int nulltext = -1;       // the one of them that may also be null
  // A function that cannot fail once its texts were checked, called by the machine itself
  // (the library's own function, from the arguments' values in order) unless library calls
  // are refused; its result as the machine holds it, of the result letter.
  Slot (*direct)(const Slot* args) = nullptr;
  // How the machine makes a direct or mathematical call, a strcpy or a strcat, chosen once
  // its arguments are known (shapeCall): the routine for its shape, which returns kCallDone
  // with the value in args[0], or kCallDeclined with nothing changed when a text is not
  // readable (or the destination has no room for the copy). When constants come among its
  // arguments, the values are gathered first, each computed one (computedat) and each
  // constant (constantat) put at its position; else the computed ones serve as they lie.
  int (*routine)(LibCall& lc, Slot* args) = nullptr;
  signed char computedat[3] = {0, 0, 0};
  signed char constantat[3] = {0, 0, 0};
  unsigned char nconstants = 0;
  // 'm' malloc, 'c' calloc, 'f' free: made by the machine itself when they can neither fail
  // nor report (see heapCall).
  char heap = 0;
  // A function of doubles the library table calls without a check (sqrt, pow), called by
  // the machine itself the same way, its arguments converted to double as the table does.
  G__mathroutine math;
  // A formatted call with a literal format that the machine makes itself (see shapeFormat).
  std::shared_ptr<FormatPlan> format;
  bool mathematical() const { return math.one || math.two; }
  // Whether the call acts (what follows it in its unit cannot hand the unit back), and
  // whether the machine checks its arguments first (a failure hands the unit back).
  bool acts() const { return !valueused || allocates || keepsstate || checksitself; }
  bool checksFirst() const { return valueused && !allocates && !checksitself; }
  // Whether it is given values alone (no address, no structure): it then cannot read a
  // variable of the script.
  bool valuesOnly() const {
    for (const LibArg& a : args) {
      const int letter = a.constant ? a.value.type : a.letter;
      if (!std::islower(letter) || letter == 'u') return false;
    }
    return true;
  }
  std::shared_ptr<G__param> param;
  G__librarycallsite site;  // what the name designates, looked up on the first call
  // The reading position saved around the call, kept here so that its file name's storage
  // serves again; busy while the call runs (a call reached again inside it saves its own).
  G__filecursor cursor;
  bool cursorbusy = false;
  // A loop's call made for its native code: the unit it belongs to (-2 not looked for yet,
  // -1 none found: the machine makes the call).
  int unit = -2;
  // Made for native code, the call ended the run: the machine, running the instruction
  // next, leaves the run as after a call of its own.
  bool stopped = false;
  // Per text a direct call checks: the ranges of live blocks its texts lay in, each with a
  // zero found in it at or after the last text met there. A range is kept in the place of
  // the addresses its texts started at (by their bits above the granule), so that the texts
  // a loop takes in turn from a table of constants, each in a block of its own, find theirs
  // at once. The destination of strcpy or strcat keeps the writable ranges it met in the
  // first site (their zero unused).
  // A range holds while its block lives as it was found: one of the small region while the
  // word of its first granule is unchanged (so that the death of another block leaves it
  // be), any other while the registry's cache has been emptied `emptied` times.
  struct TextSite {
    struct Range {
      long from = 1, end = 1, zero = 0;  // empty: holds no address
      const uint32_t* word = nullptr;
      uint32_t found = 0;  // the word's bits but the registry's own when the range was found
      unsigned long emptied = 0;
      static constexpr uint32_t kKept = ~(G__granule::kHandedMask << G__granule::kHandedShift);
      bool live() const { return word ? (*word & kKept) == found : emptied == G__blockcacheemptied; }
    };
    static constexpr int kRanges = 16;
    // The granule's number, with higher bits folded in: the texts of a table of words of
    // like sizes, which lie a whole number of granules apart, fall in different places.
    static int place(long address) { return static_cast<int>((address >> 4) ^ (address >> 8)) & (kRanges - 1); }
    Range byaddress[kRanges];
    int lastplace = 0;  // the place the last text not found at once took
  } textsites[2];
};
// Chooses how the machine makes a library call itself (LibCall::routine), once its
// arguments are known: none when it is not strcpy or strcat of two texts nor a formatted
// call of a literal format the machine takes, and has no direct or mathematical function,
// or takes more arguments or texts than the machine passes (it is then made as any
// library call).
void shapeCall(LibCall* lc);
// malloc, calloc and free made without the library call's records when they can neither
// fail nor report: the call's value, or kHeapDeclined (no address of a block) to hand the
// call to the library.
constexpr long kHeapDeclined = LONG_MIN;
long heapCall(const LibCall& lc, const Slot* args);

// A variable declared inside a compiled loop: its storage belongs to the code, and while
// the code runs the interpreter sees it as a local of the running function. One without a
// name is a structure a call returned, kept there until the call it is passed to is made.
struct Hoisted {
  std::string name;
  int letter = 0;
  long address = 0;
  int ptype = 0;    // a pointer: its static type
  int tagnum = -1;  // a structure: its class
  std::vector<int> dims;  // an array: its bounds
  // It shadows a variable the loop sees outside it: no text of the loop names it outside
  // the blocks that declare it, where the interpreter would take the loop's own.
  bool shadows = false;
  bool readonly = false;  // declared const: written only by its declaration
  // Its address is taken: its storage lives from its declaration to the end of its block
  // (LIFE), as a block-scope local's does. An array's is by its name alone, and may be by
  // any text left to the interpreter that names it.
  bool addressed = false;
  int elemSize() const {
    return ptype ? static_cast<int>(sizeof(long)) : tagnum >= 0 ? G__classes.size[tagnum] : G__sizeofletter(letter);
  }
  long size() const {
    long bytes = elemSize();
    for (const int d : dims) bytes *= d;
    return bytes;
  }
};

// An array access of the code whose index check can report a failure itself: its text as
// the interpreter names it, and the binding of its array (-1: an array member of a class,
// its table and slot given). reports: its check does.
struct IndexReport {
  std::string access;
  int binding = 0;
  bool reports = false;
  G__vartable* table = nullptr;
  int slot = 0;
};

struct Code {
  Code() = default;
  // A copy shares the native code; its scalars and argument records are made its own by
  // copyCode.
  Code(const Code&) = default;
  Code& operator=(const Code&) = delete;
  ~Code() {
    for (const Hoisted& h : hoisted)
      if (h.address) {
        G__setblocklive(h.address, true);  // dead when its block was left
        G__freeblock(h.address);
      }
  }
  std::vector<Insn> insns;
  std::vector<LibCall> libcalls;
  std::vector<Hoisted> hoisted;
  std::vector<std::map<std::string, int>> hoistscopes;  // while compiling: names by block
  // While compiling a loop: the names of its own variables whose address is taken, found by
  // a compilation before (the loop is compiled again once more are found), whose
  // declarations make their storage live again after their block ended it.
  std::set<std::string> addressednames;
  std::vector<Unit> units;
  // A whole function's unit per pc (see unitAt), made at the first look.
  mutable std::vector<int> unitbypc;
  std::vector<SwitchTable> switches;
  std::vector<Binding> bindings;
  std::vector<IndexReport> indexreports;
  int firstline = 0, lastline = 0;
  short fileindex = -1;
  // A whole function: its slot, its frame (parameters first, then the locals) and the
  // deepest its statements push.
  bool function = false;
  G__functable* table = nullptr;
  int index = 0;
  int nargs = 0, nlocals = 0, framesize = 0;
  // A function ending in "...": the arguments past its parameters lie in the frame slots
  // from nargs up to vaslot, which holds the address of their static types (a
  // std::vector<int>) as its caller gives them; its locals follow.
  bool variadic = false;
  int vaslot = 0;
  // The types its va_arg reads ask for, one bit each (see vaKind): a call passing an
  // argument of another runs interpreted, which hands va_arg's caller the argument of the
  // type it was passed. 0: it reads none (the formatting functions read any).
  unsigned vaasks = 0;
  int rettype = 0;
  std::vector<int> letters;  // storage letter of each frame slot
  std::vector<int> ptypes;   // a pointer slot: its static type
  int retptype = 0;          // a function returning a pointer: its static type
  std::map<int, std::vector<int>> arrays;  // a local array's first slot: its bounds
  std::map<int, int> structs;              // a local structure's first slot: its class
  std::map<int, int> vlas;                 // a variable-length array's slot: its dimensions
  // Its arrays too large for the frame, their bytes; offframed: it holds such arrays or
  // variable-length ones (see offFrameLive).
  long offframe = 0;
  bool offframed = false;
  // The locals whose address is taken (or an array passed as a pointer): each lives in a
  // block of the registry of its own size, made when a call starts (a parameter's value
  // copied into it) and freed when the call ends, so that every pointer to it is checked
  // against it and one kept after the call is refused. Its frame slot holds the address.
  struct Box {
    int slot;
    long bytes;
    int letter;  // a parameter: the letter its value is copied in at; else 0
    bool scoped;  // a local of a block inside the body: dead between the runs of its block
    // A local of the body made by its declaration (BOX), not by the call: a call that
    // returns before it makes none (its slot holds 0 until then).
    bool declared;
    // A variable-length array (VBOX): its dimensions, whose bounds are in the frame slots
    // after its own and their strides after them; bytes holds the size of an element.
    int vladims = 0;
    std::string name;
    bool offframe = false;  // an array too large for the frame (see offFrameLive)
  };
  std::vector<Box> boxes;
  std::vector<unsigned char> boxed;  // per frame slot: 1 when it holds a box's address
  bool boxedSlot(int slot) const { return slot >= 0 && static_cast<size_t>(slot) < boxed.size() && boxed[static_cast<size_t>(slot)]; }
  // The ranges [first, second) of locals a call zeroes: all but the arrays, which their
  // declarations zero (no jump passes a declaration).
  std::vector<std::pair<int, int>> entryzero;
  // A check in it can fail (its statement then goes to the interpreter, which may end the
  // run): compiled code does not call it, the interpreter does.
  bool mayfail = false;
  // Some of its checks report for themselves: only run compiled while errors end the run.
  bool reportsitself = false;
  std::vector<Callee> callees;
  // The calls of vprintf, vfprintf, vsprintf and vsnprintf of a function ending in "...":
  // the static types of the arguments before the va_list ('E' a stream) and its slot.
  struct VaFormat {
    std::string name;
    std::vector<int> types;
    int list = 0;
  };
  std::vector<VaFormat> vaformats;
  std::vector<G__framevar> frame;  // a whole function: its slots' names and letters
  // A whole function's static locals: their names among the globals, where the interpreter
  // keeps them. A block knows static k by the slot -2 - k.
  std::vector<std::string> statics;
  int running = 0;  // a loop: the runs of this compilation now open
  FuncScope* scope = nullptr;  // while compiling
  std::shared_ptr<NativeCode> native;  // its instructions as processor code, when made
  // The places of addresses of variables: while compiling, an anchor below 0 is the
  // loop's own scalar -2 - anchor. relocatable: every such place is known, so the code
  // serves other variables of the same types (anchors: their addresses now; native code
  // reads them there).
  std::vector<Reloc> relocs;
  bool relocatable = false;
  std::vector<long> anchors;
  // A loop's: the anchor that holds the start of its callee records, for its native code's
  // calls through their gates (-1: none).
  int calleesanchor = -1;
};

// The names of a function being compiled, by block, with their frame slots.
struct FuncScope {
  std::vector<std::map<std::string, int>> blocks;
  int vaslot = -1;           // a function ending in "...": see Code::vaslot
  std::set<int> valists;     // its va_list locals: the slot of the next argument to read
  std::vector<int> letters;  // storage letter of each slot
  std::vector<int> ptypes;   // a pointer slot: its static type; else 0
  std::map<int, std::vector<int>> arrays;  // an array's first slot: its bounds
  std::map<int, int> structs;              // a structure's first slot: its class
  // A variable-length array's slot: its bounds, 0 for each one known only when it runs
  // (see Code::Box).
  std::map<int, std::vector<int>> vlas;
  std::map<int, long> big;  // an array kept in a box as too large for the frame: its bytes
  std::map<int, int> signatures;           // a pointer to a function: its signature's typedef
  std::vector<std::string> names;  // name of each slot (empty: the rest of an array)
  // Locals kept in boxes (see Code::Box), and those found to need one while compiling:
  // the function is compiled again with them boxed.
  std::set<int> boxed, wanted;
  // Structures whose array member was indexed as an element of the frame: boxed, as they
  // were before, should the function not compile so.
  std::set<int> framed;
  std::set<int> readonly;  // locals declared const: written only by their declaration
  std::set<int> scoped;    // boxed locals of blocks inside the body (see Code::Box)
  std::set<int> declared;  // boxed locals of the body whose declaration makes their box (BOX)
  // Unnamed slots holding a structure a call returned until the call it is passed to is
  // made: their first slot and class.
  std::vector<std::pair<int, int>> temporaries;
  bool want(int slot) {
    if (slot >= 0 && !boxed.count(slot)) wanted.insert(slot);
    return false;
  }
  int find(const std::string& name) const {
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) {
      auto it = b->find(name);
      if (it != b->end()) return it->second;
    }
    return -1;
  }
  int add(const std::string& name, int letter, int ptype = 0) {
    const int slot = static_cast<int>(letters.size());
    letters.push_back(letter);
    ptypes.push_back(ptype);
    names.push_back(name);
    blocks.back()[name] = slot;
    return slot;
  }
  // A name that takes count slots (an array, a structure): the first is its slot.
  int addSlots(const std::string& name, int letter, long count) {
    const int slot = add(name, letter);
    for (long k = 1; k < count; ++k) {
      letters.push_back(0);
      ptypes.push_back(0);
      names.emplace_back();
    }
    return slot;
  }
};

// The instructions whose check can fail (and then hand the statement to the interpreter).
inline bool checking(int op) {
  switch (op) {
    case IDX: case IDXADD: case DIVS: case MODS: case DIVU: case MODU: case DDIV: case LIBCALL:
    case PADDR: case PCHK: case PIDX: case PIDXLD_I: case IDXV: case IDXADDV:
      return true;
    default:
      return false;
  }
}

// The same for an instruction of code (a call through a pointer checks nothing: what it
// designates is called, or reported as the interpreter reports it).
inline bool checking(const Code&, const Insn& in) { return checking(in.op); }

// The instructions that store into a variable or through a pointer.
inline bool storeOp(int op) {
  return (op >= ST_C && op <= STX_D) || (op >= STF_C && op <= STF_D) || (op >= STFX_C && op <= STFX_D) ||
         op == INC_I || op == INCF_I || (op >= STA_C && op <= STA_D) || op == MOVE || (op >= ST_F && op <= STA_F) ||
         op == STBF;
}

// The divisions whose zero divisor is checked.
inline bool division(int op) { return op == DIVS || op == MODS || op == DIVU || op == MODU || op == DDIV; }

// Whether an error ends the run (the security mask aborts on it), as it does by default.
inline bool errorsEndRun() { return (G__securitymask & 0x7fffffff & ~0x30000000) != 0; }

// Whether a check reports a failure itself (and ends the run) instead of handing its unit
// back to the interpreter.
inline bool reportsItself(const Code& code, const Insn& in) {
  if (in.op == PADDR || in.op == PCHK || in.op == PIDX || in.op == PIDXLD_I || division(in.op))
    return (in.b & kReportsItself) != 0;
  if (in.op == IDX || in.op == IDXADD)
    return idxReport(in.a) >= 0 && code.indexreports[static_cast<size_t>(idxReport(in.a))].reports;
  if (in.op == LIBCALL) {
    const LibCall& lc = code.libcalls[static_cast<size_t>(in.a)];
    return lc.reports || lc.checksitself;
  }
  return in.op == VAARG || in.op == VAFMT || in.op == VBOX ||
         (in.op == CALL && code.callees[static_cast<size_t>(in.a)].interpreted);
}

inline bool scalarLetter(int letter) {
  switch (letter) {
    case 'c': case 'b': case 'g': case 's': case 'r': case 'i': case 'h': case 'l': case 'k': case 'd': case 'f':
      return true;
    default:
      return false;
  }
}

// Whether a function of the global table can be compiled whole: scalar parameters by
// value and a scalar or void result, defined in a source file held in memory.
bool functionCompilable(G__functable* t, int i);
// The unique global function of that name taking argc arguments; false when there is
// none or more than one, or another kind of function could take the call.
bool findGlobalFunction(const std::string& name, int argc, G__functable** table, int* index);
// The static type of a function's pointer parameter; 0 for a scalar.
int paramPointerType(G__functable* t, int i, int p);
// The static type of a function's pointer result (a pointer to const known as such); 0
// for a scalar.
int resultPointerType(G__functable* t, int i);
// Whether a parameter is a structure passed by value, its slot holding the address copied from.
bool structureParam(G__functable* t, int i, int p);
// Whether a function returns a structure by value: compiled, it copies the structure into
// the buffer below and returns its address, which the caller copies from at once.
bool structureResult(G__functable* t, int i);
// Whether a function returns a pointer to a function compiled code calls through.
bool functionPointerResult(G__functable* t, int i);
extern unsigned char returnedStructure[512];
// Whether compiled code may call the function (it compiles whole).
bool functionCallable(G__functable* t, int i);


// ---- Static types (types.cpp) --------------------------------------------------------------


// Static type of a value on the machine stack: 'i' int, 'h' unsigned int, 'l' long,
// 'k' unsigned long (all held in a long, wrapped to their width), 'd' double.
inline int rankOf(int t) {
  switch (t) {
    case 'k': return 4;
    case 'l': return 3;
    case 'h': return 2;
    default: return 1;
  }
}

// Static type of a pointer on the machine stack: what it points at (a storage letter, 'u'
// a structure of a class, 'y' nothing known, 'e' a stream), the class, and its number of
// stars.
constexpr int kPointerType = 1 << 24;
constexpr int kConstTarget = 1 << 23;  // what it points at is const
inline int pointerType(int target, int tagnum, int level) { return kPointerType | ((tagnum + 1) << 10) | (level << 8) | target; }
inline bool isPointer(int t) { return (t & kPointerType) != 0; }
inline int pointerTarget(int t) { return t & 0xff; }
inline int pointerLevel(int t) { return (t >> 8) & 3; }
inline int pointerTag(int t) { return ((t >> 10) & 0x1fff) - 1; }

// A structure whose members compiled code may reach.
bool plainStructure(int tag);
// An enumeration: its values are ints.
bool enumeration(int tag);
// A structure copied as its bytes: neither it nor a structure in it has a base or a member
// function (an assignment, a constructor or a destructor to run).
bool copiedBytewise(int tag);
// The typedef a word names when it stands for a type compiled code takes whole: a scalar,
// an enumeration or a plain structure; -1 for any other word.
int compiledTypedef(const std::string& word);
// The static type of a pointer variable of that letter, class and pointer level (reftype as
// the tables keep it: 0 one star, 2 and 3 more); 0 when compiled code does not take it.
int pointerTypeOf(int letter, int tagnum, int reftype, int typenum);
// A pointer to rows of scalars (an array parameter "double m[][4]", "int (*m)[4]"): its
// target is kRowTarget, its class field the row's typedef. Indexed to an element, moved by
// whole rows, or taken with * (the row, as the address of its first element); 0 for any
// other type.
constexpr int kRowTarget = '[';
int rowPointerTypeOf(int letter, int reftype, int typenum);
// The typedef a word names when it stands for a pointer to a scalar or to a plain structure
// (link in "typedef struct node *link"); -1 for any other word.
int pointerTypedef(const std::string& word);
// The signature's typedef of a typedef of a pointer to a function that compiled code calls
// through (op_t in "typedef int (*op_t)(int, int)"); -1 for any other word.
int functionPointerTypedef(const std::string& word);
inline bool isRowPointer(int t) { return isPointer(t) && pointerLevel(t) == 1 && pointerTarget(t) == kRowTarget; }
std::vector<int> rowBounds(int t);
// Bytes of what a pointer points at (a whole row for a pointer to rows); 0 when unknown
// (void) or a stream.
long pointeeSize(int t);
// Whether a value of static type `from` may be stored into a pointer of type `to` as the
// interpreter stores it: the same type, or one of them a void pointer.
bool pointerAssignable(int from, int to);
// The storage letter of scalar type words; 0 for any other type.
int scalarTypeLetter(const std::vector<std::string>& words);
// A character constant at s (its opening quote) of one character or of a simple or octal
// escape: its value, as a char is read, and its length; false for any other.
bool characterConstant(const char* s, long* value, size_t* length);

// A variable (or an element, a member, a place through a pointer) as the expression
// compiler reaches it.

struct Var {
  long address = 0;
  int letter = 0;                 // storage letter
  std::vector<int> dims;          // array bounds, empty for a scalar
  int elemsize = 0;
  int slot = -1;                  // a local of a compiled function: its frame slot
  int tagnum = -1;                // a structure: its class
  int ptype = 0;                  // a pointer: its static type
  bool indirect = false;          // its address is on the machine's stack, checked
  bool rvalue = false;            // its value is on the stack already (an array named alone)
  bool readonly = false;          // reached through a pointer to const
  bool returned = false;          // a structure a call returned, or a member of one
  int checkpc = -1;               // the check of its address, made a write check for a store
  int anchor = -1;                // an address from a binding (its index), or -2 - a loop's own scalar
  bool boxed = false;             // a local kept in a box: its slot holds its address
  int vla = -1;                   // a variable-length array: the frame slot of its first bound
  int boxslot = -1;               // that slot
  // An array member of a class (its address the value): its table, slot and bound, which
  // its index is checked against.
  G__vartable* membertable = nullptr;
  int memberslot = -1, bound = 0;
  // A bit field (bitwidth > 0): the address of its storage unit (elemsize bytes) is on the
  // stack; the field is bitwidth bits from bit bitoffset, read with its sign when bitsigned.
  int bitwidth = 0, bitoffset = 0;
  bool bitsigned = false;
};

// ---- What one file offers the others ------------------------------------------------------

// The statement compiler (stmt_compiler.cpp).
bool isIdent(int c);
// The word starting with c (read already), read from the input.
std::string readWordFrom(int c);
// Whether the text names the word (outside its literals).
bool namesWord(const std::string& text, const std::string& word);
// The optimiser (optimizer.cpp).
void optimize(Code* code);
void markPolls(Code* code);
// Zeroes, as many bytes as a frame holds, read by MOVE to clear a box.
extern unsigned char zeroBytes[];
constexpr long kZeroBytes = 1L << 18;
// The bytes of a local array kept off the frame at most (an array too large for the frame):
// a box that memory cannot be found for takes the spare one, of this size.
constexpr long kBigArrayBytes = 1L << 20;
// Whether the instruction at is a division whose divisor is a constant other than zero.
bool constantDivisor(const std::vector<Insn>& insns, size_t at);

// The cache of loops (cache.cpp).
bool namesHoisted(const Code& code, const std::string& text, const std::vector<std::map<std::string, int>>* open,
                  bool shadowing = false);
bool stillBound(const Code& code);
void numberAnchors(Code* code);
void finishRelocs(Code* code);
void translate(Code* code);

// Whole functions (functions.cpp).
// What stopped the compilation of a function or a loop, which -v quotes: a text and its
// line (an empty text: the source line is quoted).
struct Refusal {
  int line = 0;
  std::string text;
  std::string why;  // the construct in it that stopped the compiler, and why (may be empty)
};
// Prints where and why a compilation stopped, under the line that names what was refused.
void printRefusal(const Refusal& r, int filenum);
// Whether the text of a C function takes the address of no variable of that name (no '&'
// before it, its macros expanded): a local of that name is then reached by nothing but
// the function's own code.
bool addressUntaken(G__functable* t, int i, const std::string& name);
std::unique_ptr<Code> compileFunction(G__functable* t, int i);
Code* functionCode(G__functable* t, int i);
bool pointedFunction(Callee* c, long address);
// Whether the pointer designates a mathematical library function of the call's signature
// (doubles in and out) that the library table calls without a check: the machine then
// calls it itself, as the table would, unless library calls are refused. The last one found
// is kept in the callee, so that a pointer kept over many calls costs a comparison.
bool pointedMath(Callee* c, long address);
// Makes that call from its arguments: its value, as a double.
inline double callMath(const Callee& c, const Slot* argv) {
  return c.math.one ? c.math.one(argv[0].d) : c.math.two(argv[0].d, argv[1].d);
}
// Counts the times compiled functions were dropped (their code retired), after which no
// callee record's kept target holds.
extern unsigned long functionsForgotten;
void forgetFunctions();
std::vector<const Code*> compiledFunctions();
// Code dropped while a run may still use it: freed when no run is left.
std::vector<std::unique_ptr<Code>>& retired();
// Entries into compiled code now open; the retired code goes when the outermost closes.
extern int runningDepth;
struct RunHold {
  RunHold() { ++runningDepth; }
  ~RunHold() {
    if (--runningDepth == 0) retired().clear();
  }
  RunHold(const RunHold&) = delete;
  RunHold& operator=(const RunHold&) = delete;
};

// The callee's code, looked up again when the function was defined anew since.
inline const Code* calleeCode(Callee* c) {
  const G__funcentry* e = c->table->entryref[c->index];
  if (__builtin_expect(!c->resolved || e != c->entry || !e || e->filepos != c->filepos || e->impl != c->impl, 0)) {
    c->code = functionCode(c->table, c->index);
    c->resolved = true;
    c->entry = c->table->entryref[c->index];
    c->filepos = c->entry ? c->entry->filepos : 0;
    c->impl = c->entry ? c->entry->impl : nullptr;
  }
  return c->code;
}

// The machine (machine.cpp).
bool debuggerActive();
bool breakpointIn(const Code& code);
int unitAt(const Code& code, int pc);
int nativeCall(void* owner, long pc, Slot* top);
int nativeHeap(void* record, Slot* args, NativeCode* native);
int compiledCall(void* owner, long callee, Slot* top);
// The machine's stack, shared by nested runs: a run starts above the values of the runs
// below it (a statement evaluated from its text can run compiled code again).
constexpr int kStackSlots = 1 << 18;
extern int stackTop;
struct Resume;
G__loopexit run(const Code& entry, int entrybase, std::string* returntext, Slot* result, const Resume* from = nullptr);

// The listing (listing.cpp) and the loops it lists (cache.cpp).
std::vector<const Code*> compiledLoops();

// The bit of a type va_arg asks for or an argument past the parameters has: the promoted
// scalars and pointers.
inline unsigned vaKind(int t) {
  if ((t & kPointerType) || t == 'P') return 32;
  switch (t) {
    case 'i': return 1;
    case 'h': return 2;
    case 'l': return 4;
    case 'k': return 8;
    case 'd': return 16;
    default: return 64;
  }
}
// Whether compiled code may run a call of the function passing arguments of these types
// past its parameters: each of a type its va_arg asks for, or an integer where it asks for
// a pointer (read as the address it is, as the interpreter reads it).
inline bool vaMatches(const Code& f, const std::vector<int>& extras) {
  if (!f.vaasks) return true;
  const unsigned asks = f.vaasks & 32 ? f.vaasks | 1 | 2 | 4 | 8 : f.vaasks;
  for (const int t : extras)
    if (!(asks & vaKind(t))) return false;
  return true;
}

}  // namespace loopvm
