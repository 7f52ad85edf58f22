/* qsort and bsearch called in compiled loops, of main and of a function, with a comparison
   function the script defines. */
#include <stdio.h>
#include <stdlib.h>

struct item { int key; char name[8]; };

int bykey(const void *a, const void *b) {
  const struct item *x = a, *y = b;
  /* Subtracting the two comparisons gives -1, 0 or 1 and cannot overflow, whatever the keys. */
  return (x->key > y->key) - (x->key < y->key);
}

int ints(const void *a, const void *b) { return *(const int *)a - *(const int *)b; }

long rounds(struct item *t, int n, int r) {
  long s = 0;
  for (int k = 0; k < r; k++) {
    for (int i = 0; i < n; i++) t[i].key = (i * 37 + k * 11) % 50;
    qsort(t, n, sizeof t[0], bykey);
    struct item probe;
    probe.key = k % 50;
    struct item *hit = bsearch(&probe, t, n, sizeof t[0], bykey);
    /* A miss adds -1: in round 1 no i below 20 gives key 1, while in round 0 item 0 has key 0 and
       adds 100. */
    s += t[0].key + t[n - 1].key * 3 + (hit ? hit->key + 100 : -1);
  }
  return s;
}

int main(void) {
  struct item t[20];
  for (int i = 0; i < 20; i++) sprintf(t[i].name, "n%d", i);
  printf("%ld\n", rounds(t, 20, 30));
  int v[64];
  long found = 0, at = 0;
  for (int k = 0; k < 200; k++) {
    for (int i = 0; i < 64; i++) v[i] = (i * 7 + k) % 97;
    qsort(v, 64, sizeof v[0], ints);
    /* v[0] held k % 97 before the sort, so the key is found in all 200 rounds; the 64 values are
       distinct, which fixes its index. */
    int key = k % 97;
    int *p = bsearch(&key, v, 64, sizeof v[0], ints);
    if (p) found++, at += p - v;
  }
  printf("%ld %ld\n", found, at);
  return 0;
}
