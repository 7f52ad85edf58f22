// Bytecode compiler control and the opcode name and length tables.
#include "exec/bytecode.h"

#include "frontend/diagnostics.h"
#include "frontend/state.h"

// The cases are generated from the G__OPCODES list, so a new opcode needs an entry only there. A
// number outside the list gives null, which a caller must test before printing it.
const char* G__opcodename(long op) {
  switch (op) {
#define G__OPCODE_NAME(name, number, words) case number: return #name;
    G__OPCODES(G__OPCODE_NAME)
#undef G__OPCODE_NAME
    default: return nullptr;
  }
}

// Zero means the number is not an opcode of the list. Code that steps through instructions by this
// length has to stop on zero, or it would not advance.
int G__opcodewords(long op) {
  switch (op) {
#define G__OPCODE_WORDS(name, number, words) case number: return words;
    G__OPCODES(G__OPCODE_WORDS)
#undef G__OPCODE_WORDS
    default: return 0;
  }
}

void G__stopbytecodecompile() {
  if (G__crossrefmode) {
    if (G__bytecodecompiling && G__verbose)
      G__fprinterr(G__errstream, "Note: Bytecode limitation encountered but compiler continuers for Local variable cross referencing\n");
    return;
  }
  if (G__bytecodecompiling && G__verbose && G__loglevel > 2)
    G__fprinterr(G__errstream, "Note: Bytecode compiler stops at this line. Enclosing loop or function may be slow %d\n",
                 G__bytecodecompiling);
  // The flag is cleared whatever the verbosity; in cross-reference mode the return above leaves it
  // set, so compilation goes on.
  G__bytecodecompiling = 0;
}

void G__suspendbytecodecompile() {
  if (G__bytecodecompiling && G__verbose)
    G__fprinterr(G__errstream, "Note: Bytecode compiler suspended(off) and resumed(on)\n");
  G__bytecodecompiling = 0;
}

void G__resetbytecodebuffer() {
  G__bytecodeindex = 0;
  G__constanttop = 255;
  G__lastjumptarget = 0;
  G__bytecodefrozen = 0;
}
