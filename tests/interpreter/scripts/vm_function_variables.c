#include <stdio.h>
#include <stdlib.h>
/* Pointers to functions among the variables of main and of the file, given functions in
   the loops of main (c = r & 1 ? up : down, g = c, ops[k] = g, c = ops[k]), called through
   and given to qsort; the interpreter then reads what the loops stored. Last, a pointer
   given a null value and called, reported as the interpreter reports it. */
typedef int (*cmp_fn)(const void *, const void *);

static int up(const void *a, const void *b) { return *(const int *)a - *(const int *)b; }
static int down(const void *a, const void *b) { return *(const int *)b - *(const int *)a; }

cmp_fn g = up;
cmp_fn ops[2] = {up, up};

int main(void) {
  int a[6];
  long s = 0;
  int (*c)(const void *, const void *) = up;
  for (int r = 0; r < 8; r++) {
    for (int i = 0; i < 6; i++) a[i] = (i * 5 + r) % 7;
    c = r & 1 ? up : down;
    qsort(a, 6, sizeof *a, c);
    s = s * 3 + a[0] + c(&a[1], &a[2]);
    ops[r % 2] = g;
    g = r % 3 ? c : down;
    c = ops[(r + 1) % 2];
    qsort(a, 6, sizeof *a, ops[r % 2]);
    s = s * 3 + a[5] + g(&a[0], &a[5]);
  }
  printf("%ld %d %d %d\n", s, c == up, g == down, ops[1] == up);
#ifndef NOEND
  for (int r = 0; r < 2; r++) {
    c = r ? 0 : up;
    s += c(&a[0], &a[1]);
  }
#endif
  return 0;
}
