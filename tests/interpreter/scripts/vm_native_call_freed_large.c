#include <stdio.h>
#include <stdlib.h>
/* A callee called from native code frees a large block (outside the region of small
   blocks) that the calling loop reads: the check that found the block live before the call
   refuses the loop's next read through it. */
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
  cells = malloc(4000 * sizeof(int));
  for (int i = 0; i < 4000; i++) cells[i] = i + 1;
  printf("%ld\n", sum(cells, 4));
  printf("not reached\n");
  return 0;
}
