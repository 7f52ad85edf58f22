// The instructions of the typed stack machine that runs compiled loops and functions,
// shared by the machine (machine.cpp) and its translation into native code (native.cpp).
#pragma once

#include <memory>
#include <vector>

namespace vmcode {

// ---- Instructions -----------------------------------------------------------------------

enum Op : int {
  PUSHK, PUSHD,
  LD_C, LD_B, LD_G, LD_S, LD_R, LD_I, LD_H, LD_L, LD_D,          // push the scalar at a
  LDX_C, LDX_B, LDX_G, LDX_S, LDX_R, LDX_I, LDX_H, LDX_L, LDX_D,  // pop offset, push a[offset]
  ST_C, ST_G, ST_S, ST_I, ST_L, ST_D,                              // pop value, store at a
  STX_C, STX_G, STX_S, STX_I, STX_L, STX_D,                        // pop value, pop offset, store
  IDX,      // pop index; bail unless 0 <= index < bound; push index * b (a: see idxBound)
  IDXADD,   // the same, added to the offset below it
  DUP, POP,
  ADD, SUB, MUL, AND, OR, XOR, NEG, BNOT, LNOT,
  WRAPI, WRAPH,                      // to int, to unsigned int
  DIVS, MODS, DIVU, MODU,            // bail on a zero divisor
  SHL, SHR,                          // a: shift letter
  LT, LE, GT, GE, EQ, NE, ULT, ULE, UGT, UGE,
  DADD, DSUB, DMUL, DDIV, DNEG, DLNOT, DNZ,
  DLT, DLE, DGT, DGE, DEQ, DNE,
  I2D, U2D, D2L,
  JMP, JZ, JNZ,
  UNIT,        // a: unit index (the statement or condition now running)
  EVAL,        // a: unit index; evaluates its text as a statement
  TEST,        // a: unit index; evaluates its text as a condition, pushes 0 or 1
  RETURNSTMT,  // a: unit index
  LOOPHEAD,    // the outer loop's head: leave for the interpreter when debugging starts
  END,
  // Whole functions: locals live in frame slots (a: slot).
  LDF,
  STF_C, STF_B, STF_G, STF_S, STF_R, STF_I, STF_H, STF_L, STF_D,  // pop value, store converted
  CVT,         // a: letter; converts the top as a store into that type would
  CALL,        // a: callee index; the arguments are on the stack, the result replaces them
  RET,         // a: 1 when the top is the value returned
  LIBCALL,     // a: library call index; its computed arguments are on the stack
  // Made by the optimiser from a load, a constant, an addition and a store.
  INC_I,       // *(int*)a += b
  INCF_I,      // frame slot a (an int) += b
  // A whole function's local arrays, from frame slot a: pop offset, push a[offset] ...
  LDFX_C, LDFX_B, LDFX_G, LDFX_S, LDFX_R, LDFX_I, LDFX_H, LDFX_L, LDFX_D,
  STFX_C, STFX_G, STFX_S, STFX_I, STFX_L, STFX_D,  // ... pop value, pop offset, store
  FZERO,       // frame slots a to a + b - 1 are zeroed (an array declared)
  MARK,        // lines a to b of the code's file are marked as run
  GOTOOUT,     // a: unit index holding a label outside the code; the run ends there
  SWITCH,      // a: switch table; pops the value and jumps to its case
  POLL,        // a loop's head: a second interrupt pauses here
  // Pointers: every access is checked against the registry of blocks first; a refused one
  // hands the unit to the interpreter, which reports it.
  PADDR,       // pop offset; the pointer below becomes pointer + offset (a: bytes read, b: write)
  PCHK,        // the address on top is checked as pointer and address (a: bytes, b: write)
  // A pointer check whose b also holds kReportsItself reports a refused access itself (the
  // interpreter's message and line) and ends the run, instead of handing the unit back: its
  // unit makes calls or stores that evaluating its text again would repeat.
  LDA_C, LDA_B, LDA_G, LDA_S, LDA_R, LDA_I, LDA_H, LDA_L, LDA_D,  // the address on top: its value
  STA_C, STA_G, STA_S, STA_I, STA_L, STA_D,  // pop value, pop address, store
  PDIFF,       // pop q, pop p: (p - q) / a
  // Made by the optimiser:
  PIDX,        // pop index; the pointer below becomes pointer + index * a, checked (b: write)
  PIDXLD_I,    // the same, then the int there
  LDFK,        // push frame slot a (an int) + b, as an int
  JNLT, JNLE, JNGT, JNGE, JNEQ, JNNE,  // pop two values; jump to a unless the comparison holds
  LDF2,        // push frame slots a and b
  ADDK_I,      // the top + a, as an int
  // Structures as a whole:
  MOVE,        // pop source, pop destination addresses: a bytes copied (an assignment)
  LDFA,        // push the address of frame slot a (a local structure)
  // Pointer arithmetic and comparisons (see G__movepointer and G__untagged):
  PMOVE,       // pop n; the pointer below becomes pointer + n * a (b: 1, pointer - n * a)
  UNTAG,       // the value a slots below the top loses the tag of a pointer moved out of its block
  LIFE,        // pop the address of a block-scope local's storage: it lives (a: 1) or dies (a: 0)
  BOX,         // the declaration of the body's local in frame slot a kept in a box: its box is made
  // float: a value is carried as a double rounded to single precision, stored in 4 bytes.
  LD_F, LDX_F, LDFX_F, LDA_F,  // as LD_D, LDX_D, LDFX_D, LDA_D
  ST_F, STX_F, STFX_F, STA_F,  // as ST_D, STX_D, STFX_D, STA_D
  FRND,        // the value a slots below the top rounded to float
  // A bit field: pop value, pop the address of its storage unit of a bytes (1, 2, 4, 8); the
  // value's low bits are put in the field, the rest of the unit kept, and the field read
  // back is pushed (b: see bitField).
  STBF,
  // A function ending in "...": its arguments past the parameters lie in the frame slots
  // after them, their static types in the vector whose address the caller put in the slot
  // vaListSlot(b). VAARG pushes the one the va_list in frame slot a designates (the slot
  // of the next one to read; 0 before va_start), converted to vaWanted(b) as a value of its
  // type converts ('P': a pointer, as it is), and moves the va_list on. One past the
  // arguments, or read before va_start, is reported as the interpreter reports it.
  VAARG,
  // vprintf, vfprintf, vsprintf, vsnprintf handed a va_list (a: its record, see VaFormat):
  // the b arguments before the list are on the stack, the call's value replaces them.
  VAFMT,
  // A variable-length array declared: its box, in frame slot a, is made of the bytes its
  // bounds (the slots after a) give, its row strides set beside them; a box an earlier run of
  // the declaration made is freed first. A bound out of range is reported as the
  // interpreter's declaration reports it.
  VBOX,
  // A variable-length array's index: as IDX and IDXADD, the bound in frame slot a, the
  // stride in bytes in frame slot b.
  IDXV, IDXADDV,
};

struct Insn {
  int op;
  long a = 0;
  long b = 0;
};
constexpr long kReportsItself = 2;
// The operand a of IDX and IDXADD: the bound in its low 32 bits; above them 1 + the number
// of the access whose report the check may make itself (0: none).
constexpr long idxBound(long a) { return a & 0xffffffffL; }
constexpr long idxReport(long a) { return (a >> 32) - 1; }

// The operand b of STBF: the field's bit offset in its unit, its width, and how it reads
// (kBitsUnsigned, kBitsSigned, kBitsBool: a bool stores the truth of the value).
constexpr long kBitsUnsigned = 0, kBitsSigned = 1, kBitsBool = 2;
constexpr long bitField(long offset, long width, long kind) { return offset | width << 8 | kind << 16; }
constexpr long bitOffset(long b) { return b & 0xff; }
constexpr long bitWidth(long b) { return (b >> 8) & 0xff; }
constexpr long bitKind(long b) { return b >> 16; }

// The operand b of VAARG: the letter asked for ('i', 'h', 'l', 'k', 'd', or 'P'), the slot
// of the first argument past the parameters and the slot holding their types.
constexpr long vaOperand(long wanted, long first, long listslot) { return wanted | first << 8 | listslot << 16; }
constexpr int vaWanted(long b) { return static_cast<int>(b & 0xff); }
constexpr long vaFirst(long b) { return (b >> 8) & 0xff; }
constexpr long vaListSlot(long b) { return b >> 16; }

// One value of the machine's stack or of a frame.
union Slot {
  long i;
  double d;
};

// VAARG on the frame: the value read into out and the va_list moved on; false, nothing
// changed, when the va_list designates no argument (not started, or past the last).
bool vaArg(Slot* frame, long list, long b, Slot* out);

// Marks lines a to b of a file as run (the listing shows them), as a statement's line is.
void markLines(int fileindex, long a, long b);
// Whether the debugger stops before the statement whose lines are a to b: one holds a break
// point or a one-shot stop, or the debugger steps (or waits for a return) at this depth.
bool stopsAt(int fileindex, long a, long b);

// The double instructions DNEG, DLNOT, DNZ, the comparisons DLT to DNE, I2D, U2D and D2L,
// on the stack whose next free slot is sp (I2D and U2D: as if their value were on top).
void doubleOp(Slot* sp, long op);

// A shift of the machine: value shifted by b, at the width and signedness of the letter.
long shiftValue(long value, long b, int letter, bool right);

// STBF: the value stored into the bit field b of the unit of `size` bytes at address; the
// field read back.
long storeBits(long address, long value, long size, long b);

}  // namespace vmcode
