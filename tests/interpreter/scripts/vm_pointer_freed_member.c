#include <stdio.h>
#include <stdlib.h>
/* A compiled loop reads a node's members, calls a function that frees the node, then reads
   a member of it again: that read is refused, though the node was met just before the call. */
struct cell { long value; struct cell *next; };
void drop(struct cell *c, long when) {
  if (c->value == when) free(c);
}
long sum(struct cell *c, long when) {
  long s = 0;
  struct cell *next;
  while (c) {
    next = c->next;
    s += c->value;
    drop(c, when);
    s += c->value;
    c = next;
  }
  return s;
}
int main() {
  struct cell *head = 0;
  for (long i = 1; i <= 5; i++) {
    struct cell *c = (struct cell *)malloc(sizeof *c);
    c->value = i;
    c->next = head;
    head = c;
  }
  printf("%ld\n", sum(head, 0));
  printf("%ld\n", sum(head, 3));
  return 0;
}
