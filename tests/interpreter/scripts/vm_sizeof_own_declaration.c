/* sizeof of the local being declared in its own initial value (malloc(sizeof *n)): the
   function compiles whole and each size is the declared variable's, not an outer one's. */
#include <stdio.h>
#include <stdlib.h>
struct node { int v; struct node *next; };
long sizes(int k) {
  char *n = 0;
  long s = 0;
  for (int i = 0; i < k; i++) {
    struct node *n = malloc(sizeof *n);
    s += sizeof *n + sizeof n;
    n->v = i;
    n->next = 0;
    s += n->v;
    free(n);
  }
  int m = sizeof m + (n == 0);
  return s + m;
}
int main(void) {
  long t = 0;
  for (int r = 0; r < 100; r++) {
    struct node *p = malloc(sizeof *p);
    p->v = r;
    t += p->v + sizes(3);
    free(p);
  }
  printf("%ld\n", t);
  return 0;
}
