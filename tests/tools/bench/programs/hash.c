/*
 * Counts 20000 pseudo-random keys in chained buckets, then sums key times count. lookup serves
 * both passes: with add set it inserts a missing key, otherwise it returns null.
 */
#include <stdio.h>
#include <stdlib.h>
/* A hash table with chaining: keys inserted, counted and looked up. */
struct entry { int key; int count; struct entry *next; };
struct entry *table[256];
struct entry *lookup(int key, int add) {
  struct entry *e;
  /* The mask keeps h within the 256 buckets. */
  int h = (key * 31) & 255;
  for (e = table[h]; e; e = e->next)
    if (e->key == key) return e;
  if (!add) return 0;
  e = (struct entry *)malloc(sizeof(struct entry));
  e->key = key;
  e->count = 0;
  e->next = table[h];
  table[h] = e;
  return e;
}
int main() {
  unsigned seed = 99;
  int i, found = 0;
  long total = 0;
  struct entry *e, *n;
  for (i = 0; i < 20000; i++) {
    seed = seed * 1103515245u + 12345u;
    lookup((int)((seed >> 8) % 3000), 1)->count++;
  }
  for (i = 0; i < 3000; i++) {
    e = lookup(i, 0);
    if (e) { found++; total += e->count * (long)i; }
  }
  printf("%d %ld\n", found, total);
  /* The next pointer is saved before its entry is freed. */
  for (i = 0; i < 256; i++)
    for (e = table[i]; e; e = n) { n = e->next; free(e); }
  return 0;
}
