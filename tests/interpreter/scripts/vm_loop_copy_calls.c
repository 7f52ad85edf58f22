/* A loop of a function that does not compile whole calls compiled functions and re-enters
   itself through recursion: each recursive run takes a copy of the loop's code, whose calls
   go through its own callee records. */
/* Fewer rounds where the interpreter runs with its sanitizers (SMALL_RUN). */
#ifdef SMALL_RUN
#define ROUNDS 120
#else
#define ROUNDS 2000
#endif
#include <stdio.h>
int leaf(int x) { return x * 3 + 1; }
long walk(int depth) {
  long s = 0;
  struct { int a[2]; } q = {{1, 2}};  /* keeps walk from compiling whole */
  s += q.a[1] - 2;
  for (int i = 0; i < 4; i++) {
    s += leaf(i + depth);
    if (depth > 0 && i == 2) s += walk(depth - 1);
    s += leaf(s & 7);
  }
  return s;
}
int main(void) {
  long t = 0;
  for (int r = 0; r < ROUNDS; r++) t += walk(r % 6);
  printf("%ld\n", t);
  return 0;
}
