// Loop compiler and the typed stack machine that runs compiled loops.
#include "exec/loopvm.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "exec/alloctrack.h"
#include "exec/bigstack.h"
#include "exec/callhistory.h"
#include "exec/clibrary.h"
#include "exec/debugger.h"
#include "exec/functable.h"
#include "exec/scriptutil.h"
#include "exec/vmcode.h"
#include "exec/vmnative.h"
#include "exec/security.h"
#include "exec/opcodes.h"
#include "exec/objects.h"
#include "exec/p2f.h"
#include "frontend/diagnostics.h"
#include "frontend/console.h"
#include "frontend/endsession.h"
#include "frontend/expr.h"
#include "frontend/loader.h"
#include "frontend/macros.h"
#include "frontend/reader.h"
#include "frontend/signals.h"
#include "frontend/srctext.h"
#include "frontend/state.h"
#include "storage/arrayrows.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/tables.h"
#include "storage/templates.h"
#include "storage/typewords.h"
#include "storage/varaccess.h"
#include "storage/variables.h"

namespace {

using namespace vmcode;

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
  // The initialisation of a local structure: the text is its initialiser, which builds the
  // structure of class construct, as a declaration does, in the frame slot constructslot
  // (in a loop: in the loop's own variable of that index).
  int construct = -1, constructslot = -1;
  // A loop's unit left to the interpreter names a variable declared in the loop outside
  // the blocks where it is declared.
  bool outsidehoisted = false;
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
  long address = 0;
  std::vector<int> params;
  int result = 0;
  Code* code = nullptr;
  bool resolved = false;
  // The stretch of native code in which native code may call code without looking again.
  unsigned long plainstretch = 0;
  const G__funcentry* entry = nullptr;  // what its definition was when resolved
  long filepos = 0;
  void* impl = nullptr;
};

// A call of a library function from a loop: the arguments that are constants (a string
// literal, an array) are kept as the interpreter evaluates them; the others are computed.
struct LibArg {
  bool constant = false;
  G__value value{};  // a constant's value
  int letter = 0;    // a computed argument's letter
  long ref = 0;      // a plain variable: its address, as the interpreter gives it
};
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
  // Its texts are checked after the unit acted: a failing check is left to the library
  // call made as interpreted, which reports it (and ends the run).
  bool reports = false;
  int result = 0;
  std::vector<int> texts;  // arguments that must be readable texts
  int nulltext = -1;       // the one of them that may also be null
  // A function that cannot fail once its texts were checked, called by the machine itself
  // (the library's own function, from the arguments' values) unless library calls are
  // refused; its result as the machine holds it, before conversion to the result letter.
  Slot (*direct)(const long* args) = nullptr;
  // 'm' malloc, 'c' calloc, 'f' free: made by the machine itself when they can neither fail
  // nor report (see heapCall).
  char heap = 0;
  // A function of doubles the library table calls without a check (sqrt, pow), called by
  // the machine itself the same way, its arguments converted to double as the table does.
  G__mathroutine math;
  bool mathematical() const { return math.one || math.two; }
  // Whether the call acts (what follows it in its unit cannot hand the unit back), and
  // whether the machine checks its arguments first (a failure hands the unit back).
  bool acts() const { return !valueused || allocates || keepsstate; }
  bool checksFirst() const { return valueused && !allocates; }
  std::shared_ptr<G__param> param;
  G__librarycallsite site;  // what the name designates, looked up on the first call
  // The reading position saved around the call, kept here so that its file name's storage
  // serves again; busy while the call runs (a call reached again inside it saves its own).
  G__filecursor cursor;
  bool cursorbusy = false;
  // Per text a direct call checks: ranges of addresses that lie in one live block ending
  // where the range ends, found while the registry's cache was emptied `emptied` times, by
  // their first address (texts taken in turn from a table of constants), with the zero
  // that ended the last text found in the range; `last`: the range used last.
  struct TextSite {
    struct Range {
      long from = 1, end = 0, zero = 0;
    };
    unsigned long emptied = 0;
    int last = 0;
    Range byaddress[8];
  } textsites[2];
};

// A scalar declared inside a compiled loop: its storage belongs to the code, and while
// the code runs the interpreter sees it as a local of the running function.
struct Hoisted {
  std::string name;
  int letter = 0;
  long address = 0;
  int ptype = 0;    // a pointer: its static type
  int tagnum = -1;  // a structure: its class
  int size() const {
    return ptype ? static_cast<int>(sizeof(long)) : tagnum >= 0 ? G__classes.size[tagnum] : G__sizeofletter(letter);
  }
};

// An array access of the code whose index check can report a failure itself: its text as
// the interpreter names it, and the binding of its array. reports: its check does.
struct IndexReport {
  std::string access;
  int binding = 0;
  bool reports = false;
};

struct Code {
  Code() = default;
  // A copy shares the native code; its scalars and argument records are made its own by
  // copyCode.
  Code(const Code&) = default;
  Code& operator=(const Code&) = delete;
  ~Code() {
    for (const Hoisted& h : hoisted)
      if (h.address) G__freeblock(h.address);
  }
  std::vector<Insn> insns;
  std::vector<LibCall> libcalls;
  std::vector<Hoisted> hoisted;
  std::vector<std::map<std::string, int>> hoistscopes;  // while compiling: names by block
  std::vector<Unit> units;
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
  int rettype = 0;
  std::vector<int> letters;  // storage letter of each frame slot
  std::vector<int> ptypes;   // a pointer slot: its static type
  int retptype = 0;          // a function returning a pointer: its static type
  std::map<int, std::vector<int>> arrays;  // a local array's first slot: its bounds
  std::map<int, int> structs;              // a local structure's first slot: its class
  // The ranges [first, second) of locals a call zeroes: all but the arrays, which their
  // declarations zero (no jump passes a declaration).
  std::vector<std::pair<int, int>> entryzero;
  // A check in it can fail (its statement then goes to the interpreter, which may end the
  // run): compiled code does not call it, the interpreter does.
  bool mayfail = false;
  // Some of its checks report for themselves: only run compiled while errors end the run.
  bool reportsitself = false;
  std::vector<Callee> callees;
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
};

// The names of a function being compiled, by block, with their frame slots.
struct FuncScope {
  std::vector<std::map<std::string, int>> blocks;
  std::vector<int> letters;  // storage letter of each slot
  std::vector<int> ptypes;   // a pointer slot: its static type; else 0
  std::map<int, std::vector<int>> arrays;  // an array's first slot: its bounds
  std::map<int, int> structs;              // a structure's first slot: its class
  std::vector<std::string> names;  // name of each slot (empty: the rest of an array)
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
bool checking(int op) {
  switch (op) {
    case IDX: case IDXADD: case DIVS: case MODS: case DIVU: case MODU: case DDIV: case LIBCALL:
    case PADDR: case PCHK: case PIDX: case PIDXLD_I:
      return true;
    default:
      return false;
  }
}

// The same for an instruction of code: a call through a pointer also checks that it
// designates a compiled function of its signature.
bool checking(const Code& code, const Insn& in) {
  return checking(in.op) || (in.op == CALL && code.callees[static_cast<size_t>(in.a)].pointer);
}

// The instructions that store into a variable or through a pointer.
bool storeOp(int op) {
  return (op >= ST_C && op <= STX_D) || (op >= STF_C && op <= STF_D) || (op >= STFX_C && op <= STFX_D) ||
         op == INC_I || op == INCF_I || (op >= STA_C && op <= STA_D) || op == MOVE;
}

// Whether an error ends the run (the security mask aborts on it), as it does by default.
bool errorsEndRun() { return (G__securitymask & 0x7fffffff & ~0x30000000) != 0; }

// Whether a check reports a failure itself (and ends the run) instead of handing its unit
// back to the interpreter.
bool reportsItself(const Code& code, const Insn& in) {
  if (in.op == PADDR || in.op == PCHK || in.op == PIDX || in.op == PIDXLD_I) return (in.b & kReportsItself) != 0;
  if (in.op == IDX || in.op == IDXADD)
    return idxReport(in.a) >= 0 && code.indexreports[static_cast<size_t>(idxReport(in.a))].reports;
  if (in.op == LIBCALL) return code.libcalls[static_cast<size_t>(in.a)].reports;
  return false;
}

bool scalarLetter(int letter) {
  switch (letter) {
    case 'c': case 'b': case 'g': case 's': case 'r': case 'i': case 'h': case 'l': case 'k': case 'd':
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
// Whether a parameter is a structure passed by value, its slot holding the address copied from.
bool structureParam(G__functable* t, int i, int p);
// Whether a function returns a structure by value: compiled, it copies the structure into
// the buffer below and returns its address, which the caller copies from at once.
bool structureResult(G__functable* t, int i);
alignas(16) unsigned char returnedStructure[512];
// Whether compiled code may call the function (it compiles whole).
bool functionCallable(G__functable* t, int i);

// ---- Expressions -------------------------------------------------------------------------

// Static type of a value on the machine stack: 'i' int, 'h' unsigned int, 'l' long,
// 'k' unsigned long (all held in a long, wrapped to their width), 'd' double.
int rankOf(int t) {
  switch (t) {
    case 'k': return 4;
    case 'l': return 3;
    case 'h': return 2;
    default: return 1;
  }
}

// Static type of a pointer on the machine stack: what it points at (a storage letter, 'u'
// a structure of a class, 'y' nothing known), the class, and its number of stars.
constexpr int kPointerType = 1 << 24;
constexpr int kConstTarget = 1 << 23;  // what it points at is const
int pointerType(int target, int tagnum, int level) { return kPointerType | ((tagnum + 1) << 10) | (level << 8) | target; }
bool isPointer(int t) { return (t & kPointerType) != 0; }
int pointerTarget(int t) { return t & 0xff; }
int pointerLevel(int t) { return (t >> 8) & 3; }
int pointerTag(int t) { return ((t >> 10) & 0x1fff) - 1; }

// A structure whose members compiled code may reach.
bool plainStructure(int tag) {
  return tag >= 0 && tag < G__MAXSTRUCT && tag < 0x1ffe &&
         (G__classes.type[tag] == 's' || G__classes.type[tag] == 'u' || G__classes.type[tag] == 'c') &&
         G__classes.size[tag] > 0 && G__classes.memvar[tag];
}

// An enumeration: its values are ints.
bool enumeration(int tag) { return tag >= 0 && tag < G__MAXSTRUCT && G__classes.type[tag] == 'e'; }

// A structure copied as its bytes: neither it nor a structure in it has a base or a member
// function (an assignment, a constructor or a destructor to run).
bool copiedBytewise(int tag) {
  if (!plainStructure(tag) || G__needsconstruction(tag) || G__needsdestruction(tag) ||
      (G__classes.baseclass[tag] && G__classes.baseclass[tag]->count))
    return false;
  for (const G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    if (b->funccount) return false;
  for (const G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int k = 0; k < v->count; ++k)
      if (v->type[k] == 'u' && !v->reftype[k] && !copiedBytewise(v->tagnum[k])) return false;
  return true;
}

// The typedef a word names when it stands for a type compiled code takes whole: a scalar,
// an enumeration or a plain structure; -1 for any other word.
int compiledTypedef(const std::string& word) {
  const int n = G__search_typename_exact(word.c_str(), -1);
  if (n < 0 || G__typedefs.reftype[n] || G__typedefs.isconst[n] || G__isarraytypedef(n)) return -1;
  const int letter = G__typedefs.type[n], tag = G__typedefs.tagnum[n];
  if (letter == 'u') return plainStructure(tag) ? n : -1;
  return scalarLetter(letter) && (tag < 0 || (letter == 'i' && enumeration(tag))) ? n : -1;
}

// The static type of a pointer variable of that letter, class and pointer level (reftype as
// the tables keep it: 0 one star, 2 and 3 more); 0 when compiled code does not take it.
int pointerTypeOf(int letter, int tagnum, int reftype, int typenum) {
  // A pointer to rows (int (*p)[3]) steps by whole rows: left to the interpreter.
  if (!std::isupper(letter) || (typenum >= 0 && G__isarraytypedef(typenum))) return 0;
  const int level = reftype == 0 ? 1 : (reftype == 2 || reftype == 3 ? reftype : 0);
  if (!level) return 0;
  const int target = std::tolower(letter);
  if (target == 'u') {
    if (!plainStructure(tagnum)) return 0;
  } else if (target == 'y' || scalarLetter(target)) {
    tagnum = -1;
  } else {
    return 0;
  }
  return pointerType(target, tagnum, level);
}

// A pointer to rows of scalars (an array parameter "double m[][4]", "int (*m)[4]"): its
// target is kRowTarget, its class field the row's typedef. Only indexed to an element;
// 0 for any other type.
constexpr int kRowTarget = '[';
int rowPointerTypeOf(int letter, int reftype, int typenum) {
  if (!G__isrowpointer(letter, reftype, typenum) || typenum >= 0x1ffe || G__typedefs.reftype[typenum] ||
      G__typedefs.tagnum[typenum] >= 0 || !scalarLetter(G__typedefs.type[typenum]))
    return 0;
  for (int k = 0; k < G__typedefs.nindex[typenum]; ++k)
    if (G__typedefs.index[typenum][k] <= 0) return 0;
  return pointerType(kRowTarget, typenum, 1);
}
bool isRowPointer(int t) { return isPointer(t) && pointerLevel(t) == 1 && pointerTarget(t) == kRowTarget; }
std::vector<int> rowBounds(int t) {
  const int typenum = pointerTag(t);
  return std::vector<int>(G__typedefs.index[typenum], G__typedefs.index[typenum] + G__typedefs.nindex[typenum]);
}

// Bytes of what a pointer points at; 0 when unknown (void) or a row (stepped by index only).
long pointeeSize(int t) {
  if (pointerLevel(t) > 1) return static_cast<long>(sizeof(long));
  const int target = pointerTarget(t);
  if (target == kRowTarget) return 0;
  if (target == 'u') return G__classes.size[pointerTag(t)];
  if (target == 'y') return 0;
  return G__sizeofletter(target);
}

// Whether a value of static type `from` may be stored into a pointer of type `to` as the
// interpreter stores it: the same type, or one of them a void pointer.
bool pointerAssignable(int from, int to) {
  if (!isPointer(from) || !isPointer(to)) return false;
  if ((from & kConstTarget) && !(to & kConstTarget)) return false;  // const is never dropped
  from &= ~kConstTarget;
  to &= ~kConstTarget;
  if (from == to) return true;
  return (pointerTarget(from) == 'y' && pointerLevel(from) == 1) || (pointerTarget(to) == 'y' && pointerLevel(to) == 1);
}

// The storage letter of scalar type words; 0 for any other type.
int scalarTypeLetter(const std::vector<std::string>& words) {
  int longs = 0;
  bool isunsigned = false, isint = false, ischar = false, isshort = false, isdouble = false, isbool = false;
  for (const std::string& w : words) {
    if (w == "long") ++longs;
    else if (w == "unsigned") isunsigned = true;
    else if (w == "signed") {
    } else if (w == "int") isint = true;
    else if (w == "char") ischar = true;
    else if (w == "short") isshort = true;
    else if (w == "double") isdouble = true;
    else if (w == "bool") isbool = true;
    else if (const int n = words.size() == 1 ? compiledTypedef(w) : -1; n >= 0 && G__typedefs.type[n] != 'u')
      return G__typedefs.type[n];  // the typedef name of a scalar or an enumeration, alone
    else return 0;
  }
  (void)isint;
  if (isdouble) return longs || isunsigned || ischar || isshort || isbool ? 0 : 'd';
  if (isbool) return longs || isunsigned || ischar || isshort ? 0 : 'g';
  if (ischar) return longs || isshort ? 0 : (isunsigned ? 'b' : 'c');
  if (isshort) return longs ? 0 : (isunsigned ? 'r' : 's');
  if (longs) return isunsigned ? 'k' : 'l';
  return isunsigned ? 'h' : 'i';
}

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
  int checkpc = -1;               // the check of its address, made a write check for a store
  int anchor = -1;                // an address from a binding (its index), or -2 - a loop's own scalar
};

// A character constant at s (its opening quote) of one character or of a simple or octal
// escape: its value, as a char is read, and its length; false for any other.
bool characterConstant(const char* s, long* value, size_t* length) {
  size_t n = 1;
  int c = static_cast<unsigned char>(s[n++]);
  if (c == 0 || c == '\'' || c >= 0x80) return false;
  if (c == '\\') {
    static const char from[] = "ntrabfv\\'\"?";
    static const char to[] = "\n\t\r\a\b\f\v\\'\"?";
    const char e = s[n++];
    if (e >= '0' && e <= '7') {
      c = e - '0';
      for (int k = 0; k < 2 && s[n] >= '0' && s[n] <= '7'; ++k) c = c * 8 + (s[n++] - '0');
      c &= 0xff;
    } else if (e && std::strchr(from, e)) {
      c = static_cast<unsigned char>(to[std::strchr(from, e) - from]);
    } else {
      return false;
    }
  }
  if (s[n] != '\'') return false;
  *value = static_cast<signed char>(c);
  *length = n + 1;
  return true;
}

class ExprCompiler {
 public:
  ExprCompiler(Code* code, const char* text) : code_(code), t_(text) {}

  // A statement: true when compiled. Nothing is emitted on failure.
  bool statement() {
    const size_t mark = code_->insns.size();
    if (!statementBody() || !atEnd() || !storeDeferred(mark)) {
      code_->insns.resize(mark);
      return false;
    }
    return true;
  }
  // Whether the target of an assignment compiled makes a call or stores (x[k++]), which the
  // compiled code does before the assigned value's calls and checks.
  bool lvalueActs() const { return lvalueActs_; }
  // A condition leaving a long 0 or 1 on the stack.
  bool condition() {
    const size_t mark = code_->insns.size();
    int type = 0;
    if (!expr(&type) || !atEnd() || type == 'y' || !storeDeferred(mark)) {
      code_->insns.resize(mark);
      return false;
    }
    truth(type);
    return true;
  }

  // x++, x--, ++x and --x of a scalar variable named nowhere else in the text store x once
  // the rest is done, so that the checks of the text come before its stores: x is read
  // where the text has it, and nothing else reads it.
  void deferIncrements() { defer_ = true; }

 private:
  Code* code_;
  const char* t_;
  size_t p_ = 0;
  size_t dropped_ = static_cast<size_t>(-1);  // where a statement whose value is dropped starts
  bool addressTaken_ = false;  // the access being read is the operand of '&'
  // The access being read is a pointer to a function (held as a long); its signature's
  // typedef is noted.
  bool functionPointer_ = false;
  int signature_ = -1;
  bool wholeStruct_ = false;   // the access may be a structure as a whole (copied)
  int structResult_ = -1;      // a call may return a structure of this class
  struct Deferred {
    size_t at;  // where the variable's name is in the text
    Var v;
    bool inc;
    size_t pc;  // where its code starts
  };
  bool defer_ = false;
  std::vector<Deferred> deferred_;

  // Whether the name at `at` of the text is a variable alone (not a member, an element or a
  // call) that the text names only there.
  bool namedOnceAt(size_t at) const {
    size_t e = at;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    const std::string name(t_ + at, e - at);
    while (t_[e] == ' ' || t_[e] == '\t') ++e;
    if (t_[e] == '.' || t_[e] == '[' || t_[e] == '(' || (t_[e] == '-' && t_[e + 1] == '>')) return false;
    int count = 0;
    for (size_t k = 0; t_[k];) {
      if (t_[k] == '"' || t_[k] == '\'') {
        const char q = t_[k];
        for (++k; t_[k] && t_[k] != q; ++k)
          if (t_[k] == '\\' && t_[k + 1]) ++k;
        if (t_[k]) ++k;
        continue;
      }
      if (!identChar(static_cast<unsigned char>(t_[k]))) {
        ++k;
        continue;
      }
      size_t w = k;
      while (identChar(static_cast<unsigned char>(t_[w]))) ++w;
      if (std::string(t_ + k, w - k) == name) ++count;
      k = w;
    }
    return count == 1;
  }

  // Stores the deferred increments after the code from mark, which must then neither call
  // (the callee could read them) nor jump over where one is read (an increment in one
  // branch would be made always). The jumps of an expression go forward.
  bool storeDeferred(size_t mark) {
    if (deferred_.empty()) return true;
    for (size_t k = mark; k < code_->insns.size(); ++k) {
      const Insn& in = code_->insns[k];
      if (in.op == CALL || in.op == LIBCALL) return false;
      if (in.op == JMP || in.op == JZ || in.op == JNZ)
        for (const Deferred& d : deferred_)
          if (k < d.pc && static_cast<size_t>(in.a) > d.pc) return false;
    }
    for (const Deferred& d : deferred_) {
      int result = 0;
      if (!load(d.v)) return false;
      emit(PUSHK, 1);
      if (!binary(d.inc ? ADD : SUB, typeOf(d.v), 'i', &result, true) || !store(d.v, result)) return false;
    }
    deferred_.clear();
    return true;
  }

  // The target of an assignment acts: the interpreter does it after the value's work.
  bool lvalueActs_ = false;

  void noteLvalueActs(int from) {
    for (size_t i = static_cast<size_t>(from); i < code_->insns.size(); ++i) {
      const int op = code_->insns[i].op;
      if (op == CALL || op == LIBCALL || storeOp(op)) lvalueActs_ = true;
    }
  }

  void emit(int op, long a = 0, long b = 0) { code_->insns.push_back(Insn{op, a, b}); }
  int here() const { return static_cast<int>(code_->insns.size()); }

  void blanks() {
    while (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r') ++p_;
  }
  bool atEnd() {
    blanks();
    return t_[p_] == 0;
  }
  bool take(const char* s) {
    blanks();
    const size_t n = std::strlen(s);
    if (std::strncmp(t_ + p_, s, n) != 0) return false;
    p_ += n;
    return true;
  }
  // An operator that is not the start of a longer one ("<" but not "<<" or "<=").
  bool takeOp(const char* s, const char* notfollowed) {
    blanks();
    const size_t n = std::strlen(s);
    if (std::strncmp(t_ + p_, s, n) != 0) return false;
    if (t_[p_ + n] && std::strchr(notfollowed, t_[p_ + n])) return false;
    p_ += n;
    return true;
  }
  static bool identStart(int c) { return std::isalpha(c) || c == '_'; }
  // The value just compiled is the constant 0 (a null pointer).
  bool nullConstant(int type) const {
    return type == 'i' && !code_->insns.empty() && code_->insns.back().op == PUSHK && code_->insns.back().a == 0;
  }
  static bool identChar(int c) { return std::isalnum(c) || c == '_'; }

  // Converts the top of the stack from one static type to another.
  void convert(int from, int to) {
    if (from == to) return;
    if (to == 'd') {
      emit(from == 'h' || from == 'k' ? U2D : I2D);
      return;
    }
    if (from == 'd') emit(D2L);
    if (to == 'i') emit(WRAPI);
    else if (to == 'h') emit(WRAPH);
  }
  void truth(int type) {
    if (type == 'd') emit(DNZ);
  }

 public:
  // The frame store that converts to a storage letter.
  static int frameStore(int letter) {
    switch (letter) {
      case 'c': return STF_C;
      case 'b': return STF_B;
      case 'g': return STF_G;
      case 's': return STF_S;
      case 'r': return STF_R;
      case 'i': return STF_I;
      case 'h': return STF_H;
      case 'd': return STF_D;
      default: return STF_L;
    }
  }
  // Leaves the top converted to a storage letter (an argument, a returned value); false
  // for a value of no type.
  bool convertTo(int type, int letter) {
    if (type == 'y' || isPointer(type)) return false;
    if (letter == 'd') convert(type, 'd');
    else if (letter == 'g') truth(type);
    else if (type == 'd') emit(D2L);
    // A value of type int or unsigned int is always within its range already.
    if (letter != 'd' && letter != 'l' && letter != 'k' && letter != type) emit(CVT, letter);
    return true;
  }
  // The same for a slot of either kind: a pointer (ptype not 0) takes a pointer of its own
  // type, a void pointer, or the constant 0 just pushed.
  bool convertToSlot(int type, int letter, int ptype) {
    if (!ptype) return convertTo(type, letter);
    return pointerAssignable(type, ptype) || nullConstant(type);
  }
  // An access of a whole structure of class tag: its address, checked, is left on the
  // stack. Nothing is emitted on failure.
  bool structure(int tag) {
    const size_t mark = code_->insns.size();
    if (!wholeStructure(tag, true) || !atEnd()) {
      code_->insns.resize(mark);
      return false;
    }
    return true;
  }
  // An expression of any type; false when not compiled.
  bool value(int* type) {
    const size_t mark = code_->insns.size();
    if (!expr(type) || !atEnd() || *type == 'y' || !storeDeferred(mark)) {
      code_->insns.resize(mark);
      return false;
    }
    return true;
  }

 private:

  // Statement forms: lvalue op= expr, lvalue = expr, lvalue++ and the like, or a plain
  // expression without effects (compiled for nothing: its value is dropped).
  bool statementBody() {
    blanks();
    const size_t start = p_;
    if (take("++") || take("--")) {
      const bool inc = t_[p_ - 1] == '+';
      Var v;
      return lvalueUpdate(inc ? ADD : SUB, nullptr, &v);
    }
    Var v;
    size_t afterlv;
    {
      const size_t mark = code_->insns.size();
      // Find out whether an lvalue starts the text; its code is emitted again below.
      wholeStruct_ = true;
      const bool lvalue = lvalueAddress(&v);
      wholeStruct_ = false;
      if (!lvalue) {
        code_->insns.resize(mark);
        p_ = start;
        int type = 0;
        dropped_ = start;
        if (!expr(&type)) return false;
        emit(POP);
        return true;
      }
      afterlv = p_;
      code_->insns.resize(mark);
    }
    p_ = afterlv;
    static const struct {
      const char* text;
      int op;
    } assigns[] = {{"+=", ADD}, {"-=", SUB}, {"*=", MUL}, {"/=", DIVS}, {"%=", MODS}, {"&=", AND},
                   {"|=", OR},  {"^=", XOR}, {"<<=", SHL}, {">>=", SHR}};
    if (take("++") || take("--")) {
      const bool inc = t_[p_ - 1] == '+';
      const size_t end = p_;
      p_ = start;
      if (!lvalueUpdate(inc ? ADD : SUB, nullptr, &v)) return false;
      p_ = end;
      return true;
    }
    for (const auto& a : assigns) {
      if (take(a.text)) {
        const size_t rhs = p_;
        p_ = start;
        if (!lvalueUpdate(a.op, t_ + rhs, &v)) return false;
        p_ = std::strlen(t_);
        return true;
      }
    }
    if (takeOp("=", "=")) {
      const size_t rhs = p_;
      if (chainedAssignment(start, afterlv, rhs)) return true;
      p_ = start;
      const int lvalue = here();
      wholeStruct_ = true;
      const bool found = lvalueAddress(&v, true);
      wholeStruct_ = false;
      if (!found) return false;
      noteLvalueActs(lvalue);
      p_ = rhs;
      if (v.letter == 'u' && !v.ptype) {
        // A structure assigned: its bytes copied from one of its class.
        if (v.readonly || !copiedBytewise(v.tagnum) || !structAddress(v) || !wholeStructure(v.tagnum, true)) return false;
        emit(MOVE, G__classes.size[v.tagnum]);
        return true;
      }
      int type = 0;
      if (!expr(&type)) return false;
      return store(v, type);
    }
    // Any other expression: nothing to store, and no effects allowed but a call whose
    // value is dropped.
    p_ = start;
    int type = 0;
    dropped_ = start;
    if (!expr(&type)) return false;
    emit(POP);
    return true;
  }

  // "a = b = value" where neither access has effects: compiled as "b = value; a = b", which
  // stores the same. False (nothing emitted) for any other text.
  bool chainedAssignment(size_t start, size_t afterlv, size_t rhs) {
    const size_t mark = code_->insns.size();
    p_ = rhs;
    Var w;
    const bool inner = lvalueAddress(&w) && takeOp("=", "=");
    const size_t innerend = p_;
    code_->insns.resize(mark);
    if (!inner) return false;
    const std::string outer(t_ + start, afterlv - start), second(t_ + rhs, innerend - 1 - rhs);
    for (const std::string* side : {&outer, &second})
      if (side->find("++") != std::string::npos || side->find("--") != std::string::npos ||
          side->find('(') != std::string::npos || side->find('=') != std::string::npos)
        return false;
    ExprCompiler first(code_, t_ + rhs);
    const std::string then = outer + "=" + second;
    ExprCompiler last(code_, then.c_str());
    if (!first.statementBody() || !first.atEnd() || !last.statementBody() || !last.atEnd()) {
      code_->insns.resize(mark);
      return false;
    }
    p_ = std::strlen(t_);
    return true;
  }

  // ++x, --x (the value stored) or x++, x-- (the value before) inside an expression, on a
  // scalar variable; the input is at the variable.
  bool increment(bool inc, bool post, int* type) {
    Var v;
    blanks();
    const size_t at = p_, pc = code_->insns.size();
    if (!lvalueAddress(&v, true) || !v.dims.empty() || v.letter == 'g' || v.indirect || v.rvalue) return false;
    const int vt = typeOf(v);
    if (!load(v)) return false;
    if (defer_ && namedOnceAt(at)) {
      // The value read now; x is stored with the others after the text (a step back that
      // compiles the text here again replaces its record).
      deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(), [&](const Deferred& d) { return d.at == at; }),
                      deferred_.end());
      deferred_.push_back(Deferred{at, v, inc, pc});
      *type = vt;
      if (post) return true;
      emit(PUSHK, 1);
      int result = 0;
      if (!binary(inc ? ADD : SUB, vt, 'i', &result, true)) return false;
      if (!v.ptype && result != 'd' && v.letter != result && v.letter != 'l' && v.letter != 'k') emit(CVT, v.letter);
      return true;
    }
    if (post) emit(DUP);
    emit(PUSHK, 1);
    int result = 0;
    if (!binary(inc ? ADD : SUB, vt, 'i', &result, true)) return false;
    if (!post) {
      // The value of the expression is the one stored.
      if (!v.ptype && result != 'd' && v.letter != result && v.letter != 'l' && v.letter != 'k') emit(CVT, v.letter);
      emit(DUP);
    }
    if (!store(v, result)) return false;
    *type = vt;
    return true;
  }

  // lvalue op= rhs (rhs null: op with 1, for ++ and --). The address is computed once and
  // duplicated for the read.
  bool lvalueUpdate(int op, const char* rhs, Var* v) {
    const int lvalue = here();
    if (!lvalueAddress(v, true) || v->rvalue) return false;
    if (rhs) noteLvalueActs(lvalue);
    const bool array = !v->dims.empty() || v->indirect;
    if (array) emit(DUP);
    const int vt = typeOf(*v);
    if (!load(*v)) return false;
    int rt = 'i';
    const size_t end = p_;
    if (rhs) {
      ExprCompiler sub(code_, rhs);
      sub.p_ = 0;
      // The right operand is emitted after the current value, as the interpreter reads it.
      if (!sub.expr(&rt) || !sub.atEnd()) return false;
    } else {
      emit(PUSHK, 1);
      p_ = end;
    }
    int result = 0;
    if (!binary(op, vt, rt, &result, true)) return false;
    return store(*v, result);
  }

  static int loadType(int letter) {
    switch (letter) {
      case 'h': return 'h';
      case 'l': return 'l';
      case 'k': return 'k';
      case 'd': return 'd';
      default: return 'i';
    }
  }

  // The static type of a variable's value.
  static int typeOf(const Var& v) { return v.ptype ? v.ptype : loadType(v.letter); }

  // Resolves a variable with its indexes; for an array element the byte offset is left on
  // the stack. Through a pointer (*p, p[i], p->m, (*p).m) the checked address is left on the
  // stack instead. An array named alone is its address (a pointer value). write: the access
  // stores (its check is a write check). False when the text is not such an access.
  bool lvalueAddress(Var* v, bool write = false) {
    if (!lvalueBody(v)) return false;
    if (write && v->checkpc >= 0) code_->insns[static_cast<size_t>(v->checkpc)].b = 1;
    return true;
  }

  bool lvalueBody(Var* v) {
    *v = Var{};
    blanks();
    if (t_[p_] == '*' && t_[p_ + 1] != '=') {
      ++p_;
      int pt = 0;
      if (!unary(&pt) || !isPointer(pt) || !pointee(pt, v)) return false;
      v->checkpc = here();
      emit(PCHK, v->elemsize, 0);
      return true;
    }
    if (t_[p_] == '(') {
      const size_t start = p_;
      const size_t mark = code_->insns.size();
      ++p_;
      if (lvalueBody(v) && take(")")) return postfixes(v);
      p_ = start;
      code_->insns.resize(mark);
      *v = Var{};
      return false;
    }
    if (!identStart(static_cast<unsigned char>(t_[p_]))) return false;
    const size_t at = p_;
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    const std::string name(t_ + p_, e - p_);
    p_ = e;
    blanks();
    if (t_[p_] == '(' && !libraryCallable(name)) {
      // A call returning a pointer, reached through -> or []: its value is the base.
      ++p_;
      int type = 0;
      if (!call(name, &type) || !isPointer(type)) return false;
      v->ptype = type;
      v->letter = 'L';
      v->rvalue = true;
      return postfixes(v) && !v->rvalue;
    }
    if (t_[p_] == '(' || (t_[p_] == ':' && t_[p_ + 1] == ':')) return false;
    if (!resolve(name, v, true)) return false;
    const size_t ndims = v->dims.size();
    for (size_t d = 0; d < ndims; ++d) {
      if (!take("[")) {
        // An array named alone or with fewer indexes than it has dimensions, outside a
        // frame: the address of its first element left (of its rows when more than one
        // dimension is left, as the interpreter types it).
        if (v->slot >= 0 || !v->address || v->ptype || (d != 0 && !scalarLetter(v->letter))) return false;
        if (d == ndims - 1)
          v->ptype = pointerTypeOf(std::toupper(v->letter), v->tagnum, 0, -1);
        else if (scalarLetter(v->letter))
          v->ptype = rowPointerTypeOf(std::toupper(v->letter), 0,
                                      G__rowtypedef(v->letter, 0, -1, std::vector<int>(v->dims.begin() + static_cast<long>(d) + 1, v->dims.end())));
        if (!v->ptype) return false;
        emit(PUSHK, v->address);
        relocate(*v);
        if (d != 0) emit(ADD);
        v->rvalue = true;
        v->dims.clear();
        return true;
      }
      int type = 0;
      if (!expr(&type) || type == 'd' || type == 'y' || isPointer(type)) return false;
      if (!take("]")) return false;
      long stride = v->elemsize;
      for (size_t k = d + 1; k < ndims; ++k) stride *= v->dims[k];
      long bound = v->dims[d];
      if (!addressTaken_ && v->slot < 0 && v->anchor >= 0) {
        // A variable the interpreter finds by name: its check can make the interpreter's
        // report, which names the whole access (an address taken allows one more element).
        code_->indexreports.push_back(IndexReport{std::string(t_ + at, G__accesschainlength(t_ + at)), v->anchor});
        bound |= static_cast<long>(code_->indexreports.size()) << 32;
      }
      emit(d == 0 ? IDX : IDXADD, bound, stride);
    }
    return postfixes(v);
  }

  // What a pointer of static type pt points at, as an access whose address is on the stack.
  static bool pointee(int pt, Var* v) {
    *v = Var{};
    const long size = pointeeSize(pt);
    if (size <= 0) return false;
    v->indirect = true;
    v->elemsize = static_cast<int>(size);
    v->readonly = pointerLevel(pt) == 1 && (pt & kConstTarget);
    if (pointerLevel(pt) > 1) {
      v->letter = 'L';
      v->ptype = pointerType(pointerTarget(pt), pointerTag(pt), pointerLevel(pt) - 1) | (pt & kConstTarget);
    } else if (pointerTarget(pt) == 'u') {
      v->letter = 'u';
      v->tagnum = pointerTag(pt);
    } else {
      v->letter = pointerTarget(pt);
    }
    return true;
  }

  // A member of a plain structure: its offset, and it as a variable (letter, class,
  // pointer type, size); false for what compiled code does not reach (bit fields, arrays,
  // references, const and non-public members).
  static bool memberOf(int tagnum, const std::string& name, long* offset, Var* m) {
    int index = 0;
    G__vartable* table = G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), G__classes.memvar[tagnum], &index);
    if (!table || index < 0 || index >= G__MEMDEPTH || table->bitwidth[index] || table->dimcount[index] > 1 ||
        table->constflags[index] || table->access[index] != 1 || table->storage[index] != G__AUTO_STORAGE)
      return false;
    const int letter = table->type[index];
    const int tag = table->tagnum[index];
    *m = Var{};
    if (table->dimcount[index] == 1) {
      // An array of scalars: its value is the address of its first element, which is what
      // a check of the member covers.
      const std::vector<int> bounds = G__getbounds(table, index);
      if (!scalarLetter(letter) || table->reftype[index] || bounds.size() != 1 || bounds[0] <= 0) return false;
      m->letter = std::toupper(letter);
      m->ptype = pointerTypeOf(m->letter, -1, 0, -1);
      m->rvalue = true;
      m->elemsize = G__sizeofletter(letter);
    } else if (scalarLetter(letter) && !table->reftype[index]) {
      m->letter = letter;
      m->elemsize = G__sizeofletter(letter);
    } else if (letter == 'u' && !table->reftype[index] && plainStructure(tag)) {
      m->letter = 'u';
      m->tagnum = tag;
      m->elemsize = G__classes.size[tag];
    } else {
      m->ptype = pointerTypeOf(letter, tag, table->reftype[index], table->typenum[index]);
      if (!m->ptype) return false;
      m->letter = letter;
      m->elemsize = static_cast<int>(sizeof(long));
    }
    *offset = table->address[index];
    return true;
  }

