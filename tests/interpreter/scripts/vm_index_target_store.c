#include <stdio.h>
/* A target that stores in its index (k++) and a value that indexes: both out of range on the
   same pass. The interpreter checks the value first, and the compiled statement reports the
   same access. */
int src[4] = {1, 2, 3, 4}, dst[4];
int main() {
  int k = 0, i;
  for (i = 0; i < 8; i++) dst[k++] = src[i] * 2;
  printf("%d %d\n", k, dst[3]);
  return 0;
}
