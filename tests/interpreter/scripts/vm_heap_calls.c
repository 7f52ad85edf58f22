#include <stdio.h>
#include <stdlib.h>
/* Compiled loops call malloc, calloc and free themselves: nodes are made and freed, calloc's
   blocks are zero, free(0) does nothing, and a block freed twice is reported at its line. */
struct node { int value; struct node *next; };
int main() {
  struct node *head = 0;
  int *held[4];
  long sum = 0;
  int i, round;
  for (round = 0; round < 3; round++) {
    for (i = 0; i < 50; i++) {
      struct node *n = (struct node *)malloc(sizeof(struct node));
      n->value = i + round;
      n->next = head;
      head = n;
    }
    for (i = 0; i < 50; i++) {
      int *z = (int *)calloc(4, sizeof(int));
      sum += z[0] + z[3] + 1;
      free(z);
      free(0);
    }
    while (head) {
      struct node *next = head->next;
      sum += head->value;
      free(head);
      head = next;
    }
  }
  printf("%ld\n", sum);
  fflush(stdout);
  for (i = 0; i < 4; i++) held[i] = (int *)malloc(8);
  for (i = 0; i < 4; i++) free(held[i / 2 * 2]);
  printf("not reached\n");
  return 0;
}
