/* Calls through a table of function pointers whose target changes at every call, in a
   loop that calls nothing else. */
#include <stdio.h>

static long add(long a, long b) { return a + b; }
static long sub(long a, long b) { return a - b; }
static long mul(long a, long b) { return (a * b) % 1000003; }
static long mix(long a, long b) { return (a ^ (b << 3)) & 0xffffff; }
typedef long (*op_fn)(long, long);
static op_fn ops[4] = {add, sub, mul, mix};

int main(void) {
  long acc = 1;
  for (int r = 0; r < 2000000; r++) acc = ops[r & 3](acc, r);
  printf("%ld\n", acc);
  return 0;
}