 public:
  static bool memberName(const char* t, size_t* p, std::string* name) {
    while (t[*p] == ' ' || t[*p] == '\t') ++*p;
    size_t e = *p;
    while (identChar(static_cast<unsigned char>(t[e]))) ++e;
    if (e == *p || !identStart(static_cast<unsigned char>(t[*p]))) return false;
    *name = std::string(t + *p, e - *p);
    *p = e;
    return true;
  }
 private:


  // The member, index and arrow accesses after a variable.
  bool postfixes(Var* v) {
    for (;;) {
      blanks();
      if (t_[p_] == '.' && !std::isdigit(static_cast<unsigned char>(t_[p_ + 1]))) {
        // ".name" after a structure: the member's offset is added to its address.
        if (v->ptype || v->letter != 'u' || v->rvalue) return false;
        ++p_;
        std::string name;
        long offset = 0;
        Var m;
        if (!memberName(t_, &p_, &name) || !memberOf(v->tagnum, name, &offset, &m)) return false;
        if (v->slot >= 0) {
          // A member of a local structure: its offset in the frame is on the stack.
          if (m.rvalue) return false;
          emit(PUSHK, offset);
          if (!v->dims.empty()) emit(ADD);
          m.slot = v->slot;
          m.anchor = -1;
          m.dims.assign(1, 1);
        } else if (m.rvalue) {
          // An array member is its address.
          if (!v->indirect) {
            emit(PUSHK, v->address + offset);
            m.address = v->address + offset;
            m.anchor = v->anchor;
            relocate(m);
            if (!v->dims.empty()) emit(ADD);
          } else if (offset) {
            emit(PUSHK, offset), emit(ADD);
          }
          m.checkpc = v->checkpc;
          *v = m;
          continue;
        } else if (v->indirect) {
          if (offset) emit(PUSHK, offset), emit(ADD);
        } else {
          m.address = v->address + offset;
          m.anchor = v->anchor;
          m.dims = v->dims;  // an element of an array of structures: its offset is on the stack
        }
        m.indirect = v->indirect;
        m.checkpc = v->checkpc;
        m.readonly = v->readonly;
        *v = m;
        continue;
      }
      if (t_[p_] == '-' && t_[p_ + 1] == '>') {
        if (!v->ptype || pointerLevel(v->ptype) != 1 || pointerTarget(v->ptype) != 'u') return false;
        p_ += 2;
        std::string name;
        long offset = 0;
        Var m;
        if (!memberName(t_, &p_, &name) || !memberOf(pointerTag(v->ptype), name, &offset, &m)) return false;
        if (!load(*v)) return false;
        emit(PUSHK, offset);
        m.checkpc = here();
        emit(PADDR, m.elemsize, 0);
        m.indirect = !m.rvalue;  // an array member is its address
        m.readonly = (v->ptype & kConstTarget) != 0;
        *v = m;
        continue;
      }
      if (t_[p_] == '[' && isRowPointer(v->ptype)) {
        if (!rowElement(v)) return false;
        continue;
      }
      if (t_[p_] == '[') {
        if (!v->ptype || !v->dims.empty()) return false;
        const int pt = v->ptype;
        const long size = pointeeSize(pt);
        if (size <= 0) return false;
        ++p_;
        if (!load(*v)) return false;
        int type = 0;
        if (!expr(&type) || (type != 'i' && type != 'h' && type != 'l' && type != 'k')) return false;
        if (!take("]")) return false;
        if (size != 1) emit(PUSHK, size), emit(MUL);
        Var e;
        if (!pointee(pt, &e)) return false;
        e.checkpc = here();
        emit(PADDR, size, 0);
        *v = e;
        continue;
      }
      // A structure is reached through its members only, or has its address taken, or is
      // copied whole.
      return v->letter != 'u' || v->ptype || addressTaken_ || wholeStruct_;
    }
  }

  // m[i][j] through a pointer to rows, the input at its first '[': every bound is indexed, down
  // to a scalar. As interpreted, the row is reached unchecked, each later index is checked
  // against its bound, and the element against the object m points into.
  bool rowElement(Var* v) {
    const int pt = v->ptype;
    const std::vector<int> bounds = rowBounds(pt);
    const int letter = G__typedefs.type[pointerTag(pt)];
    const long elemsize = G__sizeofletter(letter);
    long stride = elemsize;
    for (int d : bounds) stride *= d;
    if (addressTaken_ || !load(*v)) return false;
    for (size_t d = 0; d <= bounds.size(); ++d) {
      int type = 0;
      if (!take("[") || !expr(&type) || (type != 'i' && type != 'h' && type != 'l' && type != 'k') || !take("]"))
        return false;
      if (d == 0) {
        emit(PUSHK, stride), emit(MUL);
      } else {
        stride /= bounds[d - 1];
        emit(IDXADD, bounds[d - 1], stride);
      }
    }
    Var e;
    e.indirect = true;
    e.letter = letter;
    e.elemsize = static_cast<int>(elemsize);
    e.readonly = (pt & kConstTarget) != 0;
    e.checkpc = here();
    emit(PADDR, elemsize, 0);
    *v = e;
    return true;
  }

