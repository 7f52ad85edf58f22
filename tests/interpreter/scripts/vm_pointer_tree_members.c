#include <stdio.h>
#include <stdlib.h>
/* A search tree built through a pointer to pointer and read through its members in
   compiled functions, each member at its own offset; then the last member of a node read
   through a block made too small for the structure: that read is refused. */
struct tnode { int key; int count; struct tnode *left, *right; };
void insert(struct tnode **root, int key) {
  struct tnode **p = root, *t;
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
long rightmost(struct tnode *t) {
  long n = 0;
  while (t->right) {
    t = t->right;
    n++;
  }
  return n * 1000 + t->key;
}
void release(struct tnode *t) {
  if (!t) return;
  release(t->left);
  release(t->right);
  free(t);
}
int main() {
  struct tnode *root = 0;
  unsigned seed = 3;
  for (int i = 0; i < 500; i++) {
    seed = seed * 1103515245u + 12345u;
    insert(&root, (int)((seed >> 9) % 300));
  }
  printf("%ld %ld\n", walk(root, 0), rightmost(root));
  release(root);
  /* The right member of a node lies at 16: a block of 20 bytes holds its first half. */
  struct tnode *small = (struct tnode *)malloc(20);
  small->key = 299;
  small->count = 1;
  small->left = 0;
  printf("%ld\n", walk(small->left, 0));
  printf("%ld\n", rightmost(small));
  return 0;
}
