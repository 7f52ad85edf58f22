/* Common definitions: types. NULL is predefined; offsetof is built into the interpreter. */
typedef unsigned long size_t;
typedef long ptrdiff_t;
