/* bsearch probes the elements in the C library's order (each comparison prints the index
   it meets), for a hit, a miss below, between and above, a single element and repeated
   keys; the comparison runs compiled, from a loop as well. */
#include <stdio.h>
#include <stdlib.h>

int table[13] = {2, 3, 5, 7, 7, 7, 11, 13, 17, 19, 23, 29, 31};
int probes = 0;

int probe(const void *a, const void *b) {
  const int *x = a, *y = b;
  probes++;
  printf(" %d", (int)(y - table));
  return *x < *y ? -1 : *x > *y;
}

int main(void) {
  int keys[] = {13, 1, 8, 40, 7, 31, 2};
  for (int k = 0; k < 7; k++) {
    int *hit = bsearch(&keys[k], table, 13, sizeof table[0], probe);
    printf(" -> %d\n", hit ? (int)(hit - table) : -1);
  }
  int one = 5;
  int *alone = bsearch(&one, table + 2, 1, sizeof table[0], probe);
  printf(" -> %d\n", alone ? (int)(alone - table) : -1);
  long found = 0;
  for (int key = 0; key < 40; key++)
    if (bsearch(&key, table, 13, sizeof table[0], probe)) found++;
  printf("\n%ld found, %d probes\n", found, probes);
  return 0;
}