  // structs: a global structure (or array of them) may be named; its member follows.
  bool resolve(const std::string& name, Var* v, bool structs = false) {
    if (G__istypeword(name.c_str())) return false;
    for (auto b = code_->hoistscopes.rbegin(); b != code_->hoistscopes.rend(); ++b) {
      auto it = b->find(name);
      if (it == b->end()) continue;
      const Hoisted& h = code_->hoisted[static_cast<size_t>(it->second)];
      v->slot = -1;
      v->letter = h.letter;
      v->ptype = h.ptype;
      v->address = h.address;
      v->anchor = -2 - it->second;
      v->elemsize = h.size();
      v->tagnum = h.tagnum;
      v->dims.clear();
      return true;
    }
    if (code_->scope) {
      const int slot = code_->scope->find(name);
      if (slot < -1) return resolve(code_->statics[static_cast<size_t>(-2 - slot)], v, structs);
      if (slot >= 0) {
        v->slot = slot;
        v->anchor = -1;
        v->letter = code_->scope->letters[static_cast<size_t>(slot)];
        v->ptype = code_->scope->ptypes[static_cast<size_t>(slot)];
        v->address = 0;
        v->elemsize = v->ptype ? static_cast<int>(sizeof(long)) : G__sizeofletter(v->letter);
        v->dims.clear();
        auto a = code_->scope->arrays.find(slot);
        if (a != code_->scope->arrays.end()) v->dims = a->second;
        auto st = code_->scope->structs.find(slot);
        if (st != code_->scope->structs.end()) {
          v->tagnum = st->second;
          v->elemsize = G__classes.size[st->second];
        }
        return true;
      }
    }
    int index = 0;
    G__vartable* table = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index);
    if (!table || index < 0 || index >= G__MEMDEPTH) return false;
    const int letter = table->type[index];
    const int tag = table->tagnum[index];
    const bool structure = structs && letter == 'u' && tag >= 0 && tag < G__MAXSTRUCT &&
                           (G__classes.type[tag] == 's' || G__classes.type[tag] == 'u' || G__classes.type[tag] == 'c') &&
                           G__classes.size[tag] > 0 && G__classes.memvar[tag];
    // A pointer to const is known as such (what it points at is read only); any other
    // const variable is left to the interpreter.
    int ptype = pointerTypeOf(letter, tag, table->reftype[index], table->typenum[index]);
    if (!ptype && table->dimcount[index] == 0) ptype = rowPointerTypeOf(letter, table->reftype[index], table->typenum[index]);
    if (ptype && table->constflags[index] == 1) ptype |= kConstTarget;
    // A pointer to a function being called is read as a long; its signature is noted.
    const bool function = functionPointer_ && letter == 'Q' && !table->reftype[index] && table->typenum[index] >= 0;
    if (function) signature_ = table->typenum[index];
    if (!structure && !scalarLetter(letter) && !ptype && !function) return false;
    if ((table->reftype[index] != 0 && !ptype) || table->bitwidth[index] || (table->constflags[index] && !(ptype & kConstTarget)))
      return false;
    if (table->address[index] == 0) return false;
    v->address = table->address[index];
    v->letter = function ? 'l' : letter;
    v->ptype = ptype;
    v->elemsize = ptype ? static_cast<int>(sizeof(long)) : structure ? G__classes.size[tag] : G__sizeofletter(v->letter);
    v->tagnum = structure ? tag : -1;
    v->dims.clear();
    if (table->dimcount[index] > 0) {
      v->dims = G__getbounds(table, index);
      for (int d : v->dims)
        if (d <= 0) return false;
    }
    for (size_t k = 0; k < code_->bindings.size(); ++k) {
      const Binding& o = code_->bindings[k];
      if (!o.valueread && o.table == table && o.slot == index && o.address == v->address && o.name == name) {
        v->anchor = static_cast<int>(k);  // named before: one anchor
        return true;
      }
    }
    Binding b{name, table, index, v->address, letter};
    b.tagnum = tag;
    b.reftype = table->reftype[index];
    b.typenum = table->typenum[index];
    b.constflags = table->constflags[index];
    b.dims = v->dims;
    b.size = v->elemsize;
    for (int d : v->dims) b.size *= d;
    code_->bindings.push_back(b);
    v->anchor = static_cast<int>(code_->bindings.size()) - 1;
    return true;
  }

  // The operand of the instruction just made is the variable's address (or a place in it).
  void relocate(const Var& v) {
    if (v.anchor == -1) return;
    const long at = v.anchor >= 0 ? code_->bindings[static_cast<size_t>(v.anchor)].address
                                  : code_->hoisted[static_cast<size_t>(-2 - v.anchor)].address;
    code_->relocs.push_back(Reloc{here() - 1, -1, false, v.anchor, code_->insns.back().a - at});
  }

  // Leaves the address of an access of a whole structure on the stack.
  bool structAddress(const Var& v) {
    if (v.letter != 'u' || v.ptype || v.rvalue || v.tagnum < 0) return false;
    if (v.indirect) return true;
    if (v.slot >= 0) {
      emit(LDFA, v.slot);
    } else {
      emit(PUSHK, v.address);
      relocate(v);
    }
    if (!v.dims.empty()) emit(ADD);  // the offset of an element or member is below it
    return true;
  }

  // Reads an access of a whole structure of class tag and leaves its address on the stack.
  // calls: also a call of a function returning one, whose result is left where it returns
  // structures (copied from before anything else runs).
  bool wholeStructure(int tag, bool calls = false) {
    const size_t start = p_;
    Var from;
    wholeStruct_ = true;
    const bool found = lvalueAddress(&from);
    wholeStruct_ = false;
    if (found) return from.letter == 'u' && !from.ptype && from.tagnum == tag && structAddress(from);
    p_ = start;
    blanks();
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    size_t q = e;
    while (t_[q] == ' ' || t_[q] == '\t') ++q;
    if (!calls || e == p_ || t_[q] != '(') return false;
    const std::string name(t_ + p_, e - p_);
    if (libraryCallable(name)) return false;
    p_ = q + 1;
    int type = 0;
    structResult_ = tag;
    const bool ok = call(name, &type);
    structResult_ = -1;
    return ok;
  }

  // Pushes the variable's value (its address parts on the stack are taken); false for a
  // structure as a whole.
  bool load(const Var& v) {
    static const std::map<int, std::pair<int, int>> ops = {
        {'c', {LD_C, LDX_C}}, {'b', {LD_B, LDX_B}}, {'g', {LD_G, LDX_G}}, {'s', {LD_S, LDX_S}},
        {'r', {LD_R, LDX_R}}, {'i', {LD_I, LDX_I}}, {'h', {LD_H, LDX_H}}, {'l', {LD_L, LDX_L}},
        {'k', {LD_L, LDX_L}}, {'d', {LD_D, LDX_D}}};
    if (v.rvalue) return true;
    const int letter = v.ptype ? 'l' : v.letter;
    auto o = ops.find(letter);
    if (o == ops.end()) return false;
    if (v.indirect) {
      emit(o->second.first - LD_C + LDA_C);
      return true;
    }
    if (v.slot >= 0 && v.dims.empty()) {
      emit(LDF, v.slot);
      return true;
    }
    if (v.slot >= 0) {
      emit(o->second.second - LDX_C + LDFX_C, v.slot);
      return true;
    }
    emit(v.dims.empty() ? o->second.first : o->second.second, v.address);
    relocate(v);
    return true;
  }

  // Stores the top (of static type 'type') into the variable, converting as the
  // interpreter's store does.
  bool store(const Var& v, int type) {
    if (type == 'y' || v.rvalue || v.readonly) return false;
    if (v.ptype) {
      if (!pointerAssignable(type, v.ptype) && !nullConstant(type)) return false;
    } else if (isPointer(type) || v.letter == 'u') {
      return false;
    }
    const int letter = v.ptype ? 'l' : v.letter;
    if (v.indirect) {
      int op;
      switch (letter) {
        case 'c': case 'b': op = STA_C; break;
        case 'g': op = STA_G; break;
        case 's': case 'r': op = STA_S; break;
        case 'i': case 'h': op = STA_I; break;
        case 'l': case 'k': op = STA_L; break;
        case 'd': op = STA_D; break;
        default: return false;
      }
      if (op == STA_D) convert(type, 'd');
      else if (op == STA_G) truth(type);
      else if (type == 'd') emit(D2L);
      emit(op);
      return true;
    }
    if (v.ptype) {
      if (v.slot >= 0 && v.dims.empty()) emit(STF_L, v.slot);
      else if (v.slot >= 0) emit(STFX_L, v.slot);
      else emit(v.dims.empty() ? ST_L : STX_L, v.address), relocate(v);
      return true;
    }
    if (v.slot >= 0 && v.dims.empty()) {
      if (v.letter == 'd') convert(type, 'd');
      else if (v.letter == 'g') truth(type);
      else if (type == 'd') emit(D2L);
      emit(frameStore(v.letter), v.slot);
      return true;
    }
    int op;
    switch (v.letter) {
      case 'c': case 'b': op = ST_C; break;
      case 'g': op = ST_G; break;
      case 's': case 'r': op = ST_S; break;
      case 'i': case 'h': op = ST_I; break;
      case 'l': case 'k': op = ST_L; break;
      case 'd': op = ST_D; break;
      default: return false;
    }
    if (op == ST_D) convert(type, 'd');
    else if (op == ST_G) truth(type);
    else if (type == 'd') emit(D2L);
    const bool array = !v.dims.empty();
    if (v.slot >= 0) emit(op - ST_C + STFX_C, v.slot);
    else emit(array ? op + (STX_C - ST_C) : op, v.address), relocate(v);
    return true;
  }

  // ---- precedence climbing over pure expressions ----
  bool expr(int* type) { return assignment(type); }

  // lvalue = value inside an expression: its value is the one stored, of the target's type.
  // A target reached through '*' is computed before the value, as the interpreter does;
  // any other target that acts keeps the text from reporting in place (see lvalueActs).
  bool assignment(int* type) {
    blanks();
    const size_t start = p_;
    if (assignmentAhead()) {
      const size_t mark = code_->insns.size();
      Var v;
      if (lvalueAddress(&v, true) && takeOp("=", "=")) {
        if (t_[start] != '*') noteLvalueActs(static_cast<int>(mark));
        int rt = 0;
        return assignment(&rt) && storeKept(v, rt, type);
      }
      p_ = start;
      code_->insns.resize(mark);
    }
    return conditional(type);
  }

  // Whether a plain '=' follows in the expression at the input, outside parentheses and
  // brackets and before its end, a ',' or a '?'.
  bool assignmentAhead() const {
    int depth = 0;
    for (size_t k = p_; t_[k]; ++k) {
      const char c = t_[k];
      if (c == '"' || c == '\'') {
        for (++k; t_[k] && t_[k] != c; ++k)
          if (t_[k] == '\\' && t_[k + 1]) ++k;
        if (!t_[k]) return false;
      } else if (c == '(' || c == '[') {
        ++depth;
      } else if (c == ')' || c == ']') {
        if (--depth < 0) return false;
      } else if (depth == 0 && (c == ',' || c == '?' || c == ':')) {
        return false;
      } else if (c == '=') {
        if (t_[k + 1] == '=') ++k;
        else if (depth == 0 && k > 0 && !std::strchr("=!<>+-*/%&|^", t_[k - 1])) return true;
      }
    }
    return false;
  }

  // Stores the value on top (of static type rt) into v and leaves the value stored, of
  // type *type. A target whose address or offset is on the stack keeps the value in a
  // frame slot of its own meanwhile (only a whole function has one).
  bool storeKept(const Var& v, int rt, int* type) {
    if (rt == 'y' || v.rvalue || v.readonly) return false;
    const int letter = v.ptype ? 'l' : v.letter;
    if (v.ptype ? !pointerAssignable(rt, v.ptype) && !nullConstant(rt) : !convertTo(rt, letter)) return false;
    const int stored = v.ptype ? v.ptype : loadType(letter);
    emit(DUP);
    if (v.dims.empty() && !v.indirect) {
      if (!store(v, stored)) return false;
    } else {
      if (!code_->scope) return false;
      const int keep = code_->scope->add("", letter);
      code_->scope->blocks.back().erase("");
      emit(frameStore(letter), keep);
      if (!store(v, stored)) return false;
      emit(LDF, keep);
    }
    *type = typeOf(v);
    return true;
  }

  // a ? b : c, both sides of one type (or a pointer and the constant 0).
  bool conditional(int* type) {
    if (!logicalOr(type)) return false;
    if (!takeOp("?", "")) return true;
    if (*type == 'y') return false;
    truth(*type);
    const int jz = here();
    emit(JZ, 0);
    int b = 0;
    if (!conditional(&b) || b == 'y' || !take(":")) return false;
    const int jmp = here();
    emit(JMP, 0);
    code_->insns[static_cast<size_t>(jz)].a = here();
    int c = 0;
    if (!conditional(&c) || (c != b && !(isPointer(b) && nullConstant(c)))) return false;
    code_->insns[static_cast<size_t>(jmp)].a = here();
    *type = b;
    return true;
  }

  bool logicalOr(int* type) { return shortCircuit(type, "||", &ExprCompiler::logicalAnd); }
  bool logicalAnd(int* type) { return shortCircuit(type, "&&", &ExprCompiler::bitOr); }

  // a || b and a && b: the right side is evaluated only when the left one does not decide;
  // the result is 1 or 0. `||` jumps on a true side, `&&` on a false one.
  bool shortCircuit(int* type, const char* op, bool (ExprCompiler::*side)(int*)) {
    if (!(this->*side)(type)) return false;
    const bool isOr = op[0] == '|';
    const int jump = isOr ? JNZ : JZ;
    while (takeOp(op, "=")) {
      if (*type == 'y') return false;
      truth(*type);
      const int j1 = here();
      emit(jump, 0);
      int r = 0;
      if (!(this->*side)(&r) || r == 'y') return false;
      truth(r);
      const int j2 = here();
      emit(jump, 0);
      emit(PUSHK, isOr ? 0 : 1);
      emit(JMP, here() + 2);
      code_->insns[j1].a = here();
      code_->insns[j2].a = here();
      emit(PUSHK, isOr ? 1 : 0);
      *type = 'i';
    }
    return true;
  }
  bool bitOr(int* type) {
    if (!bitXor(type)) return false;
    while (takeOp("|", "|=")) {
      int r = 0;
      if (!bitXor(&r) || !binary(OR, *type, r, type, false)) return false;
    }
    return true;
  }
  bool bitXor(int* type) {
    if (!bitAnd(type)) return false;
    while (takeOp("^", "=")) {
      int r = 0;
      if (!bitAnd(&r) || !binary(XOR, *type, r, type, false)) return false;
    }
    return true;
  }
  bool bitAnd(int* type) {
    if (!equality(type)) return false;
    while (takeOp("&", "&=")) {
      int r = 0;
      if (!equality(&r) || !binary(AND, *type, r, type, false)) return false;
    }
    return true;
  }
  bool equality(int* type) {
    if (!relational(type)) return false;
    for (;;) {
      int op;
      if (takeOp("==", "")) op = EQ;
      else if (takeOp("!=", "")) op = NE;
      else return true;
      int r = 0;
      if (!relational(&r) || !compare(op, *type, r)) return false;
      *type = 'i';
    }
  }
  bool relational(int* type) {
    if (!shift(type)) return false;
    for (;;) {
      int op;
      if (takeOp("<=", "")) op = LE;
      else if (takeOp(">=", "")) op = GE;
      else if (takeOp("<", "<=")) op = LT;
      else if (takeOp(">", ">=")) op = GT;
      else return true;
      int r = 0;
      if (!shift(&r) || !compare(op, *type, r)) return false;
      *type = 'i';
    }
  }
  bool shift(int* type) {
    if (!additive(type)) return false;
    for (;;) {
      int op;
      if (takeOp("<<", "=")) op = SHL;
      else if (takeOp(">>", "=")) op = SHR;
      else return true;
      int r = 0;
      if (!additive(&r) || !binary(op, *type, r, type, false)) return false;
    }
  }
  bool additive(int* type) {
    if (!multiplicative(type)) return false;
    for (;;) {
      int op;
      if (takeOp("+", "+=")) op = ADD;
      else if (takeOp("-", "-=>")) op = SUB;
      else return true;
      int r = 0;
      if (!multiplicative(&r) || !binary(op, *type, r, type, false)) return false;
    }
  }
  bool multiplicative(int* type) {
    if (!unary(type)) return false;
    for (;;) {
      int op;
      if (takeOp("*", "=")) op = MUL;
      else if (takeOp("/", "=")) op = DIVS;
      else if (takeOp("%", "=")) op = MODS;
      else return true;
      int r = 0;
      if (!unary(&r) || !binary(op, *type, r, type, false)) return false;
    }
  }
  bool unary(int* type) {
    blanks();
    if (take("++") || take("--")) return increment(t_[p_ - 1] == '+', false, type);
    if (takeOp("-", "=")) {
      if (!unary(type)) return false;
      if (*type == 'd') emit(DNEG);
      else if (*type == 'i') emit(NEG), emit(WRAPI);
      else if (*type == 'h') emit(NEG), emit(WRAPH);
      else if (*type == 'l' || *type == 'k') emit(NEG);
      else return false;
      return true;
    }
    if (takeOp("+", "=")) return unary(type);
    if (takeOp("!", "=")) {
      if (!unary(type) || *type == 'y') return false;
      emit(*type == 'd' ? DLNOT : LNOT);
      *type = 'i';
      return true;
    }
    if (takeOp("~", "")) {
      if (!unary(type) || *type != 'i') return false;
      emit(BNOT);
      return true;
    }
    if (t_[p_] == '*') {
      // *p: the value pointed at.
      Var v;
      if (!lvalueAddress(&v) || !load(v)) return false;
      *type = typeOf(v);
      return true;
    }
    if (t_[p_] == '&' && t_[p_ + 1] != '&') {
      // &x of a variable outside a frame, of an element or member: its address, unchecked.
      ++p_;
      Var v;
      addressTaken_ = true;
      const bool found = lvalueAddress(&v);
      addressTaken_ = false;
      if (!found || v.rvalue || v.slot >= 0) return false;
      if (v.checkpc >= 0) {
        // Taking the address reads nothing: the check becomes the addition alone.
        Insn& check = code_->insns[static_cast<size_t>(v.checkpc)];
        if (check.op != PADDR) return false;
        check = Insn{ADD, 0, 0};
      }
      const int pt = v.ptype ? pointerType(pointerTarget(v.ptype), pointerTag(v.ptype), pointerLevel(v.ptype) + 1)
                             : pointerTypeOf(std::toupper(v.letter), v.tagnum, 0, -1);
      if (!pt || (v.ptype && pointerLevel(v.ptype) >= 3)) return false;
      if (!v.indirect) {
        emit(PUSHK, v.address);
        relocate(v);
        if (!v.dims.empty()) emit(ADD);
      }
      *type = pt;
      return true;
    }
    return postfix(type);
  }
  bool postfix(int* type) {
    // A scalar variable followed by ++ or --.
    {
      blanks();
      size_t e = p_;
      while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
      size_t q = e;
      while (t_[q] == ' ' || t_[q] == '\t') ++q;
      if (e > p_ && identStart(static_cast<unsigned char>(t_[p_])) &&
          (std::strncmp(t_ + q, "++", 2) == 0 || std::strncmp(t_ + q, "--", 2) == 0)) {
        const bool inc = t_[q] == '+';
        if (!increment(inc, true, type)) return false;
        p_ = q + 2;
        return true;
      }
    }
    if (!primary(type)) return false;
    blanks();
    if (std::strncmp(t_ + p_, "++", 2) == 0 || std::strncmp(t_ + p_, "--", 2) == 0) return false;
    return true;
  }
  bool primary(int* type) {
    blanks();
    const int c = static_cast<unsigned char>(t_[p_]);
    if (c == '(') {
      // An access in parentheses with its members or indexes after it: (*p).m, (*p)[i].
      const size_t start = p_;
      const size_t mark = code_->insns.size();
      Var v;
      if (lvalueAddress(&v)) {
        if (load(v)) {
          *type = typeOf(v);
          return true;
        }
        return false;
      }
      p_ = start;
      code_->insns.resize(mark);
      ++p_;
      blanks();
      size_t e = p_;
      while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
      const std::string first(t_ + p_, e - p_);
      if (e > p_ && (G__istypeword(first.c_str()) || first == "struct" || first == "union" || first == "enum" ||
                     first == "bool" || first == "const" || compiledTypedef(first) >= 0))
        return cast(type);
      if (!expr(type)) return false;
      return take(")");
    }
    if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(t_[p_ + 1])))) return number(type);
    if (c == '\'') return character(type);
    if (c == '"') return literal(type);
    if (identStart(c)) {
      size_t e = p_;
      while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
      size_t q = e;
      while (t_[q] == ' ' || t_[q] == '\t') ++q;
      if (e - p_ == 6 && std::strncmp(t_ + p_, "sizeof", 6) == 0) {
        const size_t start = p_;
        if (t_[q] == '(' && sizeOfType(q, type)) return true;
        p_ = start;
        return sizeOfVariable(e, type);
      }
      if ((t_[q] == '(' || t_[q] == '[') && pointerCall(type)) return true;
      if (t_[q] == '(') {
        const std::string name(t_ + p_, e - p_);
        const size_t start = p_;
        p_ = q + 1;
        if (libraryCallable(name)) return libcall(name, start == dropped_, type);
        return call(name, type) && pointedAt(type);
      }
      if (namedConstant(std::string(t_ + p_, e - p_), type)) {
        p_ = e;
        return true;
      }
      Var v;
      if (!lvalueAddress(&v) || !load(v)) return false;
      *type = typeOf(v);
      return true;
    }
    return false;
  }
 public:
  // The value of a name that stands for a constant: a macro constant or an enumerator
  // (a constant int of the globals). Its value is the one the interpreter reads.
  static bool constantValue(const std::string& name, Code* code, G__value* value) {
    if (code->scope && code->scope->find(name) != -1) return false;
    for (const auto& b : code->hoistscopes)
      if (b.count(name)) return false;
    int index = 0;
    G__vartable* table = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index);
    if (!table || index < 0 || index >= G__MEMDEPTH || !table->address[index] || table->dimcount[index] > 0 ||
        table->reftype[index])
      return false;
    const int letter = table->type[index];
    bool global = false;
    for (G__vartable* g = &G__globalvars; g && !global; g = g->next) global = g == table;
    if (!global) return false;
    if (letter == 'p') {
      long l;
      std::memcpy(&l, reinterpret_cast<const void*>(table->address[index]), sizeof l);
      *value = G__makeint(l >= INT_MIN && l <= INT_MAX ? 'i' : 'l', l);
    } else if (letter == 'P') {
      double d;
      std::memcpy(&d, reinterpret_cast<const void*>(table->address[index]), sizeof d);
      *value = G__nullvalue;
      value->type = 'd';
      value->obj.d = d;
    } else if (letter == 'i' && (table->constflags[index] & 1) && table->tagnum[index] >= 0 &&
               G__classes.type[table->tagnum[index]] == 'e') {
      int iv;
      std::memcpy(&iv, reinterpret_cast<const void*>(table->address[index]), sizeof iv);
      *value = G__makeint('i', iv);
    } else if (letter == 'g' && (table->constflags[index] & 1) && (name == "true" || name == "false")) {
      // The built-in truth values, taken as the int they promote to.
      *value = G__makeint('i', *reinterpret_cast<const unsigned char*>(table->address[index]) != 0);
    } else {
      return false;
    }
    code->bindings.push_back(Binding{name, table, index, table->address[index], letter});
    return true;
  }

 private:
  bool namedConstant(const std::string& name, int* type) {
    G__value v;
    if (!constantValue(name, code_, &v)) return false;
    if (v.type == 'd') {
      long bits;
      std::memcpy(&bits, &v.obj.d, sizeof bits);
      emit(PUSHD, bits);
    } else {
      emit(PUSHK, v.obj.i);
    }
    *type = v.type;
    return true;
  }
  // sizeof of a type (the input at its '('): the interpreter's value, a constant. The size
  // of an expression is left to the interpreter (its names may be frame slots).
  bool sizeOfType(size_t open, int* type) {
    size_t k = open + 1;
    while (t_[k] == ' ') ++k;
    size_t e = k;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    const std::string first(t_ + k, e - k);
    if (!(first == "struct" || first == "union" || (e > k && G__istypeword(first.c_str())))) return false;
    size_t close = e;
    while (t_[close] && t_[close] != ')' && t_[close] != '(' && t_[close] != '[') ++close;
    if (t_[close] != ')') return false;
    const std::string text(t_ + p_, close + 1 - p_);
    const int skip = G__skipexec;
    G__skipexec = 0;
    const G__value v = G__getexpr(text.c_str());
    G__skipexec = skip;
    if (!v.type || std::isupper(v.type) || G__isfloatingletter(v.type)) return false;
    const long n = G__int(v);
    if (n <= 0 || n > INT_MAX) return false;
    emit(PUSHK, n);
    *type = loadType(v.type);
    p_ = close + 1;
    return true;
  }

  // sizeof of a variable or of what a pointer points at ("sizeof *p", "sizeof(a)"), the
  // input past the word: a constant of the type the interpreter gives sizeof.
  bool sizeOfVariable(size_t at, int* type) {
    p_ = at;
    const bool paren = take("(");
    int derefs = 0;
    while (take("*")) ++derefs;
    blanks();
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    if (e == p_ || !identStart(static_cast<unsigned char>(t_[p_])) || derefs > 1) return false;
    const std::string name(t_ + p_, e - p_);
    p_ = e;
    if (paren && !take(")")) return false;
    Var v;
    if (!resolve(name, &v, true)) return false;
    long size = 0;
    if (derefs == 0) {
      size = v.ptype ? static_cast<long>(sizeof(long)) : v.elemsize;
      for (int d : v.dims) size *= d;
    } else if (!v.dims.empty()) {
      size = v.elemsize;
      for (size_t d = 1; d < v.dims.size(); ++d) size *= v.dims[d];
    } else if (v.ptype) {
      size = pointeeSize(v.ptype);
    }
    if (size <= 0 || size > INT_MAX) return false;
    const int skip = G__skipexec;
    G__skipexec = 0;
    const G__value unit = G__getexpr("sizeof(char)");
    G__skipexec = skip;
    if (!unit.type || std::isupper(unit.type) || G__isfloatingletter(unit.type)) return false;
    emit(PUSHK, size);
    *type = loadType(unit.type);
    return true;
  }

  // A type in parentheses and what follows it, the input after the '(': "(T *)" over a
  // pointer or the constant 0, "(T)" over a scalar (converted as a store into a T would).
  // Anything else (typedef names, arrays, functions) is left to the interpreter.
  bool cast(int* type) {
    std::vector<std::string> words;
    bool isconst = false;
    int tag = -1;
    for (;;) {
      blanks();
      size_t e = p_;
      while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
      if (e == p_) break;
      const std::string w(t_ + p_, e - p_);
      p_ = e;
      if (w == "const") {
        isconst = true;
      } else if (w == "struct" || w == "union") {
        std::string name;
        if (!words.empty() || tag >= 0 || !memberName(t_, &p_, &name)) return false;
        tag = G__lookuptagname(name.c_str(), 1);
        if (!plainStructure(tag)) return false;
      } else if (w == "enum") {
        // An enumeration converts as an int.
        std::string name;
        if (!words.empty() || tag >= 0 || !memberName(t_, &p_, &name) || !enumeration(G__lookuptagname(name.c_str(), 1)))
          return false;
        words.push_back("int");
      } else if (const int n = compiledTypedef(w); n >= 0 && G__typedefs.type[n] == 'u') {
        if (!words.empty() || tag >= 0) return false;
        tag = G__typedefs.tagnum[n];
      } else if (w == "void") {
        words.push_back(w);
      } else {
        words.push_back(w);
      }
    }
    int level = 0;
    while (take("*")) {
      ++level;
      // "T * const *": the pointer itself being const changes nothing read through it.
      const size_t at = p_;
      if (!(take("const") && !identChar(static_cast<unsigned char>(t_[p_])))) p_ = at;
    }
    if (!take(")") || level > 3) return false;
    int letter;
    if (tag < 0 && words.empty()) return false;
    if (tag >= 0) letter = words.empty() ? 'u' : 0;
    else if (words.size() == 1 && words[0] == "void") letter = 'y';
    else letter = scalarTypeLetter(words);
    if (!letter || (letter == 'y' && !level) || (letter == 'u' && !level)) return false;
    int operand = 0;
    if (!unary(&operand) || operand == 'y') return false;
    if (level) {
      if (!isPointer(operand) && !nullConstant(operand)) return false;
      *type = pointerType(letter, tag, level) | (isconst ? kConstTarget : 0);
      return true;
    }
    if (isPointer(operand)) return false;
    if (letter == 'd') convert(operand, 'd');
    else if (letter == 'g') truth(operand), emit(PUSHK, 0), emit(NE);
    else if (operand == 'd') emit(D2L);
    if (letter != 'd' && letter != 'l' && letter != 'k' && letter != operand) emit(CVT, letter);
    *type = loadType(letter);
    return true;
  }

  // A call of a global function with scalar arguments: the arguments are converted to
  // the parameters' types and the machine calls the function's compiled code (or the
  // interpreter when it has none). The value has the declared result's type; 'y' void.
  bool call(const std::string& name, int* type) {
    // Count the arguments first: their conversions depend on the function chosen.
    int argc = 0;
    {
      int depth = 0;
      bool any = false;
      size_t k = p_;
      for (; t_[k]; ++k) {
        const char c = t_[k];
        if (c == '"' || c == '\'') return false;  // literals are left to the interpreter
        if (c == '(' || c == '[') ++depth;
        else if (c == ')' || c == ']') {
          if (depth == 0) break;
          --depth;
        } else if (c == ',' && depth == 0) {
          ++argc;
        } else if (c != ' ' && c != '\t') {
          any = true;
        }
      }
      if (!t_[k]) return false;
      if (any) ++argc;
      else if (argc) return false;
    }
    G__functable* table = nullptr;
    int index = 0;
    // Only a function that compiles is called: nothing in its code can fail, so no
    // report of the interpreter's has to be reproduced after the call.
    if (!findGlobalFunction(name, argc, &table, &index) || !functionCallable(table, index)) return false;
    if ((table->rettype[index] == 'u') != (structResult_ >= 0) ||
        (structResult_ >= 0 && table->rettagnum[index] != structResult_))
      return false;
    structResult_ = -1;  // not for the arguments
    for (int a = 0; a < argc; ++a) {
      int at = 0;
      const int pt = paramPointerType(table, index, a);
      if (structureParam(table, index, a)) {
        // A structure by value: its address, which the callee copies from.
        if (!wholeStructure(table->paramtagnum[index][a])) return false;
      } else if (!expr(&at) || !convertToSlot(at, table->paramtype[index][a], pt)) {
        return false;
      }
      if (!take(a + 1 < argc ? "," : ")")) return false;
    }
    if (argc == 0 && !take(")")) return false;
    Callee callee;
    callee.table = table;
    callee.index = index;
    callee.argc = argc;
    code_->callees.push_back(callee);
    emit(CALL, static_cast<long>(code_->callees.size() - 1), argc);
    const int r = table->rettype[index];
    const int rp = pointerTypeOf(r, table->rettagnum[index], table->retreftype[index], table->rettypenum[index]);
    *type = r == 'y' ? 'y' : rp ? rp : loadType(r);
    return true;
  }

  // A call through a pointer to a function of scalar parameters and result, held in a global
  // variable or an element of a global array of them: "fp(args)", "table[i](args)". The
  // pointer is read first, then the arguments, as the interpreter reads them. False, with
  // nothing emitted, for any other text.
  bool pointerCall(int* type) {
    const size_t start = p_;
    const size_t mark = code_->insns.size();
    size_t e = p_;
    while (identChar(static_cast<unsigned char>(t_[e]))) ++e;
    const std::string name(t_ + p_, e - p_);
    int found = 0;
    G__vartable* table = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &found);
    if (!table || found < 0 || found >= G__MEMDEPTH || table->type[found] != 'Q') return false;
    Var v;
    signature_ = -1;
    functionPointer_ = true;
    const bool direct = t_[e + std::strspn(t_ + e, " \t")] == '(';
    if (direct) p_ = e;
    bool ok = !(code_->scope && code_->scope->find(name) != -1) &&
              (direct ? resolve(name, &v) && v.dims.empty() : lvalueAddress(&v) && !v.rvalue);
    functionPointer_ = false;
    std::vector<int> params;
    int result = 0;
    if (ok && signature_ >= 0 && signatureLetters(signature_, &params, &result) && load(v) && take("(")) {
      const int argc = static_cast<int>(params.size());
      for (int a = 0; ok && a < argc; ++a) {
        int at = 0;
        ok = expr(&at) && convertTo(at, params[static_cast<size_t>(a)]) && take(a + 1 < argc ? "," : ")");
      }
      if (ok && (argc > 0 || take(")"))) {
        Callee callee;
        callee.pointer = true;
        callee.argc = argc;
        callee.params = params;
        callee.result = result;
        code_->callees.push_back(callee);
        emit(CALL, static_cast<long>(code_->callees.size() - 1), argc + 1);
        *type = result == 'y' ? 'y' : loadType(result);
        return true;
      }
    }
    p_ = start;
    code_->insns.resize(mark);
    return false;
  }

  // The storage letters of the parameters and result of a pointer to a function's
  // signature ("int (*)(int,double)"); false when one is not a scalar (or void).
  static bool signatureLetters(int typenum, std::vector<int>* params, int* result) {
    if (typenum < 0 || typenum >= G__typedefs.alltype || !G__typedefs.name[typenum]) return false;
    const std::string text = G__typedefs.name[typenum];
    const size_t star = text.find(" (*)(");
    if (star == std::string::npos || text.back() != ')') return false;
    auto letterOf = [](const std::string& type) {
      std::vector<std::string> words;
      for (size_t k = 0; k < type.size();) {
        if (type[k] == ' ') {
          ++k;
          continue;
        }
        size_t w = k;
        while (w < type.size() && identChar(static_cast<unsigned char>(type[w]))) ++w;
        if (w == k) return 0;  // '*', '&', '[': not a scalar
        words.push_back(type.substr(k, w - k));
        k = w;
      }
      if (words.size() == 1 && words[0] == "void") return static_cast<int>('y');
      return scalarTypeLetter(words);
    };
    *result = letterOf(text.substr(0, star));
    if (!*result) return false;
    const std::string list = text.substr(star + 5, text.size() - star - 6);
    params->clear();
    if (list.find_first_not_of(' ') == std::string::npos || letterOf(list) == 'y') return true;
    for (size_t k = 0; k <= list.size();) {
      size_t comma = list.find(',', k);
      if (comma == std::string::npos) comma = list.size();
      const int letter = letterOf(list.substr(k, comma - k));
      if (!letter || letter == 'y') return false;
      params->push_back(letter);
      k = comma + 1;
    }
    return params->size() <= 16;
  }

  // Library functions whose value compiled code uses: their only checks are of texts
  // readable up to their end (of type char* or void*), which the machine makes first, so
  // that a failing one hands the unit to the interpreter before anything was said.
  // nulltext: a text that may be null instead (an int 0 too); keepsstate: see LibCall.
  struct TextFunction {
    const char* name;
    size_t argc;
    int result;
    std::vector<int> texts;
    int nulltext;
    bool keepsstate;
    Slot (*direct)(const long* args);
  };
  static char* text(long address) { return reinterpret_cast<char*>(address); }
  static Slot slot(long v) {
    Slot s;
    s.i = v;
    return s;
  }
  static Slot slot(const char* p) { return slot(reinterpret_cast<long>(p)); }
  static bool inClass(long c) { return c == EOF || (c >= 0 && c <= 255); }
  static const TextFunction* textFunction(const std::string& name, size_t argc) {
    static const TextFunction functions[] = {
        {"strlen", 1, 'h', {0}, -1, false, [](const long* v) { return slot(static_cast<long>(std::strlen(text(v[0])))); }},
        {"strcmp", 2, 'i', {0, 1}, -1, false, [](const long* v) { return slot(std::strcmp(text(v[0]), text(v[1]))); }},
        {"strchr", 2, 'C', {0}, -1, false, [](const long* v) { return slot(std::strchr(text(v[0]), static_cast<int>(v[1]))); }},
        {"strrchr", 2, 'C', {0}, -1, false, [](const long* v) { return slot(std::strrchr(text(v[0]), static_cast<int>(v[1]))); }},
        {"strstr", 2, 'C', {0, 1}, -1, false, [](const long* v) { return slot(std::strstr(text(v[0]), text(v[1]))); }},
        {"strpbrk", 2, 'C', {0, 1}, -1, false, [](const long* v) { return slot(std::strpbrk(text(v[0]), text(v[1]))); }},
        {"strspn", 2, 'h', {0, 1}, -1, false, [](const long* v) { return slot(static_cast<long>(std::strspn(text(v[0]), text(v[1])))); }},
        {"strcspn", 2, 'h', {0, 1}, -1, false, [](const long* v) { return slot(static_cast<long>(std::strcspn(text(v[0]), text(v[1])))); }},
        {"atoi", 1, 'i', {0}, -1, false, [](const long* v) { return slot(std::atoi(text(v[0]))); }},
        {"atol", 1, 'l', {0}, -1, false, [](const long* v) { return slot(std::atol(text(v[0]))); }},
        {"atof", 1, 'd', {0}, -1, false, [](const long* v) {
           Slot s;
           s.d = std::atof(text(v[0]));
           return s;
         }},
        {"strtok", 2, 'C', {0, 1}, 0, true, [](const long* v) { return slot(std::strtok(text(v[0]), text(v[1]))); }},
        // Character classes take EOF and the values of unsigned char; any other value is
        // in no class and is not converted, as the library table has it.
        {"isalnum", 1, 'i', {}, -1, false, [](const long* v) { return slot(inClass(v[0]) ? std::isalnum(static_cast<int>(v[0])) : 0); }},
        {"isalpha", 1, 'i', {}, -1, false, [](const long* v) { return slot(inClass(v[0]) ? std::isalpha(static_cast<int>(v[0])) : 0); }},
        {"isdigit", 1, 'i', {}, -1, false, [](const long* v) { return slot(inClass(v[0]) ? std::isdigit(static_cast<int>(v[0])) : 0); }},
        {"islower", 1, 'i', {}, -1, false, [](const long* v) { return slot(inClass(v[0]) ? std::islower(static_cast<int>(v[0])) : 0); }},
        {"isupper", 1, 'i', {}, -1, false, [](const long* v) { return slot(inClass(v[0]) ? std::isupper(static_cast<int>(v[0])) : 0); }},
        {"isspace", 1, 'i', {}, -1, false, [](const long* v) { return slot(inClass(v[0]) ? std::isspace(static_cast<int>(v[0])) : 0); }},
        {"ispunct", 1, 'i', {}, -1, false, [](const long* v) { return slot(inClass(v[0]) ? std::ispunct(static_cast<int>(v[0])) : 0); }},
        {"tolower", 1, 'i', {}, -1, false, [](const long* v) { return slot(inClass(v[0]) ? std::tolower(static_cast<int>(v[0])) : v[0]); }},
        {"toupper", 1, 'i', {}, -1, false, [](const long* v) { return slot(inClass(v[0]) ? std::toupper(static_cast<int>(v[0])) : v[0]); }},
    };
    for (const TextFunction& f : functions)
      if (name == f.name && argc == f.argc) return &f;
    return nullptr;
  }

  // The library functions a loop may call directly: those of the library table and the
  // formatted output, when no function of the script takes the name.
  static bool libraryCallable(const std::string& name) {
    if (!G__clibraryhas(name.c_str()) && name != "sprintf" && name != "printf" && name != "putchar") return false;
    if (G__searchfunctemplate(name.c_str())) return false;
    for (G__functable* b = &G__globalfuncs; b; b = b->next)
      for (int k = 0; k < b->funccount; ++k)
        if (b->name[k] && name == b->name[k]) return false;
    return true;
  }

  bool libcall(const std::string& name, bool dropped, int* type) {
    // The argument texts, split at the commas outside parentheses and literals.
    std::vector<std::string> texts;
    {
      int depth = 0;
      std::string cur;
      bool any = false;
      size_t k = p_;
      for (; t_[k]; ++k) {
        const char c = t_[k];
        if (c == '"' || c == '\'') {
          const size_t open = k;
          for (++k; t_[k] && t_[k] != c; ++k)
            if (t_[k] == '\\' && t_[k + 1]) ++k;
          if (!t_[k]) return false;
          cur.append(t_ + open, k - open + 1);
          any = true;
          continue;
        }
        if (c == '(' || c == '[') ++depth;
        else if (c == ')' || c == ']') {
          if (depth == 0) break;
          --depth;
        } else if (c == ',' && depth == 0) {
          texts.push_back(cur);
          cur.clear();
          continue;
        }
        if (c != ' ' && c != '\t') any = true;
        cur.push_back(c);
      }
      if (!t_[k]) return false;
      if (any || !texts.empty()) texts.push_back(cur);
      const size_t after = k + 1;
      size_t q = after;
      while (t_[q] == ' ' || t_[q] == '\t') ++q;
      if (t_[q]) dropped = false;
      p_ = after;
    }
    LibCall lc;
    lc.name = name;
    lc.hash = G__namehash(name.c_str());
    if ((name == "malloc" || name == "free") && texts.size() == 1) lc.heap = name[0];
    else if (name == "calloc" && texts.size() == 2) lc.heap = 'c';
    lc.valueused = !dropped;
    if (lc.valueused) {
      if (const TextFunction* f = textFunction(name, texts.size())) {
        lc.result = f->result;
        lc.texts = f->texts;
        lc.nulltext = f->nulltext;
        lc.keepsstate = f->keepsstate;
        lc.direct = f->direct;
      } else if ((name == "malloc" && texts.size() == 1) || (name == "calloc" && texts.size() == 2))
        lc.result = 'Y', lc.allocates = true;
      else if (const int pure = G__clibrarypureresult(name.c_str(), static_cast<int>(texts.size()))) lc.result = pure;
      else return false;
    }
    std::vector<Reloc> argrelocs;  // their call's index is known once it is stored
    for (size_t a = 0; a < texts.size(); ++a) {
      const std::string& text = texts[a];
      size_t b = 0;
      while (b < text.size() && text[b] == ' ') ++b;
      size_t e = text.size();
      while (e > b && text[e - 1] == ' ') --e;
      const std::string arg = text.substr(b, e - b);
      if (arg.empty()) return false;
      LibArg la;
      Var v;
      const bool plain = identStart(static_cast<unsigned char>(arg[0])) &&
                        std::all_of(arg.begin(), arg.end(), [](char c) { return identChar(static_cast<unsigned char>(c)); });
      if (arg[0] == '"' || (plain && resolve(arg, &v) && !v.dims.empty() && v.slot < 0)) {
        // A literal or an array: its value is the one the interpreter gives, once.
        if (arg[0] == '"' && arg.back() != '"') return false;
        const int skip = G__skipexec;
        G__skipexec = 0;
        la.value = G__getexpr(arg.c_str());
        G__skipexec = skip;
        if (la.value.type != 'C' || !la.value.obj.i) return false;
        la.constant = true;
        if (arg[0] != '"' && v.anchor >= 0)
          argrelocs.push_back(Reloc{0, static_cast<int>(a), false, v.anchor, la.value.obj.i - v.address});
      } else {
        ExprCompiler sub(code_, arg.c_str());
        int at = 0;
        if (!sub.expr(&at) || !sub.atEnd() || at == 'y' || isRowPointer(at)) return false;
        if (isPointer(at)) {
          // A pointer goes as the interpreter's pointer of its letter (an address).
          at = pointerLevel(at) != 1 ? 'Y' : std::toupper(pointerTarget(at));
        }
        la.letter = at;
        if (plain && resolve(arg, &v) && v.dims.empty() && v.slot < 0) {
          la.letter = v.letter;  // a plain variable keeps its own type, as interpreted
          la.ref = v.address;
          if (v.anchor != -1) argrelocs.push_back(Reloc{0, static_cast<int>(a), true, v.anchor, 0});
        }
        ++lc.computed;
      }
      lc.args.push_back(la);
    }
    for (int t : lc.texts) {
      // A text argument of another type is refused by the function's own checks.
      const LibArg& la = lc.args[static_cast<size_t>(t)];
      const int letter = la.constant ? la.value.type : la.letter;
      if (letter != 'C' && letter != (t == lc.nulltext ? 'i' : 'Y')) return false;
    }
    for (const LibArg& la : lc.args)
      if (la.letter == 'd') lc.direct = nullptr;  // the machine passes integers and addresses
    if (lc.valueused && lc.result == 'd' && lc.computed == static_cast<int>(lc.args.size())) {
      lc.math = G__clibrarymath(name.c_str(), lc.computed);
      for (const LibArg& la : lc.args)
        if (la.letter != 'd' && !(la.letter && std::strchr("cbgsrihl", la.letter))) lc.math = G__mathroutine{};
    }
    lc.param = std::make_shared<G__param>();
    lc.param->paran = static_cast<int>(lc.args.size());
    for (size_t a = 0; a < texts.size() && a < static_cast<size_t>(G__MAXFUNCPARA); ++a)
      std::snprintf(lc.param->parameter[a], G__ONELINE, "%s", texts[a].c_str());
    code_->libcalls.push_back(lc);
    for (Reloc& r : argrelocs) {
      r.at = static_cast<int>(code_->libcalls.size() - 1);
      code_->relocs.push_back(r);
    }
    emit(LIBCALL, static_cast<long>(code_->libcalls.size() - 1));
    *type = lc.allocates ? pointerType('y', -1, 1)
            : lc.result == 'C' ? pointerType('c', -1, 1)
            : lc.valueused ? loadType(lc.result) : 'i';
    return true;
  }

  bool number(int* type) {
    const char* s = t_ + p_;
    size_t e = 0;
    while (identChar(static_cast<unsigned char>(s[e])) || s[e] == '.') ++e;
    const std::string tok(s, e);
    bool floating = tok.find('.') != std::string::npos;
    const bool hex = tok.size() > 1 && tok[0] == '0' && (tok[1] == 'x' || tok[1] == 'X');
    if (!hex && (tok.find('e') != std::string::npos || tok.find('E') != std::string::npos)) return false;
    if (floating) {
      char* end = nullptr;
      const double d = std::strtod(tok.c_str(), &end);
      if (*end) return false;  // suffixes (float, long double) are left to the interpreter
      long bits;
      std::memcpy(&bits, &d, sizeof bits);
      emit(PUSHD, bits);
      *type = 'd';
    } else {
      char* end = nullptr;
      errno = 0;
      const unsigned long u = std::strtoul(tok.c_str(), &end, 0);
      if (errno) return false;
      // An integer suffix: u (unsigned int), l (long), ul or lu (unsigned long).
      std::string suffix(end);
      for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      int letter = 0;
      if (suffix.empty() && u <= static_cast<unsigned long>(INT_MAX)) letter = 'i';
      else if (suffix == "u" && u <= static_cast<unsigned long>(UINT_MAX)) letter = 'h';
      else if (suffix == "l" && u <= static_cast<unsigned long>(LONG_MAX)) letter = 'l';
      else if (suffix == "ul" || suffix == "lu") letter = 'k';
      if (!letter) return false;
      emit(PUSHK, static_cast<long>(u));
      *type = letter;
    }
    p_ += e;
    return true;
  }
  // A string literal (adjacent ones joined): the address of its constant, as the
  // interpreter gives it, read once while compiling.
  bool literal(int* type) {
    size_t e = p_;
    for (;;) {
      for (++e; t_[e] && t_[e] != '"'; ++e)
        if (t_[e] == '\\' && t_[e + 1]) ++e;
      if (!t_[e]) return false;
      size_t n = ++e;
      while (t_[n] == ' ' || t_[n] == '\t') ++n;
      if (t_[n] != '"') break;
      e = n;
    }
    const std::string text(t_ + p_, e - p_);
    const int skip = G__skipexec;
    G__skipexec = 0;
    const G__value v = G__getexpr(text.c_str());
    G__skipexec = skip;
    if (v.type != 'C' || !v.obj.i) return false;
    emit(PUSHK, v.obj.i);
    *type = pointerType('c', -1, 1);
    p_ = e;
    return pointedAt(type);
  }

  // A pointer value just computed (a call's result, a literal), reached through -> or []:
  // what it points at. Any other pointer or value stays as it is.
  bool pointedAt(int* type) {
    size_t n = p_;
    while (t_[n] == ' ' || t_[n] == '\t') ++n;
    if (!isPointer(*type) || !(t_[n] == '[' || (t_[n] == '-' && t_[n + 1] == '>'))) return true;
    Var v;
    v.ptype = *type;
    v.letter = 'L';
    v.rvalue = true;
    if (!postfixes(&v) || v.rvalue || !load(v)) return false;
    *type = typeOf(v);
    return true;
  }

  bool character(int* type) {
    long value = 0;
    size_t length = 0;
    if (!characterConstant(t_ + p_, &value, &length)) return false;
    emit(PUSHK, value);
    *type = 'i';
    p_ += length;
    return true;
  }

  // The usual conversions of the interpreter for a binary arithmetic operator.
  bool binary(int op, int lt, int rt, int* result, bool assign) {
    (void)assign;
    if (lt == 'y' || rt == 'y') return false;
    if (isPointer(lt) || isPointer(rt)) {
      // p + n, p - n (n scaled by the size pointed at) and p - q of one type.
      if (!isPointer(lt) || (op != ADD && op != SUB)) return false;
      const long size = pointeeSize(lt);
      if (size <= 0) return false;
      if (isPointer(rt)) {
        if (op != SUB || (rt & ~kConstTarget) != (lt & ~kConstTarget)) return false;
        emit(UNTAG, 1), emit(UNTAG, 0);
        emit(PDIFF, size);
        *result = 'l';
        return true;
      }
      if (rt != 'i' && rt != 'h' && rt != 'l' && rt != 'k') return false;
      // A pointer moved out of its block into another one is tagged (G__movepointer).
      emit(PMOVE, size, op == SUB ? 1 : 0);
      *result = lt;
      return true;
    }
    if (lt == 'd' || rt == 'd') {
      int dop;
      switch (op) {
        case ADD: dop = DADD; break;
        case SUB: dop = DSUB; break;
        case MUL: dop = DMUL; break;
        case DIVS: dop = DDIV; break;
        default: return false;
      }
      // The right operand is on top: convert it, then the one below through a swap-free
      // path: a left integer is converted before the right one was pushed is not possible
      // here, so the code converts the right and lets the machine convert the left.
      if (rt != 'd') convert(rt, 'd');
      if (lt != 'd') emit(lt == 'h' || lt == 'k' ? U2D : I2D, 1);  // operand 1: the slot below
      emit(dop);
      *result = 'd';
      return true;
    }
    if (op == SHL || op == SHR) {
      const int sl = rankOf(lt) > 1 ? lt : 'i';
      emit(op, sl);
      *result = sl;
      return true;
    }
    const int letter = rankOf(lt) >= rankOf(rt) ? (rankOf(lt) > 1 ? lt : 'i') : rt;
    const bool isunsigned = letter == 'h' || letter == 'k';
    // Operands as the result's width sees them.
    if (letter == 'i' || letter == 'h') {
      if (rt != letter) emit(letter == 'i' ? WRAPI : WRAPH);
      if (lt != letter) emit(letter == 'i' ? WRAPI : WRAPH, 1);
    }
    int o = op;
    if (op == DIVS && isunsigned) o = DIVU;
    if (op == MODS && isunsigned) o = MODU;
    emit(o);
    if (letter == 'i') emit(WRAPI);
    else if (letter == 'h') emit(WRAPH);
    *result = letter;
    return true;
  }

  bool compare(int op, int lt, int rt) {
    if (lt == 'y' || rt == 'y') return false;
    if (isPointer(lt) || isPointer(rt)) {
      // Pointers of one type (or a void pointer), or a pointer against the constant 0.
      const bool both = isPointer(lt) && isPointer(rt) && (pointerAssignable(lt, rt) || pointerAssignable(rt, lt));
      const bool null = isPointer(lt) && nullConstant(rt) && (op == EQ || op == NE);
      if (!both && !null) return false;
      // Two pointers compare as addresses, without the tag of one moved out of its block.
      if (both) emit(UNTAG, 1), emit(UNTAG, 0);
      emit(op == EQ || op == NE ? op : op - LT + ULT);
      return true;
    }
    if (lt == 'd' || rt == 'd') {
      if (rt != 'd') convert(rt, 'd');
      if (lt != 'd') emit(lt == 'h' || lt == 'k' ? U2D : I2D, 1);
      emit(op - LT + DLT);
      return true;
    }
    const int letter = rankOf(lt) >= rankOf(rt) ? (rankOf(lt) > 1 ? lt : 'i') : rt;
    const bool isunsigned = letter == 'h' || letter == 'k';
    if (letter == 'i' || letter == 'h') {
      if (rt != letter) emit(letter == 'i' ? WRAPI : WRAPH);
      if (lt != letter) emit(letter == 'i' ? WRAPI : WRAPH, 1);
    }
    if (isunsigned && op != EQ && op != NE) emit(op - LT + ULT);
    else emit(op);
    return true;
  }
};

