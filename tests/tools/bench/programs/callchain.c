/* A call chain whose leaf stays interpreted (a statement macro swaps in it): its callers
   and their loops still run compiled, calling it through the interpreter. */
#include <stdio.h>

#define SWAP(x, y) { int t_ = x; x = y; y = t_; }

int ordered(int a, int b) {
  if (a > b) SWAP(a, b);
  return a * 1000 + b;
}

int score(int i) { return (i * 7919) % 1009; }

long chain(int n) {
  long s = 0;
  for (int i = 0; i < n; i++) s += score(i) + (i % 64 == 0 ? ordered(i % 13, 5) : 0);
  return s;
}

int main(void) {
  long s = 0;
  for (int r = 0; r < 10; r++) s += chain(200000);
  printf("%ld\n", s);
  return 0;
}
