/* Date and time: constants and types. The functions are built into the interpreter. */
typedef unsigned long size_t;
typedef long time_t;
typedef long clock_t;
#define CLOCKS_PER_SEC 1000000L
