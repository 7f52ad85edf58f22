#include <stdio.h>
#include <stdlib.h>
/* A callee called from native code frees the block the calling loop reads: the loop's
   next read through it is refused, as interpreted. */
int *cells;
void drop(int when, int i) {
  if (i == when) free(cells);
}
long sum(int *p, int n) {
  long s = 0;
  for (int i = 0; i < n; i++) {
    s += p[i];
    drop(2, i);
  }
  return s;
}
int main() {
  cells = malloc(4 * sizeof(int));
  for (int i = 0; i < 4; i++) cells[i] = i + 1;
  printf("%ld\n", sum(cells, 4));
  return 0;
}
