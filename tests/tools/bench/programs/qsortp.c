/*
 * Sorts 3000 pointers to heap items by key and folds the ids, in sorted order, into a checksum
 * that changes with their order.
 */
#include <stdio.h>
#include <stdlib.h>
/* An array of structure pointers sorted with qsort and a comparator. */
struct item { int key; int id; };
/* Each argument points to an array element, itself a pointer, hence the double dereference. Ids
   break ties, so equal keys have one fixed order. */
int bykey(const void *a, const void *b) {
  const struct item *x = *(const struct item **)a;
  const struct item *y = *(const struct item **)b;
  if (x->key != y->key) return x->key < y->key ? -1 : 1;
  return x->id - y->id;
}
int main() {
  struct item *items[3000];
  unsigned seed = 7;
  long check = 0;
  int i;
  for (i = 0; i < 3000; i++) {
    seed = seed * 1103515245u + 12345u;
    items[i] = (struct item *)malloc(sizeof(struct item));
    items[i]->key = (int)((seed >> 8) % 1000);
    items[i]->id = i;
  }
  qsort(items, 3000, sizeof(struct item *), bykey);
  for (i = 0; i < 3000; i++) check = check * 31 % 1000003 + items[i]->id;
  printf("%d %d %ld\n", items[0]->key, items[2999]->key, check);
  for (i = 0; i < 3000; i++) free(items[i]);
  return 0;
}
