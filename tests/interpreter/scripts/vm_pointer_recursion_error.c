/*
 * Builds a binary search tree of seven keys and folds it recursively, then frees node 40 while
 * node 30 still links to it and folds again.
 */
#include <stdio.h>
#include <stdlib.h>
/* A recursive walk of a tree reaching a freed node, deep inside compiled calls. */
struct tree { int key; struct tree *left, *right; };
struct tree *insert(struct tree *t, int key) {
  if (t == 0) {
    t = (struct tree *)malloc(sizeof(struct tree));
    t->key = key;
    t->left = 0;
    t->right = 0;
    return t;
  }
  if (key < t->key) t->left = insert(t->left, key);
  else t->right = insert(t->right, key);
  return t;
}
long total(struct tree *t) {
  long s;
  if (t == 0) return 0;
  s = total(t->left);
  s = s * 3 + t->key;
  return s + total(t->right);
}
/* Follows left links only, adding the total of each subtree met: 770 + 2 * (130 + 2 * (20 + 2 *
   3)) = 1134 for the full tree. */
long weigh(struct tree *t, int depth) {
  if (t == 0) return depth;
  return total(t) + weigh(t->left, depth + 1) * 2;
}
int main() {
  struct tree *root = 0;
  int keys[7] = {50, 30, 70, 20, 40, 60, 80};
  int i;
  for (i = 0; i < 7; i++) root = insert(root, keys[i]);
  printf("%ld %ld\n", total(root), weigh(root, 0));
  free(root->left->right);
  printf("%ld\n", weigh(root, 0));
  printf("not reached\n");
  return 0;
}
