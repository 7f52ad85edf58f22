/* A local array of pointers to functions needs its bound, written or given by its
   initialiser: without either the declaration is refused and stops the run. */
#include <stdio.h>

static long neg(long a) { return -a; }

int main(void) {
  long (*given[])(long) = {neg, neg};
  printf("%zu %ld\n", sizeof given / sizeof given[0], given[1](4));
  long (*ops[])(long);
  ops[0] = neg;
  printf("%ld\n", ops[0](3));
  return 0;
}