// ---- Statements: a second reading of the loop's source -----------------------------------

bool isIdent(int c) { return c != EOF && (std::isalnum(c) || c == '_' || c == '$'); }

// Whether the instruction at is a division whose divisor is a constant other than zero.
bool constantDivisor(const std::vector<Insn>& insns, size_t at);

std::string readWordFrom(int c) {
  std::string w;
  while (isIdent(c)) {
    w.push_back(static_cast<char>(c));
    c = G__fgetc();
  }
  G__pushback(c);
  return w;
}

bool namesHoisted(const Code& code, const std::string& text, const std::vector<std::map<std::string, int>>* open);

// The frame slots of a compiled body at most, its arrays and structures included (an
// eighth of the machine's stack: calls of it still nest).
constexpr long kFrameSlots = 1 << 15;

class StmtCompiler {
 public:
  explicit StmtCompiler(Code* code) : code_(code) {}

  bool failed = false;

  void emit(int op, long a = 0, long b = 0) { code_->insns.push_back(Insn{op, a, b}); }
  int here() const { return static_cast<int>(code_->insns.size()); }

  // A unit for a text: compiled when possible, else evaluated from its text.
  // line: where the interpreter stands when it evaluates the text (a loop's condition and
  // increment are evaluated with the input back at the loop's body); 0 the current line.
  void unit(const std::string& text, bool condition, int line = 0) {
    if (G__usesmacros(text) && !expressionOnly(G__expandmacros(text))) {
      // A macro that stands for statements (a block, an if) is run by the interpreter's
      // statement reader, which the code has none of: the loop or function is not compiled.
      failed = true;
      return;
    }
    Unit u;
    u.text = text;
    u.line = line ? line : G__ifile.line;
    u.condition = condition;
    const int index = static_cast<int>(code_->units.size());
    code_->units.push_back(u);
    if (code_->function) code_->units[index].startpc = here();
    else emit(UNIT, index);
    const int start = here();
    // The text is evaluated instead when the machine's stack would not hold the expression,
    // or when a check could fail after a store or call that evaluating it would repeat.
    const bool compiled = compileOrdered(expanded(text), condition, [&](ExprCompiler& ec) {
      return (condition ? ec.condition() : ec.statement()) && pushesFrom(start) <= G__MAXSTACK - 8;
    });
    if (!compiled && code_->function) {
      failed = true;
      return;
    }
    if (!compiled) {
      emit(condition ? TEST : EVAL, index);
      if (!code_->function && namesHoisted(*code_, text, &code_->hoistscopes)) code_->units[index].outsidehoisted = true;
    }
    code_->units[index].endpc = here();
    if (code_->function) {
      Unit& done = code_->units[index];
      done.bailable = true;
      done.visible = visibleNames();
    }
    if (u.line > code_->lastline) code_->lastline = u.line;
  }

  // The text the compiler reads: the unit's text with its macros expanded.
  static std::string expanded(const std::string& text) { return G__usesmacros(text) ? G__expandmacros(text) : text; }

