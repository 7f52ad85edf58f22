/* A parameter that is a const pointer to a function cannot be assigned. */
#include <stdio.h>

static long neg(long a) { return -a; }
static long twice(long a) { return 2 * a; }

static long fixed(long (*const f)(long), long x) {
  printf("%ld\n", f(x));
  f = neg;
  return f(x);
}

int main(void) {
  printf("%ld\n", fixed(twice, 3));
  return 0;
}
