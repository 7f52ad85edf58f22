#include <stdio.h>
#include <stdlib.h>
#include <assert.h>
/* assert in a function compiled whole: it compiles, holds silently while its condition is
   true, and a false one is reported with its text and the line, ending the run. */
struct node { int v; struct node *next; };
static int pop(struct node **h) {
  assert(*h != NULL);
  struct node *n = *h;
  int v = n->v;
  *h = n->next;
  free(n);
  return v;
}
int main(void) {
  struct node *h = NULL;
  long s = 0;
  for (int r = 0; r < 50; r++) {
    for (int i = 0; i < 100; i++) {
      struct node *n = malloc(sizeof *n);
      n->v = i ^ r;
      n->next = h;
      h = n;
    }
    for (int i = 0; i < 100; i++) s += pop(&h);
  }
  printf("%ld\n", s);
  s += pop(&h);
  printf("non atteint %ld\n", s);
  return 0;
}
