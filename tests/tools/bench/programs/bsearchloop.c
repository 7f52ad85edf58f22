#include <stdio.h>
#include <stdlib.h>
/* bsearch in a loop over a sorted table of ints. */
#define N 4096
int cmpint(const void *a, const void *b) {
  int x = *(const int *)a, y = *(const int *)b;
  return x < y ? -1 : x > y;
}
int table[N];
int main(void) {
  for (int i = 0; i < N; i++) table[i] = i * 3;
  long found = 0, sum = 0;
  for (int k = 0; k < 20000; k++) {
    int key = (k * 7) % (3 * N);
    int *p = bsearch(&key, table, N, sizeof table[0], cmpint);
    if (p) { found++; sum += p - table; }
  }
  printf("%ld %ld\n", found, sum);
  return 0;
}
