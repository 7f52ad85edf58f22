#ifndef G__STDLIB_H
#define G__STDLIB_H
/* General utilities: constants and types. The functions are built into the interpreter. */
typedef unsigned long size_t;
#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RAND_MAX 2147483647
#define MB_CUR_MAX 1
/* Results of div and ldiv. */
typedef struct {
  int quot;
  int rem;
} div_t;
typedef struct {
  long quot;
  long rem;
} ldiv_t;
#endif
