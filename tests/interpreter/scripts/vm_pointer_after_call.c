#include <stdio.h>
/* A freed node read after a call of the same statement: the call is made once, and the
   reports are the interpreter's. */
#include <stdlib.h>
struct n { int v; struct n *next; };
int g(int x) { printf("g%d\n", x); return x; }
long sum(struct n *t) { if (t == 0) return 0; return g(t->v) + t->next->v + g(2); }
int main() { struct n *a = malloc(sizeof(struct n)); a->v = 1; a->next = malloc(sizeof(struct n)); a->next->v = 5; a->next->next = 0; free(a->next); printf("%ld\n", sum(a)); return 0; }
