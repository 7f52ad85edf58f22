#include <stdio.h>
#include <stdlib.h>
/* Assignments whose value calls a function that moves or changes what the target reads:
   a global array grown by realloc, a global index and pointer switched by the call. The
   value is computed first and the target after it, as the interpreter does, and the loops
   still compile. */
int *g;
int cap = 2;
int n;
int other[8];
int *items;
int grow(int v) {
  if (v >= cap) {
    cap *= 2;
    g = realloc(g, cap * sizeof *g);
    for (int i = cap / 2; i < cap; i++) g[i] = 0;
  }
  return v * 3;
}
int bump(int i) {
  if (i == 2) {
    n = 5;
    items = other;
  }
  return i;
}
int main(void) {
  int mine[8] = {0};
  long s = 0;
  g = calloc(cap, sizeof *g);
  for (int k = 0; k < 40; k++) g[k] = grow(k + 1);
  for (int k = 0; k < 80; k++) g[k] += grow(k + 1);
  for (int k = 0; k < 80; k++) s += g[k];
  items = mine;
  for (int r = 0; r < 4; r++) items[n] = bump(r) + 10;
  printf("%ld %d %d %d %d\n", s, cap, mine[0], other[5], n);
  free(g);
  return 0;
}
