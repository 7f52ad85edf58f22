#include <stdio.h>
/* Calls native code makes itself: a callee whose native code hands a library call to the
   machine halfway (the machine finishes it, its value kept), recursion past the depth
   native code nests on the host's stack, and callees that zero their locals. */
/* Less deep where the interpreter runs with its sanitizers (SMALL_RUN): still past the calls
   native code nests. */
#ifdef SMALL_RUN
#define DEPTH 4600
#else
#define DEPTH 6000
#endif
int maybe(int x) {
  int seen;
  seen = x * 3;
  if (x == 5) printf("five at %d\n", seen);
  return seen + 1;
}
int walk(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += maybe(i) - i;
  return s;
}
long down(int n) { return n == 0 ? 0 : n + down(n - 1); }
int count(int n) {
  int hits, k;
  hits = 0;
  for (k = 0; k < n; k++) hits += k % 3 == 0;
  return hits;
}
int counts(int n) {
  int t = 0;
  for (int i = 0; i < n; i++) t += count(i);
  return t;
}
int main() {
  printf("%d\n", walk(8));
  printf("%ld\n", down(DEPTH));
  printf("%d\n", counts(40));
  return 0;
}
