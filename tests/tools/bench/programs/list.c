/*
 * Builds one list of 20000 nodes by adding at the front, sums it 20 times with a growing weight,
 * then frees it.
 */
#include <stdio.h>
#include <stdlib.h>
/* A linked list built in a loop and walked. */
struct node { int value; struct node *next; };
int main() {
  struct node *head = 0, *p, *n;
  long sum = 0;
  int i, round;
  for (i = 0; i < 20000; i++) {
    n = (struct node *)malloc(sizeof(struct node));
    n->value = i % 97;
    n->next = head;
    head = n;
  }
  for (round = 0; round < 20; round++)
    for (p = head; p != 0; p = p->next) sum += p->value * (round + 1);
  /* The next link is saved before free makes it unreadable. */
  while (head) { n = head->next; free(head); head = n; }
  printf("%ld\n", sum);
  return 0;
}
