#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Declarations inside compiled loop bodies: pointers to structures, scalars declared again
   in sibling blocks, texts, sizeof of variables, casts of void pointers and address of
   array elements; a return from inside the loop. */
struct node { int value; struct node *next; };
struct node pool[8];
int find(int key) {
  for (int i = 0; i < 8; i++) {
    struct node *n = &pool[i];
    if (n->value == key) return i;
  }
  return -1;
}
int main() {
  long sum = 0;
  for (int round = 0; round < 3; round++) {
    struct node *head = 0;
    for (int i = 0; i < 5; i++) {
      struct node *n = (struct node *)malloc(sizeof *n);
      n->value = i * 10 + round;
      n->next = head;
      head = n;
    }
    for (int j = 0; j < 2; j++) sum += j;
    for (int j = 0; j < 3; j++) sum += j * 100;
    for (struct node *p = head; p; p = p->next) sum += p->value;
    while (head) {
      struct node *next = head->next;
      free(head);
      head = next;
    }
    char *word = "loop";
    sum += strlen(word) + sizeof(pool) / sizeof pool[0];
  }
  for (int i = 0; i < 8; i++) pool[i].value = i * i;
  printf("%ld %d %d\n", sum, find(25), find(3));
  return 0;
}
