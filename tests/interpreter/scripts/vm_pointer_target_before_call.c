#include <stdio.h>
/* A statement whose value makes a call before a pointer check, and whose null target is
   checked first in compiled code: the interpreter makes the call before it refuses the
   target, and so does the compiled statement. */
#include <stdlib.h>
struct n { int v; struct n *next; };
int say(int v) { printf("say %d\n", v); return v; }
int main() {
  struct n *a = malloc(sizeof(struct n)), *p = a;
  a->v = 7;
  a->next = a;
  for (int i = 0; i < 3; i++) {
    if (i == 2) p = 0;
    p->v = say(i) + a->next->v;
    printf("%d\n", a->v);
  }
  printf("not reached\n");
  return 0;
}
