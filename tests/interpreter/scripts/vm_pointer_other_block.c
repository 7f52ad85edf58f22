#include <stdio.h>
#include <stdlib.h>
/* An index from a pointer into one block that lands in another block, which the same
   compiled check allowed just before: refused as the interpreter refuses it (the message
   gives a distance between the blocks, which changes from run to run, and either block may
   come first). */
int get(int *p, long k) { return p[k]; }
int main() {
  int *a = (int *)malloc(8 * sizeof(int)), *b = (int *)malloc(8 * sizeof(int)), *lo, *hi;
  int i;
  long s = 0;
  for (i = 0; i < 8; i++) a[i] = i, b[i] = i;
  lo = a < b ? a : b;
  hi = a < b ? b : a;
  for (i = 0; i < 8; i++) s += get(hi, i);
  printf("%ld\n", s);
  s += get(lo, hi - lo);
  printf("not reached %ld\n", s);
  return 0;
}
