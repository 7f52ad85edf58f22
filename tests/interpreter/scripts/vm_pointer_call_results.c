/* Pointers returned by calls, reached through -> and [] in compiled loops; the last loop
   reads past the block. */
#include <stdio.h>
#include <stdlib.h>
struct node { int v; struct node *next; };
struct node *nodes;
struct node *at(int i) { return nodes + i; }
int *cell(int i) { return &nodes[i].v; }
int main() {
  int i; long s = 0;
  nodes = malloc(8 * sizeof(struct node));
  for (i = 0; i < 8; i++) { at(i)->v = i * i; at(i)->next = i < 7 ? at(i + 1) : 0; }
  for (i = 0; i < 8; i++) { at(i)->v++; s += at(i)->v + cell(i)[0]; }
  for (i = 0; i < 7; i++) s += at(i)->next->v;
  printf("%ld\n", s);
  for (i = 0; i < 9; i++) s += at(i)->v;
  printf("%ld\n", s);
  return 0;
}
