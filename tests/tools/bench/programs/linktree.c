/*
 * Times three kinds of pointer walk: search trees built, measured and freed, lists built and
 * freed, and an array crossed by a moving pointer. Each tree goes through insert, height and count
 * before drop releases it. The sums of all rounds are printed at the end.
 */
#include <stdio.h>
#include <stdlib.h>
/* A search tree and a list reached through typedefs of pointers (typedef struct tnode *link),
   declared in the loops of main and in recursive functions. */
typedef struct tnode *link;
typedef struct lnode *item;
typedef int *cursor;
struct tnode { int key; link l, r; };
struct lnode { int v; item next; };
/* Returns the root of the subtree, which the caller must store back, since an empty link becomes a
   new node. Equal keys go to the right. */
static link insert(link t, int k) {
  if (!t) { t = malloc(sizeof *t); t->key = k; t->l = t->r = NULL; return t; }
  if (k < t->key) t->l = insert(t->l, k); else t->r = insert(t->r, k);
  return t;
}
static int height(link t) { if (!t) return 0; int a = height(t->l), b = height(t->r); return 1 + (a > b ? a : b); }
/* Children go first, as their links cannot be read once the node is freed. */
static void drop(link t) { if (t) { drop(t->l); drop(t->r); free(t); } }
/* Walks in key order without recursion: stack keeps the nodes whose left side is being visited, at
   most 64 at once. The range includes lo but not hi. */
static int count(link t, int lo, int hi) {
  int n = 0;
  link stack[64];
  int top = 0;
  for (link p = t; p || top; ) {
    if (p) { stack[top++] = p; p = p->l; }
    else { p = stack[--top]; n += p->key >= lo && p->key < hi; p = p->r; }
  }
  return n;
}
int main(void) {
  long hs = 0, inside = 0;
  for (int r = 0; r < 3000; r++) {
    link t = NULL;
    for (int k = 0; k < 300; k++) t = insert(t, (k * 7919 + r * 13) % 1009);
    hs += height(t);
    inside += count(t, 100, 600);
    drop(t);
  }
  long sum = 0;
  for (int r = 0; r < 1500; r++) {
    item head = NULL;
    for (int k = 0; k < 500; k++) { item n = malloc(sizeof *n); n->v = (k * r) % 97; n->next = head; head = n; }
    for (item p = head; p; p = p->next) sum += p->v;
    while (head) { item n = head->next; free(head); head = n; }
  }
  int v[256];
  for (int i = 0; i < 256; i++) v[i] = i * 37 % 101;
  long dot = 0;
  for (int r = 0; r < 10000; r++)
    for (cursor p = v, e = v + 256; p < e; p++) dot += *p * (r & 7);
  printf("%ld %ld %ld %ld\n", hs, inside, sum, dot);
  return 0;
}
