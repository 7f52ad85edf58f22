/*
 * Builds a tree of 6000 pseudo-random keys in each round, adds its walk to a running sum and frees
 * it before the next round starts from an empty root.
 */
#include <stdio.h>
#include <stdlib.h>
/* A binary search tree: insert through a pointer to pointer, a recursive walk, a recursive free. */
struct tnode { int key; int count; struct tnode *left, *right; };
void insert(struct tnode *t, struct tnode **root, int key) {
  struct tnode **p = root;
  /* p holds the address of a link, not a node, so an empty tree and a missing child are both
     filled by the same final store. */
  while (*p) {
    if (key == (*p)->key) { (*p)->count++; return; }
    p = key < (*p)->key ? &(*p)->left : &(*p)->right;
  }
  t = (struct tnode *)malloc(sizeof *t);
  t->key = key;
  t->count = 1;
  t->left = t->right = 0;
  *p = t;
}
long walk(struct tnode *t, int depth) {
  if (!t) return 0;
  return walk(t->left, depth + 1) + (long)t->key * t->count + depth + walk(t->right, depth + 1);
}
void release(struct tnode *t) {
  if (!t) return;
  release(t->left);
  release(t->right);
  free(t);
}
int main() {
  unsigned seed = 7;
  long s = 0;
  for (int round = 0; round < 44; round++) {
    struct tnode *root = 0;
    for (int i = 0; i < 6000; i++) {
      seed = seed * 1103515245u + 12345u;
      insert(0, &root, (int)((seed >> 9) % 20000));
    }
    s += walk(root, 0);
    release(root);
  }
  printf("%ld\n", s);
  return 0;
}
