#include <stdio.h>
#include <stdlib.h>
/* A function compiled whole reads a block, the block is freed, and the same function reads
   it again: the second reading is refused although the same reads were allowed before. */
int *g;
int sum(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) s += g[i];
  return s;
}
int main() {
  int i;
  g = (int *)malloc(8 * sizeof(int));
  for (i = 0; i < 8; i++) g[i] = i + 1;
  printf("%d\n", sum(8));
  printf("%d\n", sum(8));
  free(g);
  printf("%d\n", sum(8));
  return 0;
}
