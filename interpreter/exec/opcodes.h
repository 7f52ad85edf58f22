// The bytecode instruction set as one list: number, name and length in words (opcode
// included; the two fused array instructions carry their extent in an operand). The list
// expands into the opcode enum, the name table and the length table, so the machine, the
// optimiser and the disassembler agree.
#pragma once

// X(name, number, words)
#define G__OPCODES(X)                                                                 \
  X(LDST_VAR_P, 0, 5)         /* typed load/store of a global or static variable */   \
  X(LDST_LVAR_P, 1, 5)        /* same, storage relative to the frame */               \
  X(LDST_MSTR_P, 2, 5)        /* same, storage relative to the object */              \
  X(LDST_VAR_INDEX, 3, 7)     /* array element with an int index; extent operand 4 */ \
  X(LDST_VAR_INDEX_OPR, 4, 9) /* array element with A+B or A-B; extent operand 6 */   \
  X(OP2_OPTIMIZED, 5, 2)      /* binary handler; result replaces the lower operand */ \
  X(OP1_OPTIMIZED, 6, 2)      /* unary handler, in place */                            \
  X(LD, 7, 2)                 /* push a copy of constant slot */                       \
  X(CL, 8, 2)                 /* statement boundary (line); debugger stop */           \
  X(OP2, 9, 2)                /* general binary operation */                           \
  X(CMPJMP, 10, 5)            /* jump when the int comparison is false */              \
  X(INCJMP, 11, 4)            /* add to an int and jump */                             \
  X(CNDJMP, 12, 2)            /* jump when the popped value is zero */                 \
  X(JMP, 13, 2)               /* jump */                                               \
  X(POP, 14, 1)               /* drop the top */                                       \
  X(LD_FUNC, 15, 5)           /* call through an interface routine */                  \
  X(RETURN, 16, 1)            /* end of the code */                                    \
  X(CAST, 17, 5)              /* explicit conversion */                                \
  X(OP1, 18, 2)               /* general unary operation */                            \
  X(LETVVAL, 19, 1)           /* store below-top into what the top refers to */        \
  X(ADDSTROS, 20, 2)          /* add to the object offset */                           \
  X(LETPVAL, 21, 1)           /* store below-top through the top pointer */            \
  X(TOPNTR, 22, 1)            /* address of the top value */                           \
  X(NOT, 23, 1)               /* logical not */                                        \
  X(BOOL, 24, 1)              /* 0 or 1 */                                             \
  X(ISDEFAULTPARA, 25, 2)     /* jump when an argument is on the stack */              \
  X(LD_VAR, 26, 5)            /* variable read */                                      \
  X(ST_VAR, 27, 5)            /* variable write */                                     \
  X(LD_MSTR, 28, 5)           /* member read */                                        \
  X(ST_MSTR, 29, 5)           /* member write */                                       \
  X(LD_LVAR, 30, 5)           /* frame variable read */                                \
  X(ST_LVAR, 31, 5)           /* frame variable write */                               \
  X(CMP2, 32, 2)              /* comparison, int result */                             \
  X(PUSHSTROS, 33, 1)         /* save the object offset */                             \
  X(SETSTROS, 34, 1)          /* object offset := popped value */                      \
  X(POPSTROS, 35, 1)          /* restore the object offset */                          \
  X(SETTEMP, 36, 1)           /* enter the newest temporary object */                  \
  X(FREETEMP, 37, 1)          /* leave it and release it */                            \
  X(GETRSVD, 38, 1)           /* reserved symbol */                                    \
  X(REWINDSTACK, 39, 2)       /* drop c values */                                      \
  X(CND1JMP, 40, 2)           /* jump when the popped value is nonzero */              \
  X(LD_IFUNC, 41, 8)          /* call of an interpreted function */                    \
  X(NEWALLOC, 42, 3)          /* allocate for new */                                   \
  X(SET_NEWALLOC, 43, 3)      /* push the new object */                                \
  X(DELETEFREE, 44, 2)        /* release the storage at the object offset */           \
  X(SWAP, 45, 1)              /* exchange the two top values */                        \
  X(BASECONV, 46, 3)          /* to a base-class pointer or reference */               \
  X(STORETEMP, 47, 1)         /* record the top as a temporary object */               \
  X(ALLOCTEMP, 48, 2)         /* allocate a temporary object */                        \
  X(POPTEMP, 49, 2)           /* leave the temporary object */                         \
  X(REORDER, 50, 3)           /* reorder the top n values */                           \
  X(LD_THIS, 51, 2)           /* push this */                                          \
  X(RTN_FUNC, 52, 2)          /* return from a compiled function */                    \
  X(SETMEMFUNCENV, 53, 1)     /* enter the member function's object */                 \
  X(RECMEMFUNCENV, 54, 1)     /* leave it */                                           \
  X(ADDALLOCTABLE, 55, 1)     /* track the top object */                               \
  X(DELALLOCTABLE, 56, 1)     /* stop tracking it */                                   \
  X(BASECONSTRUCT, 57, 3)     /* destroy bases and members of each element */          \
  X(REDECL, 58, 3)            /* set a variable's storage word */                      \
  X(TOVALUE, 59, 2)           /* pointer to the pointed value */                       \
  X(INIT_REF, 60, 5)          /* bind a frame reference variable */                    \
  X(PUSHCPY, 61, 1)           /* duplicate the top */                                  \
  X(LETNEWVAL, 62, 1)         /* store the top through the pointer below it */         \
  X(SETGVP, 63, 2)            /* placement address for compiled objects */             \
  X(TOPVALUE, 64, 1)          /* value with a reference becomes a pointer to it */     \
  X(THROW, 66, 1)             /* throw the top value */                                \
  X(CATCH, 67, 5)             /* catch-block marker */                                 \
  X(SETARYINDEX, 68, 2)       /* set G__aryconstruct */                                \
  X(RESETARYINDEX, 69, 2)     /* restore it */                                         \
  X(GETARYINDEX, 70, 1)       /* element count of the new[] block */                   \
  X(NOP, 0xFFFF, 1)           /* filler, never executed */

enum G__bytecodeop : long {
#define G__OPCODE_ENUM(name, number, words) G__##name = number,
  G__OPCODES(G__OPCODE_ENUM)
#undef G__OPCODE_ENUM
};

// Name of an opcode ("LD", ...), or null for a word that is no instruction.
const char* G__opcodename(long op);
// Words of an instruction (opcode included), or 0 for a word that is no instruction.
int G__opcodewords(long op);

constexpr int G__MAXINST = 4096;   // words of the loop instruction buffer
constexpr int G__MAXSTACK = 256;   // slots of the value array
constexpr int G__ASM_FUNCNAMEBUF = 200;
