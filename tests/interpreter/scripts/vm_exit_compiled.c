#include <stdio.h>
#include <stdlib.h>
/* exit in functions compiled whole, as courses end a run when memory is short or a value is
   out of range: the functions compile, and exit ends the run from compiled code with the
   code it was given, the atexit routine run and what was printed before kept. */
static void bye(void) { printf("fin par atexit\n"); }
struct node { int v; struct node *next; };
static struct node *push(struct node *h, int v) {
  struct node *n = malloc(sizeof *n);
  if (n == NULL) {
    fprintf(stderr, "plus de mémoire\n");
    exit(EXIT_FAILURE);
  }
  n->v = v;
  n->next = h;
  return n;
}
static int check(int v, int lim) {
  if (v > lim) {
    printf("trop grand : %d\n", v);
    exit(3);
  }
  return v;
}
int main(void) {
  atexit(bye);
  struct node *h = NULL;
  long s = 0;
  for (int i = 0; i < 1000; i++) h = push(h, i % 7 == 3 ? 2000 : i);
  printf("liste faite\n");
  while (h) {
    struct node *n = h->next;
    s += check(h->v, 1500);
    free(h);
    h = n;
  }
  printf("non atteint %ld\n", s);
  return 0;
}
