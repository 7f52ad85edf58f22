#include <stdio.h>
#include <stdlib.h>
/* Functions returning a pointer to a function, written with the declarator and through a
   typedef, compiled whole: their value given to qsort and bsearch (qsort(a, n, sizeof *a,
   pick(k))), to a function taking a pointer to a function, kept in a local and called
   through. Last, a null comparator given to qsort, reported as interpreted. */
typedef int (*cmp_fn)(const void *, const void *);

static int up(const void *a, const void *b) {
  int x = *(const int *)a, y = *(const int *)b;
  return (x > y) - (x < y);
}
static int down(const void *a, const void *b) { return up(b, a); }
static int bylast(const void *a, const void *b) { return *(const int *)a % 10 - *(const int *)b % 10; }

int (*pick(int k))(const void *, const void *) {
  switch (k) {
    case 0: return up;
    case 1: return down;
    case 2: return bylast;
  }
  return NULL;
}
cmp_fn other(int k) { return k ? pick(0) : down; }
int apply(cmp_fn f, int x, int y) { return f(&x, &y); }

long sorted(int *a, int n, int k) {
  cmp_fn f = other(k);
  qsort(a, n, sizeof *a, f);
  return a[0] * 1000L + a[n - 1] + f(&a[0], &a[1]);
}

int main(void) {
  int a[12];
  long s = 0;
  for (int r = 0; r < 6; r++) {
    for (int i = 0; i < 12; i++) a[i] = (i * 37 + r * 11) % 101;
    qsort(a, 12, sizeof *a, pick(r % 3));
    printf("%d %d %d |", a[0], a[1], a[11]);
    s += apply(pick(r & 1), r, 3) + sorted(a, 12, r & 1);
  }
  printf("\n%ld\n", s);
  qsort(a, 12, sizeof *a, pick(0));
  int key = a[5];
  int *at = bsearch(&key, a, 12, sizeof *a, pick(0));
  printf("%s\n", at ? "found" : "missing");
#ifndef NOEND
  for (int r = 0; r < 4; r++) qsort(a, 12, sizeof *a, pick(r + 1));
#endif
  return 0;
}
