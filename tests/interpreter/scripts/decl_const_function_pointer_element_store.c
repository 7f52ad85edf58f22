/* An element of an array of const pointers to functions cannot be assigned, from a loop
   that runs long enough to be compiled: the store is refused and stops the run. */
#include <stdio.h>

static long add(long a, long b) { return a + b; }
static long sub(long a, long b) { return a - b; }
static long (*const ops[])(long, long) = {add, sub};

static long run(int n) {
  long s = 0;
  for (int i = 0; i < n; i++) {
    s += ops[i & 1](i, 2);
    if (i == 500) ops[1] = add;
  }
  return s;
}

int main(void) {
  for (int k = 0; k < 20; k++) printf("%ld\n", run(k * 10));
  printf("%ld\n", run(1000));
  return 0;
}
