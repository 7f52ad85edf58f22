/* Strings and memory blocks: types. The functions are built into the interpreter. */
typedef unsigned long size_t;
