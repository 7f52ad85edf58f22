/* Boolean type: bool, true and false are built into the interpreter. */
#define __bool_true_false_are_defined 1
