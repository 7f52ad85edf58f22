// Bytecode compiler control as the rest of the interpreter uses it: stop, suspend and reset
// a compilation, and the opcode tables. The compiler and the machine fill this in.
#pragma once

#include "exec/opcodes.h"

void G__stopbytecodecompile();
void G__suspendbytecodecompile();
void G__resetbytecodebuffer();
