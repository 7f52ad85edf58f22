#include <stdio.h>
#include <stdlib.h>
/* A list walked after one of its nodes was freed: the walk reads through a freed node. */
struct node { int value; struct node *next; };
int main() {
  struct node *head = 0, *n, *p;
  int i;
  long sum = 0;
  for (i = 0; i < 6; i++) {
    n = (struct node *)malloc(sizeof(struct node));
    n->value = i;
    n->next = head;
    head = n;
  }
  for (p = head; p; p = p->next) sum += p->value;
  printf("%ld\n", sum);
  free(head->next->next);
  sum = 0;
  for (p = head; p; p = p->next) sum += p->value;
  printf("%ld\n", sum);
  return 0;
}
