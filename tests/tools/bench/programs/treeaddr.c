/*
 * Counts 60000 pseudo-random keys in a search tree with one node per distinct key, then weighs it
 * by key times count, measures its height and frees it.
 */
#include <stdio.h>
#include <stdlib.h>
/* A search tree grown through a pointer to the link to fill, counts kept through pointers. */
struct tnode {
  int key, count;
  struct tnode *left, *right;
};
void bump(int *n) { (*n)++; }
struct tnode *insert(struct tnode *t, int key, int *made) {
  /* p starts at the parameter itself, so in an empty tree the new node lands in t and is returned
     as the root. */
  struct tnode **p = &t;
  while (*p && (*p)->key != key) p = key < (*p)->key ? &(*p)->left : &(*p)->right;
  if (*p) {
    bump(&(*p)->count);
    return t;
  }
  *p = (struct tnode *)malloc(sizeof(struct tnode));
  (*p)->key = key;
  (*p)->count = 1;
  (*p)->left = (*p)->right = NULL;
  bump(made);
  return t;
}
int height(struct tnode *t) {
  int l, r;
  if (!t) return 0;
  l = height(t->left);
  r = height(t->right);
  return 1 + (l > r ? l : r);
}
long weigh(struct tnode *t, int *nodes) {
  long w = 0;
  /* Collects the nodes of the left subtrees, while the loop counts the right-hand chain directly. */
  int depth = 0;
  while (t) {
    bump(nodes);
    w += (long)t->key * t->count + weigh(t->left, &depth);
    t = t->right;
  }
  *nodes += depth;
  return w;
}
void release(struct tnode *t) {
  if (!t) return;
  release(t->left);
  release(t->right);
  free(t);
}
int main() {
  struct tnode *root = NULL;
  unsigned seed = 99;
  int made = 0, nodes = 0, i;
  long w = 0;
  for (i = 0; i < 60000; i++) {
    seed = seed * 1103515245u + 12345u;
    root = insert(root, (int)((seed >> 9) % 20000), &made);
  }
  /* nodes is not reset between passes, so it ends at five times made. */
  for (i = 0; i < 5; i++) w += weigh(root, &nodes);
  printf("%d %d %d %ld\n", made, nodes, height(root), w);
  release(root);
  return 0;
}
