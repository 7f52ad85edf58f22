/* A sorted list grown through a pointer to the link to change (struct node **pp), each node
   made by malloc(sizeof *n) in its own declaration. */
#include <stdio.h>
#include <stdlib.h>
struct node { int v; struct node *next; };
void insert_sorted(struct node **pp, int v) {
  while (*pp && (*pp)->v < v) pp = &(*pp)->next;
  struct node *n = malloc(sizeof *n);
  n->v = v; n->next = *pp; *pp = n;
}
int main(void) {
  struct node *head = NULL;
  unsigned s = 11;
  for (int i = 0; i < 4000; i++) { s = s * 1103515245u + 12345u; insert_sorted(&head, (s >> 8) % 100000); }
  long sum = 0; int k = 0;
  for (struct node *p = head; p; p = p->next) sum += (long)p->v * (k++ % 7);
  while (head) { struct node *n = head->next; free(head); head = n; }
  printf("%ld\n", sum);
  return 0;
}
