#include <stdio.h>
#include <stdlib.h>
/* A compiled loop reading through a pointer within its block, then one element past its
   end: the read past the end is refused as the interpreter refuses it. */
int main() {
  int *a = (int *)malloc(8 * sizeof(int));
  int *b = (int *)malloc(8 * sizeof(int));
  int i, s = 0;
  for (i = 0; i < 8; i++) a[i] = i, b[i] = 100 + i;
  for (i = 0; i < 1000; i++) s += a[i % 8] + b[7 - i % 8];
  printf("%d\n", s);
  for (i = 0; i <= 8; i++) s += a[i];
  printf("%d\n", s);
  return 0;
}
