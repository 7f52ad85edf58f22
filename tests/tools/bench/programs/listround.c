#include <stdio.h>
#include <stdlib.h>
/* A linked list built again every round, with its pointers declared in the loop body. */
#define ROUNDS 750
#define COUNT 4000
struct node { int value; struct node *next; };
int main() {
  long sum = 0;
  int round;
  for (round = 0; round < ROUNDS; round++) {
    struct node *head = 0;
    for (int i = 0; i < COUNT; i++) {
      struct node *n = (struct node *)malloc(sizeof(struct node));
      n->value = (i * 7 + round) % 101;
      n->next = head;
      head = n;
    }
    for (struct node *p = head; p; p = p->next) sum += p->value;
    while (head) {
      struct node *next = head->next;
      free(head);
      head = next;
    }
  }
  printf("%ld\n", sum);
  return 0;
}