  // Whether a text (a macro's expansion) is one expression: no block, no statement
  // separator and no keyword of a statement outside its literals.
  static bool expressionOnly(const std::string& text) {
    static const char* const keywords[] = {"if", "else", "for", "while", "do", "switch", "case", "default",
                                           "return", "break", "continue", "goto"};
    for (size_t k = 0; k < text.size();) {
      const char c = text[k];
      if (c == '"' || c == '\'') {
        for (++k; k < text.size() && text[k] != c; ++k)
          if (text[k] == '\\') ++k;
        ++k;
        continue;
      }
      if (c == '{' || c == '}' || c == ';') return false;
      if (!isIdent(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) {
        // A number's letters (0x1f, 1e5) are skipped with it.
        size_t e = k + 1;
        if (std::isdigit(static_cast<unsigned char>(c)))
          while (e < text.size() && isIdent(static_cast<unsigned char>(text[e]))) ++e;
        k = e;
        continue;
      }
      size_t e = k;
      while (e < text.size() && isIdent(static_cast<unsigned char>(text[e]))) ++e;
      const std::string word = text.substr(k, e - k);
      for (const char* w : keywords)
        if (word == w) return false;
      k = e;
    }
    return true;
  }

  // An upper bound of the stack depth of the code from start: within one unit no value is
  // popped before it is pushed, so the pushes bound the depth.
  int pushesFrom(int start) const {
    int n = 0;
    for (size_t i = static_cast<size_t>(start); i < code_->insns.size(); ++i) {
      const int op = code_->insns[i].op;
      if (op == PUSHK || op == PUSHD || op == DUP || op == LDF || op == LDFA || op == CALL || (op >= LD_C && op <= LD_D))
        ++n;
    }
    return n;
  }

  // Whether the code from start stores before a check that can fail. The jumps of an
  // expression go forward, so what runs of it runs in the order of the code.
  bool storesBeforeChecks(int start) const {
    bool stores = false;
    for (size_t i = static_cast<size_t>(start); i < code_->insns.size(); ++i) {
      const int op = code_->insns[i].op;
      if (stores && checking(*code_, code_->insns[i]) && !constantDivisor(code_->insns, i)) return true;
      if (storeOp(op)) stores = true;
    }
    return false;
  }

  // Whether a check of the code ec compiled from start could fail once the code stored or
  // called, so that evaluating its text would do that again (a check that reports itself
  // aside, unless the target of its assignment acted before the value's checks).
  bool checksAfterEffects(int start, bool condition, const ExprCompiler& ec) {
    return (storesBeforeChecks(start) || callsAndChecks(start)) && (ec.lvalueActs() || !reportInPlace(start, condition));
  }

  // Compiles a text with `compile` (an entry of ExprCompiler, given one); when a check could
  // then fail after an effect, compiles it again with its increments stored last. False, with
  // nothing emitted, when neither way is sound.
  template <class Compile>
  bool compileOrdered(const std::string& source, bool condition, const Compile& compile) {
    const int start = here();
    for (const bool defer : {false, true}) {
      ExprCompiler ec(code_, source.c_str());
      if (defer) ec.deferIncrements();
      if (compile(ec) && !checksAfterEffects(start, condition, ec)) return true;
      code_->insns.resize(static_cast<size_t>(start));
    }
    return false;
  }

  // Whether the code from start makes a call and also holds a check that can fail.
  // Whether a check can fail after a call of the unit was made (a check made before the
  // first call hands the unit over before anything was done). The interpreter goes on with
  // the rest of the expression after its report, so such a unit is not compiled.
  bool callsAndChecks(int start) const {
    bool calls = false;
    for (size_t i = static_cast<size_t>(start); i < code_->insns.size(); ++i) {
      const int op = code_->insns[i].op;
      // A library call whose value is dropped acts; one whose value is used checks (first).
      const LibCall* lc = op == LIBCALL ? &code_->libcalls[static_cast<size_t>(code_->insns[i].a)] : nullptr;
      if (calls && checking(*code_, code_->insns[i]) && (!lc || lc->checksFirst())) return true;
      if (op == CALL || (lc && lc->acts())) calls = true;
    }
    return false;
  }

  // Makes every check after the unit's first call or inner store report a failure itself,
  // when all of them are pointer checks, index checks of named arrays (whose reports
  // compiled code makes as the interpreter does) or the text checks of library calls (made
  // then by the call as interpreted) and errors end the run (nothing of the unit
  // goes on after the report). A check before them still hands the unit back: nothing was
  // done yet. False otherwise.
  bool reportInPlace(int start, bool condition) {
    if (!errorsEndRun()) return false;
    const size_t end = code_->insns.size();
    size_t first = static_cast<size_t>(start);  // the first instruction after the first act
    while (first < end) {
      const int op = code_->insns[first++].op;
      const LibCall* lc = op == LIBCALL ? &code_->libcalls[static_cast<size_t>(code_->insns[first - 1].a)] : nullptr;
      if (op == CALL || (lc && lc->acts()) || (storeOp(op) && (condition || first < end))) break;
    }
    return reportFrom(first);
  }

  // Makes every check of the code from first report a failure itself, when all of them are
  // of the kinds above; false, with nothing changed, otherwise.
  bool reportFrom(size_t first) {
    const size_t end = code_->insns.size();
    for (size_t i = first; i < end; ++i) {
      const Insn& in = code_->insns[i];
      if (in.op == PADDR || in.op == PCHK || in.op == LIBCALL || ((in.op == IDX || in.op == IDXADD) && idxReport(in.a) >= 0)) continue;
      if (checking(*code_, in) && !constantDivisor(code_->insns, i)) return false;
    }
    for (size_t i = first; i < end; ++i) {
      Insn& in = code_->insns[i];
      if (in.op == PADDR || in.op == PCHK) in.b |= kReportsItself;
      else if (in.op == IDX || in.op == IDXADD) code_->indexreports[static_cast<size_t>(idxReport(in.a))].reports = true;
      else if (in.op == LIBCALL && code_->libcalls[static_cast<size_t>(in.a)].checksFirst() &&
               !code_->libcalls[static_cast<size_t>(in.a)].texts.empty())
        code_->libcalls[static_cast<size_t>(in.a)].reports = true;
    }
    return true;
  }

  // Whether the statement compiled last always ends in a return (a whole function's body
  // must not fall off its end with a value expected).
  bool returns = false;

  // Compiles one statement from the current input.
  void statement() {
    if (failed) return;
    returns = false;
    int c = G__fgetnonblank();
    if (c == EOF || c == '#' || c == '}') {
      failed = true;
      return;
    }
    if (c == ';') {
      mark();
      return;
    }
    if (c == '{') return block();
    if (isIdent(c) && !std::isdigit(c)) {
      const std::string word = readWordFrom(c);
      if (word == "if") return ifStatement();
      if (word == "for") return forStatement();
      if (word == "while") return whileStatement();
      if (word == "do") return doStatement();
      if (word == "switch") return switchStatement();
      if (word == "case" || word == "default") return caseLabel(word);
      if (word == "goto") return gotoStatement();
      if (code_->function && word == "return") return returnStatement();
      if (code_->function && word == "static") return staticDeclaration();
      if (word == "const") {
        // Pointers to const: "const char *p", "const struct s *p".
        const int c2 = G__fgetnonblank();
        const std::string next = isIdent(c2) ? readWordFrom(c2) : std::string();
        if (next.empty() || !declarationWord(next)) {
          failed = true;
          return;
        }
        return code_->function ? declaration(next, true) : loopDeclaration(next, true);
      }
      if (declarationWord(word)) return code_->function ? declaration(word) : loopDeclaration(word);
      if (word == "break" || word == "continue") {
        if (G__fgetnonblank() != ';') {
          failed = true;
          return;
        }
        mark();
        // break leaves the innermost loop or switch, continue the innermost loop.
        Loop* target = nullptr;
        for (auto l = loops_.rbegin(); l != loops_.rend() && !target; ++l)
          if (word == "break" || !l->isswitch) target = &*l;
        if (!target) {
          failed = true;
          return;
        }
        const int at = here();
        emit(JMP, 0);
        (word == "break" ? target->breaks : target->continues).push_back(at);
        returns = true;
        return;
      }
      if (word == "return") {
        char rest[G__LONGLINE];
        if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
          failed = true;
          return;
        }
        mark();
        Unit u;
        u.text = rest;
        u.line = G__ifile.line;
        code_->units.push_back(u);
        emit(RETURNSTMT, static_cast<long>(code_->units.size() - 1));
        return;
      }
      // Anything that is not plainly an expression on a variable or a function stays
      // interpreted: declarations, the other statements.
      static const char* refused[] = {"else", "typedef", "static", "const", "register", "auto", "extern",
                                      "struct", "union", "enum", "class", "try", "throw", "delete", "new",
                                      "using", "namespace", "template", "asm", "volatile", "inline", "return",
                                      "sizeof", "catch"};
      for (const char* r : refused)
        if (word == r) {
          failed = true;
          return;
        }
      if (G__istypeword(word.c_str())) {
        failed = true;
        return;
      }
      if (labelFollows()) return label(word);
      const bool variable = knownVariable(word);
      char rest[G__LONGLINE];
      if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
        failed = true;
        return;
      }
      if (rest[0] == ':' || (!variable && rest[0] != '(' && rest[0] != ' ')) {
        failed = true;
        return;
      }
      if (!variable) {
        // A call: the word must be followed by its arguments.
        const char* r = rest;
        while (*r == ' ') ++r;
        if (*r != '(') {
          failed = true;
          return;
        }
      }
      std::string text = word + (rest[0] && word.back() != ' ' ? " " : "") + rest;
      if (text.size() >= G__LONGLINE) {
        failed = true;
        return;
      }
      mark();
      unit(text, false);
      return;
    }
    G__pushback(c);
    char rest[G__LONGLINE];
    if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
      failed = true;
      return;
    }
    mark();
    unit(rest, false);
  }

  // Whether a word starts a declaration: a type word ("bool" is built in, not a type word),
  // or a typedef name whose type compiled code takes.
  static bool declarationWord(const std::string& word) {
    return G__istypeword(word.c_str()) || word == "struct" || word == "union" || word == "enum" || word == "bool" ||
           compiledTypedef(word) >= 0;
  }

  // The statements of a block, its '{' read; a whole function's block has its own names.
  void block() {
    if (code_->scope) code_->scope->blocks.emplace_back();
    if (!code_->function) code_->hoistscopes.emplace_back();
    blockpath_.push_back(nextblock_++);
    bool last = false;
    for (;;) {
      const int c = G__fgetnonblank();
      if (c == '}') break;
      if (c == EOF) {
        failed = true;
        return;
      }
      G__pushback(c);
      statement();
      if (failed) return;
      last = returns;
    }
    mark();
    blockpath_.pop_back();
    if (code_->scope) code_->scope->blocks.pop_back();
    if (!code_->function) code_->hoistscopes.pop_back();
    returns = last;
  }

  // Whether a name is a variable the code can see: a local of the function, a scalar
  // declared in the loop, or one the interpreter knows.
  bool knownVariable(const std::string& name) const {
    if (code_->scope && code_->scope->find(name) != -1) return true;
    for (const auto& b : code_->hoistscopes)
      if (b.count(name)) return true;
    int index = 0;
    return G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index) != nullptr;
  }

  // Marks as run the lines read since the last mark, as the interpreter marks each line it
  // reads while running: the code emitted here marks them each time it runs.
  void mark() {
    if (G__ifile.line > markfrom_) emit(MARK, markfrom_ + 1, G__ifile.line);
    markfrom_ = G__ifile.line;
  }
  void startMarks() { markfrom_ = G__ifile.line; }

  // Whether "name:" (not "name::") follows the word just read; the ':' is taken when so.
  bool labelFollows() {
    const G__readposition before = G__storereadposition();
    if (G__fgetnonblank() == ':') {
      const int d = G__fgetc();
      if (d != ':') {
        G__pushback(d);
        return true;
      }
    }
    G__restorereadposition(before);
    return false;
  }

  void label(const std::string& name) {
    if (labels_.count(name)) {
      failed = true;
      return;
    }
    mark();
    labels_[name] = Label{here(), decls_, blockpath_};
  }

  void gotoStatement() {
    char buf[G__ONELINE];
    if (G__fgetstream(buf, sizeof buf, ";") != ';' || (G__securitymask & 0x40)) {
      failed = true;
      return;
    }
    std::string name = buf;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char ch) { return isIdent(static_cast<unsigned char>(ch)); })) {
      failed = true;
      return;
    }
    mark();
    // A jump back may close a loop: an interrupt is seen there.
    if (labels_.count(name)) emit(POLL);
    gotos_.push_back(Goto{name, here(), decls_, blockpath_, G__ifile.line});
    emit(JMP, 0);
    returns = true;
  }

  // Gives each goto its label. A label outside the code ends a loop's run (the interpreter
  // then looks for it); a whole function must hold all its labels. A jump must not pass
  // over a declaration into its scope, nor back into a block.
  void resolveGotos() {
    for (const Goto& g : gotos_) {
      auto it = labels_.find(g.label);
      if (it == labels_.end()) {
        if (code_->function) {
          failed = true;
          return;
        }
        Unit u;
        u.text = g.label;
        u.line = g.line;
        code_->units.push_back(u);
        code_->insns[static_cast<size_t>(g.pc)] = Insn{GOTOOUT, static_cast<long>(code_->units.size() - 1)};
        continue;
      }
      const Label& l = it->second;
      const bool forward = l.pc > g.pc;
      const bool enclosing = l.path.size() <= g.path.size() && std::equal(l.path.begin(), l.path.end(), g.path.begin());
      if ((forward && l.serial != g.serial) || (!forward && !enclosing)) {
        failed = true;
        return;
      }
      code_->insns[static_cast<size_t>(g.pc)].a = l.pc;
    }
  }

  // switch (value) { ... }: the value must be an integer computed without calls, whose
  // checks report a failure themselves when errors end the run (the value is not evaluated
  // again from its text); the case labels are integer constants.
  void switchStatement() {
    std::string condition;
    if (G__fgetnonblank() != '(' || !readParen(&condition, ")")) {
      failed = true;
      return;
    }
    mark();
    Unit u;
    u.text = condition;
    u.line = G__ifile.line;
    const int index = static_cast<int>(code_->units.size());
    code_->units.push_back(u);
    if (code_->function) code_->units[index].startpc = here();
    else emit(UNIT, index);
    const int start = here();
    const std::string source = expanded(condition);
    ExprCompiler ec(code_, source.c_str());
    int type = 0;
    if (!ec.value(&type) || type == 'd' || pushesFrom(start) > G__MAXSTACK - 8) {
      failed = true;
      return;
    }
    bool checks = false;
    for (size_t k = static_cast<size_t>(start); k < code_->insns.size(); ++k) {
      const int op = code_->insns[k].op;
      if (op == CALL || op == LIBCALL) {
        failed = true;
        return;
      }
      if (checking(op) && !constantDivisor(code_->insns, k)) checks = true;
    }
    if (checks && (!errorsEndRun() || !reportFrom(static_cast<size_t>(start)))) {
      failed = true;
      return;
    }
    code_->units[index].endpc = here();
    const int table = static_cast<int>(code_->switches.size());
    code_->switches.emplace_back();
    emit(SWITCH, table);
    if (G__fgetnonblank() != '{') {
      failed = true;
      return;
    }
    Loop l;
    l.isswitch = true;
    loops_.push_back(l);
    switches_.push_back(Switch{table, static_cast<int>(blockpath_.size()) + 1, type, false});
    block();
    if (failed) return;
    const Switch sw = switches_.back();
    switches_.pop_back();
    SwitchTable& t = code_->switches[static_cast<size_t>(table)];
    if (!sw.hasdefault) t.defaultpc = here();
    std::stable_sort(t.cases.begin(), t.cases.end(),
                     [](const std::pair<long, int>& x, const std::pair<long, int>& y) { return x.first < y.first; });
    // Control passes the switch unless every way through it ends elsewhere: a default, no
    // break out of it, and a last statement that does not go on.
    const bool passes = !sw.hasdefault || !loops_.back().breaks.empty() || !returns;
    patch(here(), here());
    returns = !passes;
  }

  // "case value:" or "default:" directly in the body of the switch being compiled.
  void caseLabel(const std::string& word) {
    if (switches_.empty() || switches_.back().depth != static_cast<int>(blockpath_.size())) {
      failed = true;
      return;
    }
    Switch& sw = switches_.back();
    SwitchTable& t = code_->switches[static_cast<size_t>(sw.table)];
    if (word == "default") {
      if (G__fgetnonblank() != ':' || sw.hasdefault) {
        failed = true;
        return;
      }
      mark();
      sw.hasdefault = true;
      t.defaultpc = here();
      return;
    }
    char buf[G__ONELINE];
    long value = 0;
    if (G__fgetstream_spaces(buf, sizeof buf, ":") != ':' || !caseValue(buf, &value, &code_->bindings)) {
      failed = true;
      return;
    }
    const int d = G__fgetc();
    G__pushback(d);
    if (d == ':') {
      failed = true;
      return;
    }
    mark();
    // Compared as the value's type sees it; the first of equal labels is the one taken.
    value = convertCase(sw.type, value);
    for (const auto& c : t.cases)
      if (c.first == value) return;
    t.cases.emplace_back(value, here());
  }

  static long convertCase(int type, long v) {
    if (type == 'h') return static_cast<unsigned int>(v);
    if (type == 'i') return static_cast<int>(v);
    return v;
  }

  // An integer constant: a number, a plain character, a macro constant or a constant int
  // (an enumerator). A const int read is bound: the code holds while the value does.
  bool caseValue(const char* text, long* value, std::vector<Binding>* reads) const {
    const char* t = text;
    while (*t == ' ') ++t;
    bool negative = false;
    if (*t == '-' || *t == '+') {
      negative = *t == '-';
      ++t;
      while (*t == ' ') ++t;
    }
    long v = 0;
    const char* end = t;
    if (std::isdigit(static_cast<unsigned char>(*t))) {
      char* e = nullptr;
      errno = 0;
      const unsigned long u = std::strtoul(t, &e, 0);
      if (errno || u > static_cast<unsigned long>(INT_MAX)) return false;
      v = static_cast<long>(u);
      end = e;
    } else if (*t == '\'') {
      size_t length = 0;
      if (!characterConstant(t, &v, &length)) return false;
      end = t + length;
    } else if (isIdent(static_cast<unsigned char>(*t))) {
      size_t n = 0;
      while (isIdent(static_cast<unsigned char>(t[n]))) ++n;
      const std::string name(t, n);
      G__value constant;
      int index = 0;
      G__vartable* table = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index);
      if (ExprCompiler::constantValue(name, code_, &constant)) {
        if (constant.type != 'i') return false;
        v = constant.obj.i;
      } else if (!table || index < 0 || index >= G__MEMDEPTH || table->type[index] != 'i' ||
                 !(table->constflags[index] & 1) || table->reftype[index] || table->dimcount[index] > 0 ||
                 !table->address[index]) {
        return false;
      } else {
        int iv;
        std::memcpy(&iv, reinterpret_cast<const void*>(table->address[index]), sizeof iv);
        v = iv;
        Binding b{name, table, index, table->address[index], 'i'};
        b.constflags = table->constflags[index];
        b.typenum = table->typenum[index];
        b.valueread = true;
        b.value = iv;
        reads->push_back(b);
      }
      end = t + n;
    } else {
      return false;
    }
    while (*end == ' ') ++end;
    if (*end) return false;
    *value = negative ? -v : v;
    return true;
  }

  // The name of a declarator ("  name = value"), with in after the position past the name
  // and the blanks that follow it. False when the name cannot be a new variable's.
  static bool declaratorName(const std::string& part, std::string* name, size_t* after) {
    size_t k = 0;
    while (k < part.size() && part[k] == ' ') ++k;
    size_t n = k;
    while (n < part.size() && isIdent(static_cast<unsigned char>(part[n]))) ++n;
    *name = part.substr(k, n - k);
    while (n < part.size() && part[n] == ' ') ++n;
    *after = n;
    return !name->empty() && !std::isdigit(static_cast<unsigned char>((*name)[0])) && !G__istypeword(name->c_str());
  }

  // Reads the rest of a declaration of scalars whose first type word is read: the letter
  // of its type and its declarators, split at the commas outside parentheses. False for
  // what the machine does not declare (no scalar type, texts, brace lists).
  // tagnum: where a declaration of pointers to a structure ("struct name *p") gives its
  // class, the letter then 'u'; null when such a declaration is refused.
  bool readDeclaration(const std::string& first, int* letter, std::vector<std::string>* parts, int* tagnum = nullptr) {
    std::vector<std::string> words{first};
    char rest[G__LONGLINE];
    if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') return false;
    const char* t = rest;
    if (first == "struct" || first == "union") {
      size_t at = 0;
      std::string name;
      if (!tagnum || !ExprCompiler::memberName(rest, &at, &name)) return false;
      *tagnum = G__lookuptagname(name.c_str(), 1);
      if (!plainStructure(*tagnum)) return false;
      words.clear();
      t = rest + at;
    } else if (first == "enum") {
      // A variable of an enumeration holds an int.
      size_t at = 0;
      std::string name;
      if (!ExprCompiler::memberName(rest, &at, &name) || !enumeration(G__lookuptagname(name.c_str(), 1))) return false;
      words.assign(1, "int");
      t = rest + at;
    } else if (const int n = compiledTypedef(first); n >= 0 && G__typedefs.type[n] == 'u') {
      if (!tagnum) return false;
      *tagnum = G__typedefs.tagnum[n];
      words.clear();
    }
    for (;;) {
      while (*t == ' ') ++t;
      size_t n = 0;
      while (isIdent(static_cast<unsigned char>(t[n]))) ++n;
      if (!n) break;
      const std::string w(t, n);
      if (!G__istypeword(w.c_str())) break;
      words.push_back(w);
      t += n;
    }
    *letter = words.empty() ? 'u' : declaredLetter(words);
    if (!*letter) return false;
    parts->assign(1, std::string());
    int depth = 0;
    for (const char* q = t; *q; ++q) {
      if (*q == '"' || *q == '\'') {
        // A literal goes whole into its declarator.
        const char* open = q;
        for (++q; *q && *q != *open; ++q)
          if (*q == '\\' && q[1]) ++q;
        if (!*q) return false;
        parts->back().append(open, static_cast<size_t>(q - open + 1));
        continue;
      }
      // Braces: a structure's initialiser, whose commas stay in it.
      if (*q == '(' || (*q == '{' && *letter == 'u')) ++depth;
      else if (*q == ')' || (*q == '}' && *letter == 'u')) --depth;
      else if (*q == '{') return false;
      if (*q == ',' && depth == 0) parts->emplace_back();
      else parts->back().push_back(*q);
    }
    return true;
  }

  // A declaration of scalars, pointers or structures with their initial values in a loop's
  // body: each gets storage of the code's own, and its initialisation is compiled as an
  // assignment.
  // A name declared again in a block that is not inside the first one's shares its storage.
  void loopDeclaration(const std::string& first, bool isconst = false) {
    std::vector<std::string> parts;
    int baseletter = 0, tagnum = -1;
    if (code_->hoistscopes.empty() || !readDeclaration(first, &baseletter, &parts, &tagnum)) {
      failed = true;
      return;
    }
    mark();
    ++decls_;
    for (const std::string& whole : parts) {
      size_t k = 0;
      int level = 0;
      while (k < whole.size() && (whole[k] == ' ' || whole[k] == '*')) level += whole[k++] == '*';
      const std::string part = whole.substr(k);
      const int ptype = level == 1 ? pointerType(baseletter, baseletter == 'u' ? tagnum : -1, 1) | (isconst ? kConstTarget : 0) : 0;
      const int letter = ptype ? std::toupper(baseletter) : baseletter;
      std::string name;
      size_t e = 0;
      const int structure = baseletter == 'u' && level == 0 ? tagnum : -1;  // a structure copied in
      const bool usable = declaratorName(part, &name, &e) && level <= 1 && (level == 0 || ptype) &&
                          (baseletter != 'u' || level == 1 || copiedBytewise(tagnum)) && (!isconst || level == 1);
      // A name seen outside the loop, or in a block still open, keeps the loop interpreted:
      // the interpreter sees the declared ones everywhere in the loop while it runs.
      int index = 0;
      bool known = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index) != nullptr;
      for (const auto& b : code_->hoistscopes) known = known || b.count(name);
      if (!usable || known || e >= part.size() || part[e] != '=' || part[e + 1] == '=') {
        failed = true;
        return;
      }
      int slot = -1;
      for (size_t h = 0; h < code_->hoisted.size() && slot < 0; ++h)
        if (code_->hoisted[h].name == name) {
          if (code_->hoisted[h].letter != letter || code_->hoisted[h].ptype != ptype ||
              code_->hoisted[h].tagnum != structure) {
            failed = true;
            return;
          }
          slot = static_cast<int>(h);
        }
      if (slot < 0) {
        Hoisted h;
        h.name = name;
        h.letter = letter;
        h.ptype = ptype;
        h.tagnum = structure;
        h.address = G__allocblock(h.size(), G__BLOCK_VARIABLE);
        if (!h.address) {
          failed = true;
          return;
        }
        code_->hoisted.push_back(h);
        slot = static_cast<int>(code_->hoisted.size() - 1);
      }
      code_->hoistscopes.back()[name] = slot;
      std::vector<std::string> values;
      if (structure >= 0 && braceValues(structure, part.substr(e + 1), &values, name, true)) {
        // "= { e1, e2 }" naming every member: each value assigned to its member in turn.
        for (const std::string& v : values) {
          unit(v, false);
          if (failed) return;
        }
        continue;
      }
      const size_t at = code_->units.size();
      unit(name + " =" + part.substr(e + 1), false);
      if (failed) return;
      if (structure >= 0) {
        // A failing check leaves the initialisation to the interpreter, as a declaration.
        if (code_->insns.back().op == EVAL) {
          failed = true;
          return;
        }
        Unit& u = code_->units[at];
        u.text = part.substr(e + 1);
        u.construct = structure;
        u.constructslot = slot;
      }
    }
  }

  // The body of a whole function, its '{' read.
  void functionBody() {
    startMarks();
    block();
    if (!failed) resolveGotos();
    if (failed) return;
    if (code_->rettype == 'y') emit(RET, 0);
    else if (!returns) failed = true;  // it could fall off its end without a value
  }

  void returnStatement() {
    char rest[G__LONGLINE];
    if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
      failed = true;
      return;
    }
    mark();
    const char* r = rest;
    while (*r == ' ') ++r;
    Unit u;
    u.text = rest;
    u.line = G__ifile.line;
    u.startpc = here();
    code_->units.push_back(u);
    if (code_->rettype == 'y') {
      if (*r) failed = true;  // a value returned from a void function: the interpreter warns
      else emit(RET, 0);
      returns = true;
      return;
    }
    const int start = here();
    if (code_->rettype == 'u') {
      // A structure: copied where structures are returned, whose address is the value. A
      // check that can fail keeps the function interpreted.
      const int tag = code_->table->rettagnum[code_->index];
      emit(PUSHK, reinterpret_cast<long>(returnedStructure));
      if (!*r || !compileOrdered(expanded(rest), true, [&](ExprCompiler& ec) {
            return ec.structure(tag) && pushesFrom(start) <= G__MAXSTACK - 8;
          })) {
        failed = true;
        return;
      }
      for (int k = start; k < here(); ++k)
        if (checking(*code_, code_->insns[static_cast<size_t>(k)])) failed = true;
      emit(MOVE, G__classes.size[tag]);
      emit(PUSHK, reinterpret_cast<long>(returnedStructure));
      code_->units.back().endpc = here();
      emit(RET, 1);
      returns = true;
      return;
    }
    if (!*r || !compileOrdered(expanded(rest), true, [&](ExprCompiler& ec) {
          int type = 0;
          return ec.value(&type) && ec.convertToSlot(type, code_->rettype, code_->retptype) &&
                 pushesFrom(start) <= G__MAXSTACK - 8;
        })) {
      failed = true;
      return;
    }
    // A failing check evaluates the returned expression from its text.
    Unit& done = code_->units.back();
    done.endpc = here();
    done.returned = true;
    done.bailable = true;
    done.visible = visibleNames();
    emit(RET, 1);
    returns = true;
  }

  // The names a whole function's statement sees, with their frame slots.
  std::vector<std::pair<std::string, int>> visibleNames() const {
    std::map<std::string, int> seen;
    for (const auto& b : code_->scope->blocks)
      for (const auto& v : b) seen[v.first] = v.second;
    return std::vector<std::pair<std::string, int>>(seen.begin(), seen.end());
  }

  // A declaration of scalar locals: "int a, b = 2;". Each takes a frame slot, set to its
  // initial value or to zero, and is known from its declarator on.
  void declaration(const std::string& first, bool isconst = false) {
    std::vector<std::string> parts;
    int baseletter = 0, tagnum = -1;
    if (!readDeclaration(first, &baseletter, &parts, &tagnum)) {
      failed = true;
      return;
    }
    mark();
    ++decls_;
    for (const std::string& whole : parts) {
      // Pointers: "*p", "**q" take a slot holding an address.
      size_t k = 0;
      int level = 0;
      while (k < whole.size() && (whole[k] == ' ' || whole[k] == '*')) level += whole[k++] == '*';
      const std::string part = whole.substr(k);
      if (level > 3 || (isconst && !level)) {
        failed = true;
        return;
      }
      const int ptype = level ? pointerType(baseletter, baseletter == 'u' ? tagnum : -1, level) | (isconst ? kConstTarget : 0) : 0;
      const int letter = ptype ? std::toupper(baseletter) : baseletter;
      std::string name;
      size_t n = 0;
      if (!declaratorName(part, &name, &n) || code_->scope->blocks.back().count(name)) {
        failed = true;
        return;
      }
      if (n < part.size() && part[n] == '[') {
        if (ptype || baseletter == 'u') {
          failed = true;
          return;
        }
        arrayDeclaration(name, letter, part.substr(n));
        if (failed) return;
        continue;
      }
      if (baseletter == 'u' && !level) {
        structDeclaration(name, tagnum, part, n);
        if (failed) return;
        continue;
      }
      Unit u;
      u.text = part;
      u.line = G__ifile.line;
      u.startpc = here();
      code_->units.push_back(u);
      const int start = here();
      if (n == part.size()) {
        emit(PUSHK, 0);
      } else {
        if (part[n] != '=' || part[n + 1] == '=') {
          failed = true;
          return;
        }
        int type = 0;
        if (!compileOrdered(expanded(part.substr(n + 1)), true, [&](ExprCompiler& ec) {
              return ec.value(&type) && pushesFrom(start) <= G__MAXSTACK - 8;
            })) {
          failed = true;
          return;
        }
        ExprCompiler ec(code_, "");
        if (ptype) {
          if (!ec.convertToSlot(type, letter, ptype)) {
            failed = true;
            return;
          }
        } else if (isPointer(type)) {
          failed = true;
          return;
        } else if (letter == 'd') ec.convertTo(type, 'd');
        else if (letter == 'g' && type == 'd') emit(DNZ);
        else if (type == 'd') emit(D2L);
      }
      const int slot = code_->scope->add(name, letter, ptype);
      emit(ExprCompiler::frameStore(letter), slot);
      if (n < part.size()) {
        // A failing check evaluates the initialisation as an assignment to the new local.
        Unit& done = code_->units.back();
        done.text = name + " =" + part.substr(n + 1);
        done.endpc = here();
        done.bailable = true;
        done.visible = visibleNames();
      }
    }
  }

  // static T name [= value], ...: the interpreter makes and initialises each of them the
  // first time it runs the declaration, and the code names them where it keeps them; it
  // does nothing there. One the interpreter has not made yet is made now, when its value
  // is a constant (nothing runs earlier than it would).
  void staticDeclaration() {
    const int c = G__fgetnonblank();
    const std::string first = isIdent(c) ? readWordFrom(c) : std::string();
    std::vector<std::string> parts;
    int baseletter = 0, tagnum = -1;
    const G__readposition before = G__storereadposition();
    if (!declarationWord(first) || !readDeclaration(first, &baseletter, &parts, &tagnum)) {
      failed = true;
      return;
    }
    G__restorereadposition(before);
    char rest[G__LONGLINE];
    G__fgetstream_spaces(rest, sizeof rest, ";}");
    const std::string text = "static " + first + " " + rest;
    mark();
    const int funcpage = G__funcpage, funcindex = G__curfuncindex;
    G__funcpage = code_->table->page;
    G__curfuncindex = code_->index;
    bool declared = false;
    for (const std::string& whole : parts) {
      const size_t k = whole.find_first_not_of(" *");
      std::string name;
      size_t n = 0;
      if (k == std::string::npos || !declaratorName(whole.substr(k), &name, &n) ||
          code_->scope->blocks.back().count(name)) {
        failed = true;
        break;
      }
      const std::string global = G__staticlocalname(name.c_str());
      int index = 0;
      if (!G__findvarbyhash(global.c_str(), G__namehash(global.c_str()), &G__globalvars, &index) &&
          (declared || !declareStatics(text, parts) ||
           !G__findvarbyhash(global.c_str(), G__namehash(global.c_str()), &G__globalvars, &index))) {
        failed = true;
        break;
      }
      declared = true;
      code_->statics.push_back(global);
      code_->scope->blocks.back()[name] = -1 - static_cast<int>(code_->statics.size());
    }
    G__funcpage = funcpage;
    G__curfuncindex = funcindex;
  }

  // Runs a declaration of static locals of the function being compiled, as its body would,
  // when every initial value in it compiles to a constant (it reads nothing and calls
  // nothing, so it cannot fail).
  bool declareStatics(const std::string& text, const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
      const size_t eq = part.find('=');
      if (eq == std::string::npos) continue;
      Code scratch;
      int type = 0;
      const std::string value = expanded(part.substr(eq + 1));
      if (!ExprCompiler(&scratch, value.c_str()).value(&type)) return false;
      for (const Insn& in : scratch.insns) {
        switch (in.op) {
          case PUSHK: case PUSHD: case ADD: case SUB: case MUL: case AND: case OR: case XOR: case NEG: case BNOT:
          case LNOT: case WRAPI: case WRAPH: case SHL: case SHR: case DADD: case DSUB: case DMUL: case DNEG:
          case I2D: case U2D: case D2L: case CVT:
            break;
          default:
            return false;
        }
      }
    }
    G__vartable* locals = G__newvartable();
    locals->ifunc = code_->table;
    locals->ifn = code_->index;
    locals->scopetag = -1;
    G__vartable* const plocal = G__plocal;
    const int skip = G__skipexec;
    G__plocal = locals;
    G__skipexec = 0;
    const bool ok = G__declaretext(text.c_str());
    G__skipexec = skip;
    G__plocal = plocal;
    G__destroyvartable(locals, 2);
    G__deletevartable(locals);
    return ok;
  }

  // A local structure: frame slots that hold it, zeroed where it is declared, or copied
  // from a structure of its class (a failing check leaves the declaration's initialisation
  // to the interpreter).
  void structDeclaration(const std::string& name, int tag, const std::string& part, size_t n) {
    const long size = G__classes.size[tag];
    const long slots = (size + static_cast<long>(sizeof(long)) - 1) / static_cast<long>(sizeof(long));
    if (!copiedBytewise(tag) || static_cast<long>(code_->scope->letters.size()) + slots > kFrameSlots ||
        (n < part.size() && (part[n] != '=' || part[n + 1] == '='))) {
      failed = true;
      return;
    }
    std::vector<std::string> values;
    if (n < part.size() && braceValues(tag, part.substr(n + 1), &values, name)) {
      // "= { e1, e2 }": zeroed, then each value assigned to its member in turn (a failing
      // check evaluates that assignment).
      structDeclaration(name, tag, part.substr(0, n), n);
      for (const std::string& v : values) {
        unit(v, false);
        if (failed) return;
      }
      return;
    }
    Unit u;
    u.text = part;
    u.line = G__ifile.line;
    u.startpc = here();
    code_->units.push_back(u);
    const int slot = static_cast<int>(code_->scope->letters.size());
    if (n == part.size()) {
      emit(FZERO, slot, slots);
    } else {
      emit(LDFA, slot);
      const int start = here();
      const std::string init = part.substr(n + 1);
      if (!compileOrdered(expanded(init), true, [&](ExprCompiler& ec) {
            return ec.structure(tag) && pushesFrom(start) <= G__MAXSTACK - 8;
          })) {
        failed = true;
        return;
      }
      emit(MOVE, size);
      Unit& done = code_->units.back();
      done.text = init;
      done.construct = tag;
      done.constructslot = slot;
      done.endpc = here();
      done.bailable = true;
    }
    code_->scope->addSlots(name, 'u', slots);
    code_->scope->structs[slot] = tag;
    if (n < part.size()) code_->units.back().visible = visibleNames();
  }

  // The values of a brace initialiser of a structure whose members are all scalars, as
  // assignments to the members they initialise ("name.member = value"); false for any
  // other initialiser (nested braces, designators, more values than members; whole: fewer).
  static bool braceValues(int tag, const std::string& init, std::vector<std::string>* values, const std::string& name,
                          bool whole = false) {
    size_t b = init.find_first_not_of(' ');
    size_t e = init.find_last_not_of(' ');
    if (b == std::string::npos || init[b] != '{' || init[e] != '}' ||
        (G__classes.baseclass[tag] && G__classes.baseclass[tag]->count))
      return false;
    std::vector<std::string> members;
    for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
      for (int i = 0; i < v->count; ++i) {
        if (!v->name[i] || v->storage[i] == G__STATIC_STORAGE) continue;
        if (!scalarLetter(v->type[i]) || v->reftype[i] || v->dimcount[i] || v->bitwidth[i]) return false;
        members.emplace_back(v->name[i]);
      }
    int depth = 0;
    size_t from = b + 1;
    for (size_t k = b + 1; k <= e; ++k) {
      const char c = init[k];
      if (c == '"' || c == '\'') {
        for (++k; k < e && init[k] != c; ++k)
          if (init[k] == '\\') ++k;
        continue;
      }
      if (c == '(' || c == '[') ++depth;
      else if (c == ')' || c == ']') --depth;
      else if (c == '{' || (c == '}' && k < e)) return false;
      else if ((c == ',' && !depth) || k == e) {
        const std::string value = init.substr(from, k - from);
        from = k + 1;
        if (value.find_first_not_of(' ') == std::string::npos) {
          if (k == e && !values->empty() && c == '}') break;  // a trailing comma
          return false;
        }
        if (value[value.find_first_not_of(' ')] == '.' || values->size() >= members.size()) return false;
        values->push_back(name + "." + members[values->size()] + " = (" + value + ")");
      }
    }
    return depth == 0 && !values->empty() && (!whole || values->size() == members.size());
  }

  // A local array with constant bounds and no initial values: frame slots, zeroed where it
  // is declared (as the interpreter's fresh storage is).
  void arrayDeclaration(const std::string& name, int letter, const std::string& bounds) {
    std::vector<int> dims;
    long count = 1;
    const char* t = bounds.c_str();
    for (;;) {
      while (*t == ' ') ++t;
      if (*t != '[') break;
      ++t;
      long d = 0;
      const char* e = t;
      if (isIdent(static_cast<unsigned char>(*t)) && !std::isdigit(static_cast<unsigned char>(*t))) {
        // A macro constant or an enumerator, bound: the code holds while its value does.
        while (isIdent(static_cast<unsigned char>(*e))) ++e;
        G__value v;
        if (ExprCompiler::constantValue(std::string(t, e), code_, &v) && v.type == 'i') d = v.obj.i;
      } else {
        char* end = nullptr;
        d = std::strtol(t, &end, 10);
        e = end;
      }
      if (e == t || d <= 0 || d > 65536) {
        failed = true;
        return;
      }
      t = e;
      while (*t == ' ') ++t;
      if (*t != ']') {
        failed = true;
        return;
      }
      ++t;
      dims.push_back(static_cast<int>(d));
      count *= d;
    }
    const long bytes = count * G__sizeofletter(letter);
    const long slots = (bytes + static_cast<long>(sizeof(long)) - 1) / static_cast<long>(sizeof(long));
    if (*t || dims.empty() || dims.size() >= G__MAXVARDIM || bytes <= 0 ||
        static_cast<long>(code_->scope->letters.size()) + slots > kFrameSlots) {
      failed = true;
      return;
    }
    Unit u;
    u.text = name;
    u.line = G__ifile.line;
    u.startpc = here();
    code_->units.push_back(u);
    const int slot = code_->scope->addSlots(name, letter, slots);
    code_->scope->arrays[slot] = dims;
    emit(FZERO, slot, slots);
  }

  // The storage letter of scalar type words; 0 for any other type.
  static int declaredLetter(const std::vector<std::string>& words) { return scalarTypeLetter(words); }


  // A do loop, entered at its body again: the condition follows the body.
  void outerDoLoop(const std::string& condition) {
    startMarks();
    const int head = here();
    emit(LOOPHEAD);
    loops_.push_back(Loop{});
    code_->hoistscopes.emplace_back();
    statement();
    code_->hoistscopes.pop_back();
    if (failed) return;
    const int cont = here();
    unit(condition.empty() ? "1" : condition, true);
    emit(JNZ, head);
    patch(here(), cont);
    emit(END);
    resolveGotos();
  }

  // The loop being compiled from the engine: its condition and increment texts; the input
  // is at its body.
  void outerLoop(const std::string& condition, const std::string& increment) {
    Loop l;
    startMarks();
    const int head = here();
    const int line = G__ifile.line;
    emit(LOOPHEAD);
    unit(condition, true, line);
    const int exitjump = here();
    emit(JZ, 0);
    loops_.push_back(l);
    code_->hoistscopes.emplace_back();
    statement();
    code_->hoistscopes.pop_back();
    const int cont = here();
    if (!increment.empty()) unit(increment, false, line);
    emit(JMP, head);
    const int end = here();
    code_->insns[exitjump].a = end;
    patch(end, cont);
    emit(END);
    resolveGotos();
  }

 private:
  struct Loop {
    std::vector<int> breaks, continues;
    bool isswitch = false;
  };
  struct Label {
    int pc;
    int serial;             // declarations compiled before it
    std::vector<int> path;  // the blocks it stands in
  };
  struct Goto {
    std::string label;
    int pc;
    int serial;
    std::vector<int> path;
    int line;
  };
  struct Switch {
    int table;
    int depth;  // the block depth of its body
    int type;   // the value's type
    bool hasdefault;
  };
  Code* code_;
  std::vector<Loop> loops_;
  int markfrom_ = 0;
  int decls_ = 0;
  std::vector<int> blockpath_;
  int nextblock_ = 0;
  std::map<std::string, Label> labels_;
  std::vector<Goto> gotos_;
  std::vector<Switch> switches_;

  // Whether the loop being closed, whose condition is the text given, never ends but by a
  // return: its condition is 1 and no break leaves it.
  bool endless(std::string condition) const {
    condition.erase(0, condition.find_first_not_of(" \t"));
    condition.erase(condition.find_last_not_of(" \t") + 1);
    return condition == "1" && loops_.back().breaks.empty();
  }

  void patch(int breaktarget, int conttarget) {
    for (int at : loops_.back().breaks) code_->insns[at].a = breaktarget;
    for (int at : loops_.back().continues) code_->insns[at].a = conttarget;
    loops_.pop_back();
  }

  bool readParen(std::string* out, const char* stops) {
    char buf[G__LONGLINE];
    const int c = G__fgetstream_spaces(buf, sizeof buf, stops);
    if (c != ')') return false;
    *out = buf;
    return true;
  }

  void ifStatement() {
    std::string condition;
    if (G__fgetnonblank() != '(' || !readParen(&condition, ")")) {
      failed = true;
      return;
    }
    mark();
    unit(condition, true);
    const int jz = here();
    emit(JZ, 0);
    statement();
    if (failed) return;
    const bool thenreturns = returns;
    const G__readposition before = G__storereadposition();
    const int c = G__fgetnonblank();
    std::string word;
    if (isIdent(c)) word = readWordFrom(c);
    if (word == "else") {
      // The lines up to the else are read whichever branch runs.
      const size_t marks = code_->insns.size();
      mark();
      const bool marked = code_->insns.size() > marks;
      const Insn m = marked ? code_->insns.back() : Insn{MARK};
      const int jmp = here();
      emit(JMP, 0);
      code_->insns[jz].a = here();
      if (marked) code_->insns.push_back(m);
      statement();
      code_->insns[jmp].a = here();
      returns = returns && thenreturns;
    } else {
      G__restorereadposition(before);
      code_->insns[jz].a = here();
      returns = false;
    }
  }

  void whileStatement() {
    std::string condition;
    if (G__fgetnonblank() != '(' || !readParen(&condition, ")")) {
      failed = true;
      return;
    }
    mark();
    const int head = here();
    emit(POLL);
    unit(condition.empty() ? "1" : condition, true);
    const int jz = here();
    emit(JZ, 0);
    loops_.push_back(Loop{});
    statement();
    if (failed) return;
    emit(JMP, head);
    code_->insns[jz].a = here();
    returns = endless(condition.empty() ? "1" : condition);
    patch(here(), head);
  }

  // do statement while (condition);
  void doStatement() {
    mark();
    const int head = here();
    emit(POLL);
    loops_.push_back(Loop{});
    statement();
    if (failed) return;
    const int c = G__fgetnonblank();
    std::string condition;
    if (!isIdent(c) || readWordFrom(c) != "while" || G__fgetnonblank() != '(' || !readParen(&condition, ")") ||
        G__fgetnonblank() != ';') {
      failed = true;
      return;
    }
    mark();
    const int cont = here();
    unit(condition.empty() ? "1" : condition, true);
    emit(JNZ, head);
    returns = endless(condition.empty() ? "1" : condition);
    patch(here(), cont);
  }

  void forStatement() {
    if (G__fgetnonblank() != '(') {
      failed = true;
      return;
    }
    char buf[G__LONGLINE];
    // The initial statement: an expression, or a declaration of scalars that belong to the
    // loop's scope.
    bool scoped = false;
    int c = G__fgetnonblank();
    if (c != ';') {
      if (isIdent(c) && !std::isdigit(c)) {
        const std::string word = readWordFrom(c);
        if (declarationWord(word)) {
          scoped = true;
          if (code_->scope) code_->scope->blocks.emplace_back();
          else code_->hoistscopes.emplace_back();
          blockpath_.push_back(nextblock_++);
          if (code_->function) declaration(word);
          else loopDeclaration(word);
          if (failed) return;
        } else {
          if (!knownVariable(word) || G__fgetstream_spaces(buf, sizeof buf, ";)") != ';') {
            failed = true;
            return;
          }
          mark();
          unit(word + (buf[0] ? " " : "") + buf, false);
        }
      } else {
        G__pushback(c);
        if (G__fgetstream_spaces(buf, sizeof buf, ";)") != ';') {
          failed = true;
          return;
        }
        mark();
        unit(buf, false);
      }
    }
    if (G__fgetstream_spaces(buf, sizeof buf, ";)") != ';') {
      failed = true;
      return;
    }
    const std::string condition = buf[0] ? buf : "1";
    if (G__fgetstream_spaces(buf, sizeof buf, ")") != ')') {
      failed = true;
      return;
    }
    mark();
    const std::string increment = buf;
    const int head = here();
    const int line = G__ifile.line;
    emit(POLL);
    unit(condition, true);
    const int jz = here();
    emit(JZ, 0);
    loops_.push_back(Loop{});
    statement();
    if (failed) return;
    const int cont = here();
    if (!increment.empty()) unit(increment, false, line);
    emit(JMP, head);
    code_->insns[jz].a = here();
    returns = endless(condition);
    patch(here(), cont);
    if (scoped) {
      blockpath_.pop_back();
      if (code_->scope) code_->scope->blocks.pop_back();
      else code_->hoistscopes.pop_back();
    }
  }
};

