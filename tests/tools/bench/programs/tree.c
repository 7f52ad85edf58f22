/*
 * Grows an unbalanced search tree from 5000 pseudo-random keys, sums it ten times, measures its
 * depth and frees it. insert returns the subtree's root, which the caller must store back into its
 * link.
 */
#include <stdio.h>
#include <stdlib.h>
/* A binary search tree built with malloc, walked recursively and freed. */
struct tree { int key; struct tree *left, *right; };
struct tree *insert(struct tree *t, int key) {
  if (t == 0) {
    t = (struct tree *)malloc(sizeof(struct tree));
    t->key = key;
    t->left = 0;
    t->right = 0;
    return t;
  }
  /* Equal keys go right, so duplicates get nodes of their own. */
  if (key < t->key) t->left = insert(t->left, key);
  else t->right = insert(t->right, key);
  return t;
}
long total(struct tree *t) {
  if (t == 0) return 0;
  return t->key + total(t->left) + total(t->right);
}
int depth(struct tree *t) {
  int l, r;
  if (t == 0) return 0;
  l = depth(t->left);
  r = depth(t->right);
  return 1 + (l > r ? l : r);
}
/* Children go first, since their links are unreadable once the node is freed. */
void release(struct tree *t) {
  if (t == 0) return;
  release(t->left);
  release(t->right);
  free(t);
}
int main() {
  struct tree *root = 0;
  unsigned seed = 12345;
  int i;
  long s = 0;
  for (i = 0; i < 5000; i++) {
    seed = seed * 1103515245u + 12345u;
    root = insert(root, (int)((seed >> 8) % 100000));
  }
  for (i = 0; i < 10; i++) s += total(root);
  printf("%ld %d\n", s, depth(root));
  release(root);
  return 0;
}
