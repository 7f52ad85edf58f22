/*
 * Fills a vector with random numbers, appends squares through a copy of its structure, and sorts
 * the lot with a comparator that changes each round. The copy shares the buffer but not the
 * length, so the sort relies on the returned total.
 */
#include <stdio.h>
#include <stdlib.h>

struct vec {
  int *d;
  int len;
  int cap;
};

typedef int (*cmp_fn)(const void *, const void *);

/* The difference of two tests gives -1, 0 or 1 without the overflow x - y could meet. */
static int ascending(const void *a, const void *b) {
  int x = *(const int *)a, y = *(const int *)b;
  return (x > y) - (x < y);
}
static int descending(const void *a, const void *b) { return ascending(b, a); }
/* Orders by the last two digits, then by value: 1204 comes before 105, and 302 before 1102. */
static int bydigits(const void *a, const void *b) {
  int x = *(const int *)a % 100, y = *(const int *)b % 100;
  return x != y ? x - y : ascending(a, b);
}

int (*pick(int k))(const void *, const void *) {
  switch (k % 3) {
    case 0: return ascending;
    case 1: return descending;
    default: return bydigits;
  }
}

/* The copy's length grows; the caller's stays where it was. */
static int append_squares(struct vec v, int n) {
  for (int i = 0; i < n && v.len < v.cap; i++) v.d[v.len++] = i * i % 1000;
  return v.len;
}

int main(void) {
  struct vec v = {malloc(4096 * sizeof(int)), 0, 4096};
  struct vec *pv = &v;
  unsigned seed = 7;
  long check = 0;
  for (int round = 0; round < 300; round++) {
    pv->len = 0;
    for (int i = 0; i < 2000; i++) {
      seed = seed * 1103515245u + 12345u;
      pv->d[pv->len++] = (int)(seed >> 16) % 10000;
    }
    /* The squares land at 2000 to 2499 of the shared buffer while v.len stays 2000. */
    int total = append_squares(v, 500);
    qsort(pv->d, (size_t)total, sizeof *pv->d, pick(round));
    for (int i = 0; i < total; i += 97) check = (check * 31 + pv->d[i]) % 1000000007;
    if (round % 100 == 0) printf("round %d: %d %d %d\n", round, pv->d[0], pv->d[total / 2], pv->d[total - 1]);
  }
  printf("len %d check %ld\n", v.len, check);
  free(v.d);
  return 0;
}
