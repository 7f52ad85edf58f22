#include <stdio.h>
#include <stdlib.h>
/* An index one past a malloc'd block inside a function compiled whole. */
int fill(int *t, int n) {
  int i, s = 0;
  for (i = 0; i <= n; i++) {
    t[i] = i * 2;
    s += t[i];
  }
  return s;
}
int main() {
  int *t = (int *)malloc(4 * sizeof(int));
  int k;
  for (k = 0; k < 3; k++) printf("%d\n", fill(t, 2 + k));
  free(t);
  return 0;
}