// ---- The cache of compiled loops ---------------------------------------------------------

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

// Whether the text names a variable declared in the loop that is not in one of the open
// blocks (all of them when open is null).
bool namesHoisted(const Code& code, const std::string& text, const std::vector<std::map<std::string, int>>* open) {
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
      if (h.name == word && !inside) return true;
    k = e;
  }
  return false;
}

// Whether the names declared in a loop are met by compiled code only: a text evaluated by
// the interpreter could see them outside their block, and a return statement's text is
// evaluated once they are gone.
bool hoistedStayInside(const Code& code) {
  if (code.hoisted.empty()) return true;
  if (!G__plocal) return false;
  for (const Insn& in : code.insns) {
    if (in.op != EVAL && in.op != TEST && in.op != RETURNSTMT) continue;
    const Unit& u = code.units[static_cast<size_t>(in.a)];
    if (in.op == RETURNSTMT ? namesHoisted(code, u.text, nullptr) : u.outsidehoisted) return false;
  }
  return true;
}

// Declares the loop's own scalars as locals of the running function, on the code's
// storage, for the statements the interpreter evaluates while the loop runs.
void declareHoisted(const Code& code) {
  for (const Hoisted& h : code.hoisted) {
    G__curtypeletter = static_cast<char>(h.letter);
    G__curreftype = 0;
    G__curtypenum = -1;
    G__curtagnum = h.ptype && pointerTarget(h.ptype) == 'u' ? pointerTag(h.ptype) : h.tagnum;
    G__curconst = h.ptype & kConstTarget ? 1 : 0;
    int index = 0;
    G__vartable* block = G__addvariable(h.name.c_str(), G__plocal, &index);
    G__curtypeletter = 'p';
    G__curconst = 0;
    if (!block) continue;
    if (block->storage[index] == G__AUTO_STORAGE) G__freeblock(block->address[index]);
    block->address[index] = h.address;
    block->storage[index] = G__OUTSIDE_STORAGE;
  }
}

void optimize(Code* code);

// Marks the poll at each loop's head whose loop reaches a statement (b = 1): there, as at
// a statement of an interpreted loop, the first interrupt is taken.
void markPolls(Code* code) {
  std::vector<Insn>& in = code->insns;
  for (size_t p = 0; p < in.size(); ++p) {
    if (in[p].op != POLL) continue;
    // The loop closes at the first jump after the poll back to it or before it.
    long head = static_cast<long>(p), close = static_cast<long>(in.size());
    for (size_t q = p + 1; q < in.size(); ++q)
      if ((in[q].op == JMP || in[q].op == JZ || in[q].op == JNZ) && in[q].a <= static_cast<long>(p)) {
        head = in[q].a;
        close = static_cast<long>(q);
        break;
      }
    in[p].b = 0;
    for (const Unit& u : code->units)
      if (!u.condition && u.endpc > head && u.endpc <= close) in[p].b = 1;
  }
}

int nativeCall(void* owner, long pc, Slot* top);

