#include <stdio.h>
/* Recursion through gates thousands of levels deep (past the most calls the routine nests,
   where the machine makes them): leaves called at each level, a box made on some, a
   library call starting a new run of native code on others. */
/* Less deep where the interpreter runs with its sanitizers (SMALL_RUN): still past the calls
   native code nests. */
#ifdef SMALL_RUN
#define DEPTH 4600
#else
#define DEPTH 9000
#endif
int leaf(int x) { return x * 3 + 1; }
int boxed(int x) {
  int y = x;
  int *p = &y;
  return *p + leaf(x);
}
long down(int n) {
  if (n == 0) return 0;
  long s = leaf(n) + (n % 7 == 0 ? boxed(n) : 0);
  if (n % 2500 == 0) printf("at %d\n", n);
  return s + down(n - 1);
}
int main() {
  for (int n = 10; n < 60; n += 7) printf("%ld\n", down(n));
  printf("%ld\n", down(DEPTH));
  return 0;
}
