/*
 * Refills a pool of records 56 times and sorts an array of pointers to them, so the records stay
 * in place while only the pointers move.
 */
#include <stdio.h>
#include <stdlib.h>
/* qsort of structure pointers with a comparator that casts its const void* arguments. */
#define N 6000
struct rec { int key; int id; double weight; };
/* Unique ids settle equal keys, so the result does not depend on how qsort treats ties. */
int bykey(const void *a, const void *b) {
  const struct rec *x = *(const struct rec * const *)a;
  const struct rec *y = *(const struct rec * const *)b;
  if (x->key != y->key) return x->key < y->key ? -1 : 1;
  return x->id - y->id;
}
struct rec pool[N];
struct rec *order[N];
int main() {
  unsigned seed = 99;
  long check = 0;
  for (int round = 0; round < 56; round++) {
    for (int i = 0; i < N; i++) {
      seed = seed * 1664525u + 1013904223u;
      pool[i].key = (int)((seed >> 12) % 1000);
      pool[i].id = i;
      pool[i].weight = pool[i].key * 0.5;
      order[i] = &pool[i];
    }
    qsort(order, N, sizeof order[0], bykey);
    /* The factor i + 1 ties each sampled id to its position. */
    for (int i = 0; i < N; i += 97) check += (long)order[i]->id * (i + 1) + order[i]->key;
  }
  printf("%ld %d %d\n", check, order[0]->key, order[N - 1]->key);
  return 0;
}