// From the level that compiles whole functions, the instructions are also made processor
// code, which the machine enters wherever it can. It makes the calls of compiled functions
// and the library calls the machine makes itself without leaving (nativeCall).
void translate(Code* code) {
  if (G__optimizelevel <= 3) return;
  std::vector<int> effects(code->insns.size(), 0);
  std::vector<char> calls(code->insns.size(), 0);
  for (size_t k = 0; k < code->insns.size(); ++k) {
    const Insn& x = code->insns[k];
    if (x.op == CALL) {
      effects[k] = 1 - static_cast<int>(x.b);
      // A call through a pointer takes the pointer below its arguments: the machine makes it.
      calls[k] = code->callees[static_cast<size_t>(x.a)].pointer ? 0 : kCallRoutine;
    } else if (x.op == LIBCALL) {
      const LibCall& lc = code->libcalls[static_cast<size_t>(x.a)];
      effects[k] = 1 - lc.computed;
      calls[k] = lc.math.one && lc.name == "sqrt" && lc.args[0].letter == 'd' ? kCallSqrt
                 : lc.direct || lc.mathematical() || lc.heap                     ? kCallRoutine
                                                                                 : 0;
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
  code->native = buildNative(code->insns, effects, switches, anchored, calls, &nativeCall,
                             code->function ? code->nlocals : 0, code->fileindex);
}

std::unique_ptr<Code> compile(const std::string& condition, const std::string& increment, bool doloop) {
  auto code = std::make_unique<Code>();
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
  G__skipexec = savedskip;
  G__skiplinemarks = savedmarks;
  G__returnstate = savedreturn;
  G__securityerror = savedsecurity;
  if (!ok || !hoistedStayInside(*code)) return nullptr;
  for (const Insn& in : code->insns)
    if (reportsItself(*code, in)) code->reportsitself = true;
  markPolls(code.get());
  numberAnchors(code.get());
  if (G__optimizelevel > 1) optimize(code.get());
  finishRelocs(code.get());
  translate(code.get());
  return code;
}

// ---- Optimiser ----------------------------------------------------------------------------

// Rewrites short sequences into single instructions, above optimisation level 1:
//   WRAPI/WRAPH 0 before a 32-bit store        -> dropped (the store keeps the low 32 bits)
//   LD_I x; PUSHK k; ADD; WRAPI 0; ST_I x       -> INC_I x k
//   LDF s; PUSHK k; ADD; WRAPI 0; STF_I s       -> INCF_I s k
//   MARK a-b; MARK b+1-c                        -> MARK a-c
// No rewrite spans an instruction that a jump or a unit boundary designates.
void optimize(Code* code) {
  std::vector<Insn>& in = code->insns;
  const size_t n = in.size();
  std::vector<char> target(n + 1, 0);
  for (const Insn& x : in)
    if (x.op == JMP || x.op == JZ || x.op == JNZ) target[static_cast<size_t>(x.a)] = 1;
  for (const SwitchTable& t : code->switches) {
    for (const auto& c : t.cases) target[static_cast<size_t>(c.second)] = 1;
    target[static_cast<size_t>(t.defaultpc)] = 1;
  }
  // Where a unit ends, a failing check of the unit resumes (a condition's value pushed).
  // A unit that holds no check handing back never resumes there.
  for (size_t u = 0; u < code->units.size(); ++u) {
    const Unit& x = code->units[u];
    if (x.startpc >= 0 && static_cast<size_t>(x.startpc) <= n) target[static_cast<size_t>(x.startpc)] = 1;
    if (x.endpc < 0 || static_cast<size_t>(x.endpc) > n) continue;
    size_t from = static_cast<size_t>(x.startpc);
    if (!code->function) {
      from = static_cast<size_t>(x.endpc);
      while (from > 0 && !(in[from - 1].op == UNIT && in[from - 1].a == static_cast<long>(u))) --from;
    }
    bool bails = true;
    if (from > 0 || code->function) {
      bails = false;
      for (size_t k = from; k < static_cast<size_t>(x.endpc) && !bails; ++k)
        if (checking(in[k].op) && !constantDivisor(in, k) && !reportsItself(*code, in[k])) bails = true;
    }
    if (bails) target[static_cast<size_t>(x.endpc)] = 1;
  }
  auto free = [&](size_t from, size_t count) {
    if (from + count > n) return false;
    for (size_t k = from + 1; k < from + count; ++k)
      if (target[k]) return false;
    return true;
  };
  std::vector<Insn> out;
  std::vector<int> moved(n + 1, 0);
  // Arithmetic on two constants (a macro's expression, an index step) as the machine
  // computes it; a division only by a divisor that cannot fail or overflow. An address of
  // a variable stays as it is: it moves with its anchor.
  std::vector<char> anchored(n + 1, 0);
  for (const Reloc& r : code->relocs)
    if (r.arg < 0 && r.at >= 0 && static_cast<size_t>(r.at) < n) anchored[static_cast<size_t>(r.at)] = 1;
  auto folds = [&](size_t k, long* v) {
    const Insn &x = in[k], &y = in[k + 1], &op = in[k + 2];
    if (x.op != PUSHK || y.op != PUSHK || anchored[k] || anchored[k + 1]) return false;
    const unsigned long a = static_cast<unsigned long>(x.a), b = static_cast<unsigned long>(y.a);
    switch (op.op) {
      case ADD: *v = static_cast<long>(a + b); return true;
      case SUB: *v = static_cast<long>(a - b); return true;
      case MUL: *v = static_cast<long>(a * b); return true;
      case DIVS: case MODS:
        if (y.a == 0 || y.a == -1) return false;
        *v = op.op == DIVS ? x.a / y.a : x.a % y.a;
        return true;
      default: return false;
    }
  };
  for (size_t k = 0; k < n;) {
    const int here = static_cast<int>(out.size());
    long folded = 0;
    if (free(k, 3) && folds(k, &folded)) {
      size_t count = 3;
      if (free(k, 4) && in[k + 3].op == WRAPI && in[k + 3].a == 0) {
        folded = static_cast<int>(static_cast<unsigned int>(folded));
        count = 4;
      }
      for (size_t j = k; j < k + count; ++j) moved[j] = here;
      out.push_back(Insn{PUSHK, folded});
      k += count;
      continue;
    }
    if (free(k, 5) && in[k + 1].op == PUSHK && in[k + 2].op == ADD && in[k + 3].op == WRAPI && in[k + 3].a == 0 &&
        ((in[k].op == LD_I && in[k + 4].op == ST_I) || (in[k].op == LDF && in[k + 4].op == STF_I)) &&
        in[k].a == in[k + 4].a) {
      for (size_t j = k; j < k + 5; ++j) moved[j] = here;
      out.push_back(Insn{in[k].op == LDF ? INCF_I : INC_I, in[k].a, in[k + 1].a});
      k += 5;
      continue;
    }
    if (free(k, 3) && in[k].op == PUSHK && in[k + 1].op == MUL && in[k + 2].op == PADDR && in[k].a == in[k + 2].a &&
        in[k].a > 0) {
      // An index scaled by the size read: one checked step.
      const bool load = free(k, 4) && in[k + 3].op == LDA_I && in[k].a == 4;
      const size_t count = load ? 4 : 3;
      for (size_t j = k; j < k + count; ++j) moved[j] = here;
      out.push_back(Insn{load ? PIDXLD_I : PIDX, in[k].a, in[k + 2].b});
      k += count;
      continue;
    }
    if (free(k, 4) && in[k].op == LDF && in[k + 1].op == PUSHK && in[k + 2].op == ADD && in[k + 3].op == WRAPI &&
        in[k + 3].a == 0 && code->function && static_cast<size_t>(in[k].a) < code->letters.size() &&
        code->letters[static_cast<size_t>(in[k].a)] == 'i') {
      for (size_t j = k; j < k + 4; ++j) moved[j] = here;
      out.push_back(Insn{LDFK, in[k].a, in[k + 1].a});
      k += 4;
      continue;
    }
    if (free(k, 2) && in[k].op == MARK && in[k + 1].op == MARK && in[k + 1].a == in[k].b + 1) {
      // Marks of consecutive lines run together: one instruction marks them all.
      moved[k] = moved[k + 1] = here;
      out.push_back(Insn{MARK, in[k].a, in[k + 1].b});
      k += 2;
      while (k < n && !target[k] && in[k].op == MARK && in[k].a == out.back().b + 1) {
        moved[k] = here;
        out.back().b = in[k].b;
        ++k;
      }
      continue;
    }
    if (free(k, 2) && in[k].op >= LT && in[k].op <= NE && in[k + 1].op == JZ) {
      // A comparison whose truth only decides a jump.
      moved[k] = moved[k + 1] = here;
      out.push_back(Insn{JNLT + (in[k].op - LT), in[k + 1].a});
      k += 2;
      continue;
    }
    if (free(k, 2) && in[k].op == LDF && in[k + 1].op == LDF &&
        !(free(k, 5) && in[k + 2].op == PUSHK && in[k + 3].op == ADD && in[k + 4].op == WRAPI)) {
      moved[k] = moved[k + 1] = here;
      out.push_back(Insn{LDF2, in[k].a, in[k + 1].a});
      k += 2;
      continue;
    }
    if (free(k, 3) && in[k].op == PUSHK && (in[k + 1].op == ADD || in[k + 1].op == SUB) && in[k + 2].op == WRAPI &&
        in[k + 2].a == 0 && in[k].a > INT_MIN && in[k].a < INT_MAX) {
      for (size_t j = k; j < k + 3; ++j) moved[j] = here;
      out.push_back(Insn{ADDK_I, in[k + 1].op == ADD ? in[k].a : -in[k].a});
      k += 3;
      continue;
    }
    if (free(k, 2) && (in[k].op == WRAPI || in[k].op == WRAPH) && in[k].a == 0 &&
        (in[k + 1].op == ST_I || in[k + 1].op == STX_I || in[k + 1].op == STF_I || in[k + 1].op == STF_H)) {
      moved[k] = here;
      ++k;
      continue;
    }
    moved[k] = here;
    out.push_back(in[k]);
    ++k;
  }
  moved[n] = static_cast<int>(out.size());
  for (Insn& x : out)
    if (x.op == JMP || x.op == JZ || x.op == JNZ || (x.op >= JNLT && x.op <= JNNE)) x.a = moved[static_cast<size_t>(x.a)];
  for (SwitchTable& t : code->switches) {
    for (auto& c : t.cases) c.second = moved[static_cast<size_t>(c.second)];
    t.defaultpc = moved[static_cast<size_t>(t.defaultpc)];
  }
  for (Unit& u : code->units) {
    u.startpc = moved[static_cast<size_t>(u.startpc)];
    u.endpc = moved[static_cast<size_t>(u.endpc)];
  }
  for (Reloc& r : code->relocs)
    if (r.arg < 0) r.at = moved[static_cast<size_t>(r.at)];
  in = std::move(out);
}

// ---- Whole functions --------------------------------------------------------------------

// A parameter or result compiled code passes: a scalar by value or a pointer it knows.
bool slotType(int letter, int tagnum, int reftype, int typenum, int isconst = 0) {
  if (scalarLetter(letter)) return !reftype && (tagnum < 0 || (letter == 'i' && enumeration(tagnum)));
  // A const pointer itself is left to the interpreter; a pointer to const is known.
  return pointerTypeOf(letter, tagnum, reftype, typenum) != 0 && !(isconst & ~1);
}

int paramPointerType(G__functable* t, int i, int p) {
  int pt = pointerTypeOf(t->paramtype[i][p], t->paramtagnum[i][p], t->paramreftype[i][p], t->paramtypenum[i][p]);
  if (!pt && !(t->paramconst[i][p] & ~1)) pt = rowPointerTypeOf(t->paramtype[i][p], t->paramreftype[i][p], t->paramtypenum[i][p]);
  return pt && (t->paramconst[i][p] & 1) ? pt | kConstTarget : pt;
}

// A parameter compiled code passes: a slot type, or a pointer to rows (an array parameter).
// A parameter that is a structure passed by value (its bytes copied): the argument's slot
// holds the address of the structure passed, which the callee copies into its frame.
bool structureParam(G__functable* t, int i, int p) {
  return t->paramtype[i][p] == 'u' && !t->paramreftype[i][p] && copiedBytewise(t->paramtagnum[i][p]);
}

bool structureResult(G__functable* t, int i) {
  return t->rettype[i] == 'u' && !t->retreftype[i] && copiedBytewise(t->rettagnum[i]) &&
         G__classes.size[t->rettagnum[i]] <= static_cast<long>(sizeof returnedStructure);
}

bool paramType(G__functable* t, int i, int p) {
  return structureParam(t, i, p) || slotType(t->paramtype[i][p], t->paramtagnum[i][p], t->paramreftype[i][p], t->paramtypenum[i][p],
                  t->paramconst[i][p]) ||
         isRowPointer(paramPointerType(t, i, p));
}

bool functionCompilable(G__functable* t, int i) {
  if (!t || t->tagnum >= 0 || i < 0 || i >= t->funccount || !t->entryref[i]) return false;
  // main runs once: its loops compile as loops, and an interrupt in one of them hands its
  // statements back to the debugger, which a function compiled whole cannot do.
  if (t->name[i] && std::strcmp(t->name[i], "main") == 0) return false;
  const G__funcentry& e = *t->entryref[i];
  if (!e.impl || e.line < 0 || e.filenum < 0 || e.filenum >= G__MAXFILE) return false;
  // The function runs under its file's security level, whose checks compiled code lacks.
  if (G__securitykeepsinterpreted(G__srcfile[e.filenum].securitymask)) return false;
  if (G__isinstancestream(static_cast<FILE*>(e.impl))) return false;
  FILE* fp = G__srcfile[e.filenum].stream;
  long length = 0;
  if (!fp || !G__srctextof(fp, &length)) return false;
  const int count = t->paramcount[i];
  if (count < 0 || count > 16 || t->protokind[i] == 2 || (t->protokind[i] == 0 && count > 0)) return false;
  for (int p = 0; p < count; ++p)
    if (!paramType(t, i, p)) return false;
  const int r = t->rettype[i];
  return r == 'y' || structureResult(t, i) ||
         slotType(r, t->rettagnum[i], t->retreftype[i], t->rettypenum[i], std::isupper(r) ? t->constflags[i] * 2 : 0);
}

bool findGlobalFunction(const std::string& name, int argc, G__functable** table, int* index) {
  if (G__searchfunctemplate(name.c_str()) || G__clibraryhas(name.c_str())) return false;
  int found = 0;
  for (G__functable* b = &G__globalfuncs; b; b = b->next)
    for (int k = 0; k < b->funccount; ++k)
      if (b->name[k] && name == b->name[k]) {
        ++found;
        *table = b;
        *index = k;
      }
  if (found != 1 || (*table)->paramcount[*index] != argc || !(*table)->entryref[*index] ||
      !(*table)->entryref[*index]->impl)
    return false;
  G__functable* t = *table;
  const int i = *index;
  for (int p = 0; p < argc; ++p)
    if (!paramType(t, i, p)) return false;
  const int r = t->rettype[i];
  return (r == 'y' || structureResult(t, i) ||
          slotType(r, t->rettagnum[i], t->retreftype[i], t->rettypenum[i], std::isupper(r) ? t->constflags[i] * 2 : 0)) &&
         t->protokind[i] != 2;
}

// Whether a division's divisor is a constant other than zero (the conversions of the
// operands may stand between them).
bool constantDivisor(const std::vector<Insn>& insns, size_t at) {
  const int op = insns[at].op;
  if (op != DIVS && op != MODS && op != DIVU && op != MODU && op != DDIV) return false;
  size_t k = at;
  while (k > 0) {
    const Insn& in = insns[k - 1];
    if (in.op == WRAPI || in.op == WRAPH || in.op == I2D || in.op == U2D) {
      --k;
      continue;
    }
    if (in.op == PUSHK) return in.a != 0;
    if (in.op == PUSHD) {
      double d;
      std::memcpy(&d, &in.a, sizeof d);
      return d != 0.0;
    }
    return false;
  }
  return false;
}

int unitAt(const Code& code, int pc);

// Compiles a function whole, from its header's parameters to the end of its body. Null
// when anything in it is beyond the compiler: the function then always runs interpreted.
std::unique_ptr<Code> compileFunction(G__functable* t, int i) {
  if (!functionCompilable(t, i)) return nullptr;
  const G__funcentry& e = *t->entryref[i];
  FILE* fp = G__srcfile[e.filenum].stream;
  auto code = std::make_unique<Code>();
  code->function = true;
  code->table = t;
  code->index = i;
  code->rettype = t->rettype[i];
  code->retptype = pointerTypeOf(t->rettype[i], t->rettagnum[i], t->retreftype[i], t->rettypenum[i]);
  code->firstline = code->lastline = e.line;
  code->fileindex = e.filenum;
  code->nargs = t->paramcount[i];
  FuncScope scope;
  scope.blocks.emplace_back();
  for (int p = 0; p < code->nargs; ++p) {
    const char* name = t->paramname[i][p];
    if (name && scope.blocks.back().count(name)) return nullptr;
    const bool structure = structureParam(t, i, p);
    const int slot = scope.add(name && !structure ? name : "", structure ? 'l' : t->paramtype[i][p],
                               paramPointerType(t, i, p));
    if (!name || structure) scope.blocks.back().erase("");
    (void)slot;
  }
  // A structure parameter is copied from the address its slot holds into frame slots of its
  // own, which its name designates.
  for (int p = 0; p < code->nargs; ++p) {
    const char* name = t->paramname[i][p];
    if (!structureParam(t, i, p)) continue;
    if (!name || scope.blocks.back().count(name)) return nullptr;
    const int tag = t->paramtagnum[i][p];
    const long size = G__classes.size[tag];
    const int slot = scope.addSlots(name, 'u', (size + static_cast<long>(sizeof(long)) - 1) / static_cast<long>(sizeof(long)));
    scope.structs[slot] = tag;
    code->insns.push_back(Insn{LDFA, slot});
    code->insns.push_back(Insn{LDF, p});
    code->insns.push_back(Insn{MOVE, size});
  }
  code->scope = &scope;

  const G__filecursor cursor = G__ifile;
  const long position = G__ifile.stream ? G__srctell(G__ifile.stream) : 0;
  G__vartable* const plocal = G__plocal;
  const int savedskip = G__skipexec, savedmarks = G__skiplinemarks;
  const int savedsecurity = G__securityerror, savedreturn = G__returnstate;
  const int inmemberfunc = G__inmemberfunc, memberfunctag = G__memberfunctag, curtagnum = G__curtagnum;
  G__ifile.stream = fp;
  G__ifile.line = e.line;
  G__ifile.fileindex = e.filenum;
  G__ifile.name = G__srcfile[e.filenum].name ? *G__srcfile[e.filenum].name : std::string();
  G__srcseek(fp, e.filepos);
  // Only the function's own names and the file's globals are seen.
  G__plocal = nullptr;
  G__inmemberfunc = 0;
  G__memberfunctag = -1;
  G__curtagnum = -1;
  G__skipexec = 1;
  G__skiplinemarks = 1;
  // What the reader finds wrong is reported when the function runs interpreted.
  const int wholefunccompile = G__wholefunccompile;
  G__wholefunccompile = 1;
  StmtCompiler sc(code.get());
  if (G__fignorestream(")") == ')' && G__fignorestream("{") == '{') sc.functionBody();
  else sc.failed = true;
  code->lastline = G__ifile.line;
  bool ok = !sc.failed && G__returnstate == savedreturn && G__securityerror == savedsecurity;
  G__wholefunccompile = wholefunccompile;
  G__skipexec = savedskip;
  G__skiplinemarks = savedmarks;
  G__returnstate = savedreturn;
  G__securityerror = savedsecurity;
  G__inmemberfunc = inmemberfunc;
  G__memberfunctag = memberfunctag;
  G__curtagnum = curtagnum;
  G__plocal = plocal;
  G__ifile = cursor;
  if (G__ifile.stream) G__srcseek(G__ifile.stream, position);
  code->scope = nullptr;
  for (size_t k = 0; k < scope.letters.size(); ++k)
    if (!scope.names[k].empty()) code->frame.push_back({scope.names[k], scope.letters[k]});
  // A whole function cannot hand a statement back to the interpreter: nothing may fail in
  // it but the calls, which report for themselves.
  for (size_t k = 0; ok && k < code->insns.size(); ++k) {
    const int op = code->insns[k].op;
    if (op == EVAL || op == TEST || op == RETURNSTMT || op == LOOPHEAD || op == END || op == GOTOOUT) ok = false;
    else if (op == LIBCALL && !code->libcalls[static_cast<size_t>(code->insns[k].a)].checksFirst())
      continue;
    else if (reportsItself(*code, code->insns[k])) {
      code->mayfail = true;
      code->reportsitself = true;
    } else if (checking(*code, code->insns[k]) && !constantDivisor(code->insns, k)) {
      // A check that can fail hands its statement to the interpreter.
      const int at = unitAt(*code, static_cast<int>(k));
      if (at < 0 || !code->units[static_cast<size_t>(at)].bailable) ok = false;
      code->mayfail = true;
    }
  }
  if (!ok) return nullptr;
  code->nlocals = static_cast<int>(scope.letters.size());
  code->letters = scope.letters;
  code->ptypes = scope.ptypes;
  code->arrays = scope.arrays;
  code->structs = scope.structs;
  std::vector<bool> declared(static_cast<size_t>(code->nlocals), false);
  for (const auto& a : code->arrays) {
    long bytes = G__sizeofletter(code->letters[static_cast<size_t>(a.first)]);
    for (const int d : a.second) bytes *= d;
    const long end = a.first + (bytes + static_cast<long>(sizeof(Slot)) - 1) / static_cast<long>(sizeof(Slot));
    for (long k = a.first; k < end; ++k) declared[static_cast<size_t>(k)] = true;
  }
  for (int k = code->nargs; k < code->nlocals;) {
    int e = k;
    while (e < code->nlocals && !declared[static_cast<size_t>(e)]) ++e;
    if (e > k) code->entryzero.emplace_back(k, e);
    k = e + 1;
  }
  code->framesize = code->nlocals + G__MAXSTACK;
  markPolls(code.get());
  numberAnchors(code.get());
  if (G__optimizelevel > 1) optimize(code.get());
  finishRelocs(code.get());
  translate(code.get());
  return code;
}

// Compiled functions by their entry, with what the entry said when they were compiled.
struct FunctionSlot {
  std::unique_ptr<Code> code;  // null: refused (or being compiled)
  long filepos = 0;
  void* impl = nullptr;
  bool compiling = false;
  bool calledwhilecompiling = false;  // a function compiled meanwhile calls this one
};

// The functions compiled since the outermost compilation began, in order.
std::vector<const G__funcentry*>& compiledInSession() {
  static std::vector<const G__funcentry*> entries;
  return entries;
}

std::map<const G__funcentry*, FunctionSlot>& functionCache() {
  static std::map<const G__funcentry*, FunctionSlot> all;
  return all;
}

// Code dropped while a run may still use it: freed when no run is left.
std::vector<std::unique_ptr<Code>>& retired() {
  static std::vector<std::unique_ptr<Code>> codes;
  return codes;
}
// Entries into compiled code now open; the retired code goes when the outermost closes.
int runningDepth = 0;
struct RunHold {
  RunHold() { ++runningDepth; }
  ~RunHold() {
    if (--runningDepth == 0) retired().clear();
  }
  RunHold(const RunHold&) = delete;
  RunHold& operator=(const RunHold&) = delete;
};

Code* functionCode(G__functable* t, int i) {
  const G__funcentry* e = t->entryref[i];
  if (!e || G__dbg.wholefunc) return nullptr;
  auto& all = functionCache();
  auto it = all.find(e);
  if (it != all.end()) {
    if (it->second.filepos == e->filepos && it->second.impl == e->impl) return it->second.code.get();
    // The function was defined again: every compiled loop and function goes, since their
    // calls may lead to the code of the old definition.
    G__forgetcompiledloops(nullptr);
  }
  // While it compiles, a call to it (recursion) is taken on trust; if it is refused in the
  // end, so is every function compiled meanwhile, since one of them may call it.
  FunctionSlot& slot = all[e];
  slot.filepos = e->filepos;
  slot.impl = e->impl;
  slot.compiling = true;
  auto& session = compiledInSession();
  const size_t mark = session.size();
  std::unique_ptr<Code> fresh = compileFunction(t, i);
  FunctionSlot& done = functionCache()[e];
  done.compiling = false;
  // A function that can fail is not called from compiled code, itself included.
  if (fresh && fresh->mayfail && done.calledwhilecompiling && !errorsEndRun()) fresh.reset();
  if (!fresh && done.calledwhilecompiling) {
    for (size_t k = mark; k < session.size(); ++k) {
      auto it2 = functionCache().find(session[k]);
      if (it2 != functionCache().end() && it2->second.code) retired().push_back(std::move(it2->second.code));
    }
    session.resize(mark);
  }
  done.calledwhilecompiling = false;
  done.code = std::move(fresh);
  if (done.code) session.push_back(e);
  if (mark == 0) session.clear();
  Code* code = done.code.get();
  if (G__verbose) {
    if (code) G__fprinterr(G__errstream, "Compilation de %s effectuée\n", t->name[i]);
    else G__fprinterr(G__errstream, "Attention Compilation Bytecode de %s en erreur. Doit être lent\n", t->name[i]);
  }
  return code;
}

// Whether compiled code may call the function: it compiles (or is being compiled).
bool functionCallable(G__functable* t, int i) {
  const G__funcentry* e = t->entryref[i];
  if (!e) return false;
  auto it = functionCache().find(e);
  if (it != functionCache().end() && it->second.compiling) {
    it->second.calledwhilecompiling = true;
    return true;
  }
  const Code* code = functionCode(t, i);
  return code && (!code->mayfail || errorsEndRun());
}

// Makes the function a pointer designates the callee of a call through a pointer, when it
// is a global function of the call's signature that compiles; false otherwise.
bool pointedFunction(Callee* c, long address) {
  G__functable* t = nullptr;
  int i = 0;
  c->address = 0;
  if (!G__isinterpretedp2f(address, &t, &i) || t->tagnum >= 0 || t->paramcount[i] != c->argc ||
      t->protokind[i] == 2 || t->rettype[i] != c->result || (c->result != 'y' && t->retreftype[i]))
    return false;
  for (int p = 0; p < c->argc; ++p)
    if (t->paramtype[i][p] != c->params[static_cast<size_t>(p)] || t->paramreftype[i][p] || t->paramtagnum[i][p] >= 0)
      return false;
  if (!functionCallable(t, i)) return false;
  c->table = t;
  c->index = i;
  c->resolved = false;
  c->address = address;
  return true;
}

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

void forgetFunctions() {
  for (auto& f : functionCache())
    if (f.second.code) retired().push_back(std::move(f.second.code));
  functionCache().clear();
  if (runningDepth == 0) retired().clear();
}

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

// malloc, calloc and free of computed integer or pointer arguments, made without the
// library call's records when the call can neither fail nor report: sizes in range, a
// block to free that malloc made and is live, no security bit and no allocation tracking.
// False hands the call to the library; else *result is the call's value.
bool heapCall(const LibCall& lc, const Slot* args, long* result) {
  if ((G__securitymask & (0x80 | 0x20 | 0x100000 | 0x400000)) || G__compileonly ||
      lc.computed != static_cast<int>(lc.args.size()))
    return false;
  for (const LibArg& la : lc.args)
    if (la.letter == 'd' || la.letter == 'f') return false;
  constexpr long kMaxAllocation = 1L << 47;  // as the library table's checks
  const auto size = [&](int k) { return args[k].i >= 0 && args[k].i <= kMaxAllocation; };
  long bytes = 0;
  switch (lc.heap) {
    case 'm':
      if (!size(0)) return false;
      *result = G__allocblock(args[0].i, G__BLOCK_HEAP);
      return true;
    case 'c':
      if (!size(0) || !size(1) || __builtin_mul_overflow(args[0].i, args[1].i, &bytes) || bytes > kMaxAllocation)
        return false;
      *result = G__allocblock(bytes, G__BLOCK_HEAP);
      return true;
    case 'f': {
      // A tracked allocation, or anything but a live malloc block, is left to the library call.
      const long p = args[0].i;
      if (p && (G__istrackedalloc(p) || !G__freeliveblock(p, G__BLOCK_HEAP))) return false;
      *result = 0;
      return true;
    }
    default:
      return false;
  }
}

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

// Whether the text at the address ends inside its live block, from the ranges a text
// argument found before while no block died: a zero found before at or after the address
// still ends it.
bool textEnds(LibCall::TextSite* site, long address) {
  using Range = LibCall::TextSite::Range;
  if (site->emptied != G__blockcacheemptied) *site = LibCall::TextSite{G__blockcacheemptied, 0, {}};
  auto holds = [address](const Range& r) { return address >= r.from && address < r.end; };
  Range* r = &site->byaddress[site->last];
  if (!holds(*r)) {
    site->last = static_cast<int>(((static_cast<unsigned long>(address) >> 4) * 0x9e3779b97f4a7c15UL) >> 61);
    r = &site->byaddress[site->last];
    if (!holds(*r)) {
      // The range is taken as a check's is, so that freeing its block empties the caches.
      long base = 0, end = 0;
      if (!address || !G__accessrange(address, address, 1, G__READACCESS, &base, &end)) return false;
      *r = Range{address, end, 0};
    }
  }
  if (r->zero >= address && *reinterpret_cast<const char*>(r->zero) == 0) return true;
  const void* zero = std::memchr(reinterpret_cast<const void*>(address), 0, static_cast<size_t>(r->end - address));
  if (!zero) return false;
  r->zero = reinterpret_cast<long>(zero);
  return true;
}

// A library call the machine makes itself (LibCall::direct or math): args holds its
// computed arguments, and its value once its texts were found readable; false, with
// nothing changed, when one is not (the interpreter is to report it).
bool callDirect(LibCall& lc, Slot* args) {
  if (lc.mathematical()) {
    double x[2] = {0, 0};
    for (int a = 0; a < lc.computed && a < 2; ++a)
      x[a] = lc.args[static_cast<size_t>(a)].letter == 'd' ? args[a].d : static_cast<double>(args[a].i);
    args[0].d = lc.math.one ? lc.math.one(x[0]) : lc.math.two(x[0], x[1]);
    return true;
  }
  long values[2] = {0, 0};
  const LibArg* const arg = lc.args.data();
  const size_t argc = lc.args.size();
  for (size_t a = 0, from = 0; a < argc; ++a) values[a] = arg[a].constant ? arg[a].value.obj.i : args[from++].i;
  const int* const texts = lc.texts.data();
  const size_t ntexts = lc.texts.size();
  for (size_t k = 0; k < ntexts; ++k) {
    const long address = values[texts[k]];
    // A null text where the function takes one is not checked.
    if ((address || texts[k] != lc.nulltext) && !textEnds(&lc.textsites[k], address)) return false;
  }
  Slot r = lc.direct(values);
  if (lc.result == 'i') r.i = wrapI(r.i);
  else if (lc.result != 'd') r.i = convertLong(lc.result, r.i);
  args[0] = r;
  return true;
}

}  // namespace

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

namespace {

// The machine's stack, shared by nested runs: a run starts above the values of the runs
// below it (a statement evaluated from its text can run compiled code again).
constexpr int kStackSlots = 1 << 18;
// Calls run compiled nested at most (a frame may take no slot of the stack): deeper ones run
// interpreted, where the limit of interpreted calls and the host stack's guard stop them.
constexpr int kCompiledDepth = 1 << 16;
Slot* const theStack = new Slot[kStackSlots];
Slot* machineStack() { return theStack; }
int stackTop = 0;

// A value of the machine as a value of the interpreter, of a storage letter.
G__value toValue(int letter, Slot s) {
  if (letter == 'd') return G__makedouble('d', s.d);
  return G__makeint(letter, s.i);
}
Slot fromValue(int letter, const G__value& v) {
  Slot s;
  if (letter == 'd') s.d = G__double(v);
  else if (letter == 'g' && G__isfloatingvalue(v)) s.i = G__double(v) != 0.0;  // 0.25 is true
  else s.i = convertLong(letter, G__int(v));
  return s;
}

// Runs a call through the interpreter, the arguments as values of the parameters' types.
// False when the call ended the run (an error, exit).
bool callInterpreted(const Callee& c, const Slot* argv, Slot* out) {
  auto args = std::make_unique<G__param>();
  args->paran = c.argc;
  for (int a = 0; a < c.argc; ++a) {
    args->para[a] = toValue(c.table->paramtype[c.index][a], argv[a]);
    if (structureParam(c.table, c.index, a)) {
      // A structure: the one at the address, which the interpreter copies.
      args->para[a].type = 'u';
      args->para[a].ref = argv[a].i;
      args->para[a].tagnum = c.table->paramtagnum[c.index][a];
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
  return G__returnstate == 0;
}

// Whether the machine makes a call of compiled code f itself, its frame at base: else the
// interpreter runs the call, which reports what the limits catch, lets the debugger see
// the function's statements and writes the call history. A compiled body does not count
// toward the limit of interpreted calls.
// Whether f's frame at base fits the machine's stack and compiled calls may nest once more.
inline bool roomFor(const Code* f, long base) {
  return base + f->framesize <= kStackSlots && G__compiledcalldepth < kCompiledDepth;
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
int unitAt(const Code& code, int pc) {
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

// Zeroes the locals of a call's frame that a call zeroes.
void zeroLocals(const Code& code, Slot* frame) {
  for (const auto& r : code.entryzero) std::memset(frame + r.first, 0, sizeof(Slot) * static_cast<size_t>(r.second - r.first));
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
G__loopexit run(const Code& entry, int entrybase, std::string* returntext, Slot* result, const Resume* from = nullptr) {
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
    }
    for (auto f = frames.rbegin(); f != frames.rend(); ++f)
      if (f->code->function) {
        --G__calldepth;
        --G__compiledcalldepth;
        --f->code->table->busy[f->code->index];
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
  auto functionBail = [&]() {
    const Unit& u = codep->units[static_cast<size_t>(unitAt(*codep, mpc - 1))];
    msp = mbase + codep->nlocals;
    stackTop = msp;
    const G__filecursor cursor = G__ifile;
    placeAtUnit();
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
      G__vartable* block = G__newvarslot(locals, v.first.c_str(), codep->letters[static_cast<size_t>(v.second)], reftype,
                                         ptype && !rows ? pointerTag(ptype) : st != codep->structs.end() ? st->second : -1,
                                         rows ? pointerTag(ptype) : -1, 0,
                                         reinterpret_cast<long>(&stack[mbase + v.second]), G__OUTSIDE_STORAGE, &index);
      auto a = codep->arrays.find(v.second);
      if (block && a != codep->arrays.end()) G__setbounds(block, index, a->second);
    }
    G__vartable* const plocal = G__plocal;
    const int inmemberfunc = G__inmemberfunc, memberfunctag = G__memberfunctag, curtagnum = G__curtagnum;
    G__plocal = locals;
    G__inmemberfunc = 0;
    G__memberfunctag = -1;
    G__curtagnum = -1;
    int holds = 0;
    G__value returned = G__nullvalue;
    if (u.condition) {
      holds = G__testcondition(u.text.c_str()) != 0;
      G__destroytemps(G__calldepth, true);  // the condition's temporaries end here
    } else if (u.returned) {
      returned = G__getexpr(u.text.c_str());
    } else if (u.construct >= 0) {
      initialiseStructure(u, reinterpret_cast<long>(&stack[mbase + u.constructslot]));
    } else {
      G__getexpr(u.text.c_str());
      G__destroytemps(G__calldepth, true);
    }
    G__plocal = plocal;
    G__inmemberfunc = inmemberfunc;
    G__memberfunctag = memberfunctag;
    G__curtagnum = curtagnum;
    // What the interpreter stored is read back at each local's own width.
    for (const auto& v : u.visible) {
      if (v.second < 0 || codep->arrays.count(v.second)) continue;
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
        default: break;
      }
    }
    G__destroyvartable(locals, 2);
    G__deletevartable(locals);
    G__ifile = cursor;
    if (u.condition) stack[msp++].i = holds;
    mpc = u.endpc;
    if (u.returned) {
      // No value (the check's report): the function returns none, as interpreted. A
      // function whose checks can fail runs only as the run's entry, so the run ends.
      if (G__returnstate || !returned.type) return true;
      stack[msp++] = fromValue(codep->rettype, returned);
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
      const Binding& b = codep->bindings[static_cast<size_t>(r.binding)];
      G__arrayindexerror(b.slot, b.table, r.access.c_str(), static_cast<int>(index));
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
    if (!G__returnstate && G__interruptcount >= threshold) G__pollloopinterrupt();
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
      case DUP: stack[sp] = stack[sp - 1]; ++sp; break;
      case POP: --sp; break;
      case ADD: --sp; stack[sp - 1].i = static_cast<long>(static_cast<unsigned long>(stack[sp - 1].i) + static_cast<unsigned long>(stack[sp].i)); break;
      case SUB: --sp; stack[sp - 1].i = static_cast<long>(static_cast<unsigned long>(stack[sp - 1].i) - static_cast<unsigned long>(stack[sp].i)); break;
      case MUL: --sp; stack[sp - 1].i = static_cast<long>(static_cast<unsigned long>(stack[sp - 1].i) * static_cast<unsigned long>(stack[sp].i)); break;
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
        if (b == 0) { if (VM_BAIL) return (VM_OUT, unwind()); break; }
        --sp;
        if (b == -1) stack[sp - 1].i = in.op == DIVS ? static_cast<long>(0UL - static_cast<unsigned long>(a)) : 0;
        else stack[sp - 1].i = in.op == DIVS ? a / b : a % b;
        break;
      }
      case DIVU: case MODU: {
        const unsigned long b = static_cast<unsigned long>(stack[sp - 1].i), a = static_cast<unsigned long>(stack[sp - 2].i);
        if (b == 0) { if (VM_BAIL) return (VM_OUT, unwind()); break; }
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
        if (stack[sp - 1].d == 0.0) { if (VM_BAIL) return (VM_OUT, unwind()); break; }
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
      case CVT: stack[sp - 1].i = convertLong(static_cast<int>(in.a), stack[sp - 1].i); break;
      case INC_I: storeAt<unsigned int>(in.a, static_cast<unsigned int>(loadAt<int>(in.a)) + static_cast<unsigned int>(in.b)); break;
      case INCF_I: stack[base + in.a].i = wrapI(stack[base + in.a].i + in.b); break;
      case CALL: {
        Callee& c = const_cast<Code*>(codep)->callees[static_cast<size_t>(in.a)];
        if (c.pointer) {
          // The pointer below the arguments must designate a compiled function of the
          // signature: else the interpreter evaluates the unit (and reports what it reports).
          const long address = stack[sp - c.argc - 1].i;
          if (address != c.address && !pointedFunction(&c, address)) {
            if (VM_BAIL) return (VM_OUT, unwind());
            break;
          }
          std::memmove(stack + sp - c.argc - 1, stack + sp - c.argc, sizeof(Slot) * static_cast<size_t>(c.argc));
          --sp;
        }
        const int argbase = sp - c.argc;
        const Code* f = calleeCode(&c);
        if (!machineCalls(f, argbase)) {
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
        sp = base + f->nlocals;
        pc = 0;
        ++G__calldepth;
        ++G__compiledcalldepth;
        ++c.table->busy[c.index];
        break;
      }
      case LIBCALL: {
        LibCall& lc = const_cast<Code*>(codep)->libcalls[static_cast<size_t>(in.a)];
        int from = sp - lc.computed;
        if (long made = 0; lc.heap && heapCall(lc, stack + from, &made)) {
          sp = from;
          stack[sp++].i = lc.valueused ? made : 0;
          break;
        }
        // The texts are checked first: a failure hands the unit to the interpreter.
        auto textReady = [&lc](int t, long address) { return (!address && t == lc.nulltext) || readableText(address); };
        if ((lc.direct || lc.mathematical()) && !(G__securitymask & 0x400000)) {
          if (callDirect(lc, stack + from)) {
            sp = from + 1;
            break;
          }
          if (!lc.reports) {
            if (VM_BAIL) return (VM_OUT, unwind());
            break;
          }
          // made as interpreted below, which checks and reports
        }
        G__param* const args = lc.param.get();
        for (size_t a = 0; a < lc.args.size(); ++a) {
          const LibArg& la = lc.args[a];
          if (la.constant) {
            args->para[a] = la.value;
          } else {
            args->para[a] = toValue(la.letter, stack[from++]);
            args->para[a].ref = la.ref;
          }
        }
        args->para[lc.args.size()] = G__nullvalue;
        bool ready = true;
        for (int t : lc.texts) ready = ready && textReady(t, G__intof(args->para[t]));
        if (!ready && !lc.reports) {
          if (VM_BAIL) return (VM_OUT, unwind());
          break;
        }
        sp -= lc.computed;
        G__filecursor nested;
        struct CursorHold {
          bool* busy;
          ~CursorHold() {
            if (busy) *busy = false;
          }
        } hold{lc.cursorbusy ? nullptr : &lc.cursorbusy};
        G__filecursor& cursor = hold.busy ? lc.cursor : nested;
        cursor = G__ifile;
        lc.cursorbusy = true;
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
      case MARK: markLines(codep->fileindex, in.a, in.b); break;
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
      case MOVE:
        sp -= 2;
        std::memmove(reinterpret_cast<void*>(stack[sp].i), reinterpret_cast<const void*>(stack[sp + 1].i),
                     static_cast<size_t>(in.a));
        break;
      case LDFA: stack[sp++].i = frameAddress(in.a); break;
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

// Calls from native code into native code nest on the host's stack: this many at most, and
// while the room an interpreted call needs is left (looked at every kStackLook calls: those
// between take far less).
constexpr int kMaxNativeDepth = 4096;
constexpr int kStackLook = 16;
int nativeDepth = 0;

// The rest of a call of f from native code, its frame at frame, when the callee's native
// code stopped before its return: the machine finishes it.
__attribute__((noinline)) int finishCompiled(const Code& f, Slot* frame, const Resume& from) {
  Slot r;
  r.i = 0;
  const G__loopexit how = run(f, static_cast<int>(frame - machineStack()), nullptr, &r, &from);
  ++nativeStretch;
  --nativeDepth;
  if (how != G__loopexit::Done) return kCallStopped;
  frame[0] = r;
  return kCallDone;
}

// The code of a call's callee, its frame at base, when native code may run it: looked at
// fully once per stretch of native code (callCompiled looks at what changes per call).
__attribute__((noinline)) const Code* lookAtCallee(Callee& c, long base) {
  const Code* f = calleeCode(&c);
  if (!f || !f->native || !f->native->enters(0, 0) || !machineCalls(f, base)) return nullptr;
  c.plainstretch = nativeStretch;
  return f;
}

// A call of a compiled function from native code, when the machine would make it itself
// and nothing waits to be attended at the call (a signal, an interrupt): the callee's
// native code runs at once, and the machine goes on with it from where that stops.
int callCompiled(Callee& c, Slot* top) {
  Slot* const frame = top - c.argc;
  const long at = frame - machineStack();
  const Code* const f = c.plainstretch == nativeStretch ? c.code : lookAtCallee(c, at);
  if (!f) return kCallDeclined;
  if (G__scriptsignalpending || G__interruptcount || nativeDepth >= kMaxNativeDepth || !roomFor(f, at) ||
      (nativeDepth % kStackLook == kStackLook - 1 && G__stackleft() < G__STACKRESERVE))
    return kCallDeclined;
  NativeCode* const native = f->native.get();
  ++G__calldepth;
  ++G__compiledcalldepth;
  ++c.table->busy[c.index];
  zeroLocals(*f, frame);
  int unit = -1;
  ++nativeDepth;
  const int pc = native->run(frame, &unit, 0, f->anchors.data(), const_cast<Code*>(f));
  if (__builtin_expect(pc < 0 || f->insns[static_cast<size_t>(pc)].op != RET, 0))
    return finishCompiled(*f, frame, Resume{pc, pc >= 0 ? native->depth(pc) : 0, unit});
  --nativeDepth;
  Slot r;
  r.i = 0;
  if (f->insns[static_cast<size_t>(pc)].a) r = frame[f->nlocals + native->depth(pc) - 1];
  --G__calldepth;
  --G__compiledcalldepth;
  --c.table->busy[c.index];
  frame[0] = r;
  return kCallDone;
}

int nativeCall(void* owner, long pc, Slot* top) {
  Code* const code = static_cast<Code*>(owner);
  const Insn& in = code->insns[static_cast<size_t>(pc)];
  int how;
  if (in.op == CALL) {
    how = callCompiled(code->callees[static_cast<size_t>(in.a)], top);
  } else {
    LibCall& lc = code->libcalls[static_cast<size_t>(in.a)];
    Slot* const args = top - lc.computed;
    if (long made = 0; lc.heap && heapCall(lc, args, &made)) {
      args[0].i = lc.valueused ? made : 0;
      how = kCallDone;
    } else {
      how = !lc.heap && !(G__securitymask & 0x400000) && callDirect(lc, args) ? kCallDone : kCallDeclined;
      ++nativeStretch;  // a library function may have run interpreted code
    }
  }
  code->native->refresh();
  return how;
}

}  // namespace

namespace {

const char* const opNames[] = {
    "PUSHK", "PUSHD", "LD_C", "LD_B", "LD_G", "LD_S", "LD_R", "LD_I", "LD_H", "LD_L", "LD_D",
    "LDX_C", "LDX_B", "LDX_G", "LDX_S", "LDX_R", "LDX_I", "LDX_H", "LDX_L", "LDX_D",
    "ST_C", "ST_G", "ST_S", "ST_I", "ST_L", "ST_D", "STX_C", "STX_G", "STX_S", "STX_I", "STX_L", "STX_D",
    "IDX", "IDXADD", "DUP", "POP", "ADD", "SUB", "MUL", "AND", "OR", "XOR", "NEG", "BNOT", "LNOT",
    "WRAPI", "WRAPH", "DIVS", "MODS", "DIVU", "MODU", "SHL", "SHR",
    "LT", "LE", "GT", "GE", "EQ", "NE", "ULT", "ULE", "UGT", "UGE",
    "DADD", "DSUB", "DMUL", "DDIV", "DNEG", "DLNOT", "DNZ", "DLT", "DLE", "DGT", "DGE", "DEQ", "DNE",
    "I2D", "U2D", "D2L", "JMP", "JZ", "JNZ", "UNIT", "EVAL", "TEST", "RETURNSTMT", "LOOPHEAD", "END",
    "LDF", "STF_C", "STF_B", "STF_G", "STF_S", "STF_R", "STF_I", "STF_H", "STF_L", "STF_D", "CVT",
    "CALL", "RET", "LIBCALL", "INC_I", "INCF_I",
    "LDFX_C", "LDFX_B", "LDFX_G", "LDFX_S", "LDFX_R", "LDFX_I", "LDFX_H", "LDFX_L", "LDFX_D",
    "STFX_C", "STFX_G", "STFX_S", "STFX_I", "STFX_L", "STFX_D", "FZERO", "MARK", "GOTOOUT", "SWITCH", "POLL",
    "PADDR", "PCHK", "LDA_C", "LDA_B", "LDA_G", "LDA_S", "LDA_R", "LDA_I", "LDA_H", "LDA_L", "LDA_D",
    "STA_C", "STA_G", "STA_S", "STA_I", "STA_L", "STA_D", "PDIFF", "PIDX", "PIDXLD_I", "LDFK",
    "JNLT", "JNLE", "JNGT", "JNGE", "JNEQ", "JNNE", "LDF2", "ADDK_I", "MOVE", "LDFA", "PMOVE", "UNTAG"};
static_assert(sizeof opNames / sizeof opNames[0] == UNTAG + 1, "one name per instruction");

// The name a variable of the code was bound to at an address, for the listing.
std::string boundName(const Code& code, long address) {
  for (const Binding& b : code.bindings)
    if (b.address == address) return b.name;
  // A member of a structure: the structure's name and the member's offset.
  const Binding* below = nullptr;
  for (const Binding& b : code.bindings)
    if (b.letter == 'u' && b.address < address && (!below || b.address > below->address)) below = &b;
  if (below) return below->name + "+" + std::to_string(address - below->address);
  return std::string();
}

std::string fileName(int fileindex) {
  if (fileindex < 0 || fileindex >= G__MAXFILE || !G__srcfile[fileindex].name) return std::string();
  return G__stripfilename(G__srcfile[fileindex].name->c_str());
}

void listCode(FILE* out, const Code& code) {
  for (size_t k = 0; k < code.insns.size(); ++k) {
    const Insn& in = code.insns[k];
    std::string line;
    char buf[256];
    std::snprintf(buf, sizeof buf, "%3zx: %s", k, opNames[in.op]);
    line = buf;
    switch (in.op) {
      case PUSHK: case WRAPI: case WRAPH: case I2D: case U2D: case LDF:
      case STF_C: case STF_B: case STF_G: case STF_S: case STF_R: case STF_I: case STF_H: case STF_L: case STF_D:
        std::snprintf(buf, sizeof buf, " %ld", in.a);
        line += buf;
        break;
      case PUSHD: {
        double d;
        std::memcpy(&d, &in.a, sizeof d);
        std::snprintf(buf, sizeof buf, " %g", d);
        line += buf;
        break;
      }
      case JMP: case JZ: case JNZ: case JNLT: case JNLE: case JNGT: case JNGE: case JNEQ: case JNNE:
        std::snprintf(buf, sizeof buf, " to %lx", in.a);
        line += buf;
        break;
      case INC_I:
        std::snprintf(buf, sizeof buf, " %s %+ld", boundName(code, in.a).c_str(), in.b);
        line += buf;
        break;
      case INCF_I:
        std::snprintf(buf, sizeof buf, " %ld %+ld", in.a, in.b);
        line += buf;
        break;
      case IDX: case IDXADD:
        std::snprintf(buf, sizeof buf, " bound=%ld size=%ld%s", idxBound(in.a), in.b,
                      reportsItself(code, in) ? " rapporte" : "");
        line += buf;
        break;
      case SHL: case SHR: case CVT:
        std::snprintf(buf, sizeof buf, " '%c'", static_cast<char>(in.a));
        line += buf;
        break;
      case UNIT: case EVAL: case TEST: case RETURNSTMT:
        line += " " + code.units[static_cast<size_t>(in.a)].text;
        break;
      case CALL: {
        const Callee& c = code.callees[static_cast<size_t>(in.a)];
        if (c.pointer) std::snprintf(buf, sizeof buf, " (pointeur) paran=%d", c.argc);
        else std::snprintf(buf, sizeof buf, " %s paran=%d", c.table->name[c.index], c.argc);
        line += buf;
        break;
      }
      case LIBCALL: {
        const LibCall& c = code.libcalls[static_cast<size_t>(in.a)];
        std::snprintf(buf, sizeof buf, " %s paran=%zu%s", c.name.c_str(), c.args.size(), c.valueused ? "" : " (valeur ignorée)");
        line += buf;
        break;
      }
      case RET:
        if (in.a) line += " valeur";
        break;
      case MARK:
        std::snprintf(buf, sizeof buf, " %ld-%ld", in.a, in.b);
        line += buf;
        break;
      case LDFX_C: case LDFX_B: case LDFX_G: case LDFX_S: case LDFX_R: case LDFX_I: case LDFX_H: case LDFX_L:
      case LDFX_D: case STFX_C: case STFX_G: case STFX_S: case STFX_I: case STFX_L: case STFX_D:
        std::snprintf(buf, sizeof buf, " %ld", in.a);
        line += buf;
        break;
      case PADDR: case PCHK: case PIDX: case PIDXLD_I:
        std::snprintf(buf, sizeof buf, " size=%ld%s%s", in.a, (in.b & 1) ? " écriture" : "",
                      (in.b & kReportsItself) ? " rapporte" : "");
        line += buf;
        break;
      case LDF2:
        std::snprintf(buf, sizeof buf, " %ld %ld", in.a, in.b);
        line += buf;
        break;
      case LDFK:
        std::snprintf(buf, sizeof buf, " %ld %+ld", in.a, in.b);
        line += buf;
        break;
      case ADDK_I:
        std::snprintf(buf, sizeof buf, " %+ld", in.a);
        line += buf;
        break;
      case PDIFF:
        std::snprintf(buf, sizeof buf, " /%ld", in.a);
        line += buf;
        break;
      case PMOVE:
        std::snprintf(buf, sizeof buf, " %s%ld", in.b ? "-" : "+", in.a);
        line += buf;
        break;
      case UNTAG:
        std::snprintf(buf, sizeof buf, " %ld", in.a);
        line += buf;
        break;
      case MOVE:
        std::snprintf(buf, sizeof buf, " size=%ld", in.a);
        line += buf;
        break;
      case LDFA:
        std::snprintf(buf, sizeof buf, " %ld", in.a);
        line += buf;
        break;
      case FZERO:
        std::snprintf(buf, sizeof buf, " %ld count=%ld", in.a, in.b);
        line += buf;
        break;
      case GOTOOUT:
        line += " " + code.units[static_cast<size_t>(in.a)].text;
        break;
      case SWITCH: {
        const SwitchTable& t = code.switches[static_cast<size_t>(in.a)];
        for (const auto& c : t.cases) {
          std::snprintf(buf, sizeof buf, " %ld:%x", c.first, c.second);
          line += buf;
        }
        std::snprintf(buf, sizeof buf, " default:%x", t.defaultpc);
        line += buf;
        break;
      }
      default:
        if (in.op <= STX_D && in.op >= LD_C) line += " " + boundName(code, in.a);
        break;
    }
    G__fprintf(out, "%s\n", line.c_str());
  }
}

}  // namespace

void G__listbytecode(FILE* out) {
  std::vector<std::pair<int, const Code*>> loops;
  for (const auto& entry : cache())
    for (const auto& version : entry.second.versions) loops.emplace_back(0, version.get());
  std::sort(loops.begin(), loops.end(), [](const auto& x, const auto& y) {
    return x.second->fileindex != y.second->fileindex ? x.second->fileindex < y.second->fileindex
                                                      : x.second->firstline < y.second->firstline;
  });
  std::vector<const Code*> functions;
  for (const auto& entry : functionCache())
    if (entry.second.code) functions.push_back(entry.second.code.get());
  std::sort(functions.begin(), functions.end(), [](const Code* x, const Code* y) {
    return x->fileindex != y->fileindex ? x->fileindex < y->fileindex : x->firstline < y->firstline;
  });
  if (loops.empty() && functions.empty()) {
    G__fprintf(out, "Aucun code compilé\n");
    return;
  }
  for (const auto& l : loops) {
    G__fprintf(out, "Boucle Fichier:%s Ligne:%d\n", fileName(l.second->fileindex).c_str(), l.second->firstline);
    listCode(out, *l.second);
  }
  for (const Code* f : functions) {
    G__fprintf(out, "Fonction %s Fichier:%s Ligne:%d\n", f->table->name[f->index], fileName(f->fileindex).c_str(),
               f->firstline);
    listCode(out, *f);
  }
}

bool G__runcompiledfunction(G__value* result, G__functable* t, int index, G__param* args) {
  if (G__optimizelevel <= 3 || G__skipexec || G__seekmode || G__compileonly || G__loadingpass || G__returnstate ||
      t->tagnum >= 0 || debuggerActive() || G__dbg.wholefunc)
    return false;
  const RunHold hold;
  Code* code = functionCode(t, index);
  // A function returning a structure runs interpreted when the interpreter calls it.
  if (!code || args->paran != code->nargs || code->rettype == 'u' || breakpointIn(*code) || !stillBound(*code) ||
      (code->reportsitself && !errorsEndRun()))
    return false;
  const int base = stackTop;
  if (base + code->framesize > kStackSlots || G__compiledcalldepth >= kCompiledDepth) return false;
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
      case UNIT: case EVAL: case TEST: case RETURNSTMT: case LOOPHEAD: case CALL: case LIBCALL: case GOTOOUT:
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
  // The last checks passed and only code that keeps to itself ran since.
  bool steady = false;

  // The checks of G__runcompiledfunction and of a call from compiled code.
  bool ready() {
    if (G__optimizelevel <= 3 || G__globalcomp || G__skipexec || G__seekmode || G__compileonly || G__loadingpass ||
        G__returnstate || debuggerActive() || G__dbg.wholefunc || G__callhistoryon() || G__curtypeletter2 == 'P')
      return false;
    const Code* now = calleeCode(&callee);
    const bool limited = (G__securitymask & 1) && G__maxcalldepth > 0;
    if (!now || now->nargs != callee.argc || breakpointIn(*now) || (now->reportsitself && !errorsEndRun()) ||
        (limited && G__calldepth - G__compiledcalldepth > G__maxcalldepth) || G__stackleft() < G__STACKRESERVE ||
        stackTop + now->framesize > kStackSlots || G__compiledcalldepth >= kCompiledDepth)
      return false;
    // The variables it names are looked up once per code: a run of the function itself
    // declares none.
    if (now != code) {
      code = now;
      bound = stillBound(*now);
      apart = keepsToItself(*now);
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

bool G__compiledcaller::call(const long* args, long* value) {
  if (!site_) return false;
  Site& s = *site_;
  // While only code that keeps to itself runs, nothing but an interrupt or a signal
  // changes what the checks found (an error ends the calls).
  if (!(s.steady && !G__returnstate && !G__interruptcount && !G__scriptsignalpending) && !s.ready()) {
    s.steady = false;
    return false;
  }
  s.steady = s.apart;
  const Code& code = *s.code;
  Callee& c = s.callee;
  const int base = stackTop;
  Slot* const stack = machineStack();
  for (int a = 0; a < c.argc; ++a) stack[base + a].i = args[a];
  ++G__calldepth;
  ++G__compiledcalldepth;
  ++c.table->busy[c.index];
  const char typeletter2 = G__curtypeletter2;
  G__curtypeletter2 = 'p';
  Slot r;
  r.i = 0;
  G__loopexit how = G__loopexit::Done;
  NativeCode* native = code.native.get();
  if (native && native->enters(0, 0)) {
    // Native code from the start: the machine is needed only when it stops before a return.
    zeroLocals(code, stack + base);
    int unit = -1;
    ++nativeStretch;
    const int pc = native->run(stack + base, &unit, 0, code.anchors.data(), const_cast<Code*>(&code));
    if (pc >= 0 && code.insns[static_cast<size_t>(pc)].op == RET) {
      const Insn& in = code.insns[static_cast<size_t>(pc)];
      if (in.a) r = stack[base + code.nlocals + native->depth(pc) - 1];
      --G__calldepth;
      --G__compiledcalldepth;
      --c.table->busy[c.index];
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
  if (how == G__loopexit::Done && code.rettype != 'y') {
    const int letter = code.rettype;
    *value = letter == 'i' || letter == 'h' || letter == 'l' || letter == 'k' ? r.i : G__int(toValue(letter, r));
  }
  return true;
}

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

bool G__loopcompilewanted() {
  return G__optimizelevel > 0 && !G__securitykeepsinterpreted(G__securitymask) && !G__skipexec && !G__seekmode && !G__compileonly && !G__loadingpass &&
         !G__inmemberfunc && G__ifile.stream && !debuggerActive();
}

G__loopexit G__runcompiledloop(const std::string& condition, const std::string& increment, std::string* returntext,
                               bool doloop) {
  if (!G__loopcompilewanted()) return G__loopexit::None;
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
    std::unique_ptr<Code> fresh = compile(condition, increment, doloop);
    G__restorereadposition(body);
    if (!fresh) {
      entry.refused = true;
      for (auto& version : entry.versions) retired().push_back(std::move(version));
      entry.versions.clear();
      if (runningDepth == 0) retired().clear();
      if (G__verbose) {
        G__fprinterr(G__errstream, "Bytecode loop compilation failed");
        G__printlinenum();
      }
      return G__loopexit::None;
    }
    keep(std::move(fresh));
    if (G__verbose) {
      G__fprinterr(G__errstream, "Bytecode loop compilation successful");
      G__printlinenum();
    }
  }
  if (breakpointIn(*code) || stackTop + G__MAXSTACK > kStackSlots || (!code->hoisted.empty() && !G__plocal) ||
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

bool G__compilefunctionnow(G__functable* t, int index, std::vector<G__framevar>* frame) {
  if (!t || t->tagnum >= 0 || index < 0 || index >= t->funccount) return false;
  const RunHold hold;
  Code* code = functionCode(t, index);
  if (code && frame) *frame = code->frame;
  return code != nullptr;
}
