#include <stdio.h>
#include <stdlib.h>
/* Whole functions call malloc, calloc and free themselves, recursing: a tree is grown and
   dropped, calloc's blocks are zero, free(0) does nothing; a node the caller read is read
   again after its callee freed it: refused. */
struct node { int key; struct node *l, *r; };
static struct node *grow(struct node *t, int k) {
  if (!t) { t = malloc(sizeof *t); t->key = k; t->l = t->r = 0; return t; }
  if (k < t->key) t->l = grow(t->l, k); else t->r = grow(t->r, k);
  return t;
}
static long drop(struct node *t) {
  if (!t) return 0;
  long s = t->key + drop(t->l) + drop(t->r);
  int *z = calloc(2, sizeof(int));
  s += z[1];
  free(z);
  free(0);
  free(t);
  return s;
}
static int peek(struct node *t) {
  int k = t->key;
  drop(t);
  return k + t->key;
}
int main(void) {
  long s = 0;
  for (int r = 0; r < 20; r++) {
    struct node *t = 0;
    for (int k = 0; k < 40; k++) t = grow(t, (k * 37 + r) % 101);
    s += drop(t);
  }
  printf("%ld\n", s);
  struct node *t = grow(grow(0, 5), 3);
  printf("%d\n", peek(t) > 0);
  printf("not reached\n");
  return 0;
}
