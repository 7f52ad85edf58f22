#include <stdio.h>
#include <stdlib.h>
/* Many small blocks live at once: a list of 16-byte nodes built, walked and freed.
   The count is the first argument (200000 by default): the peak memory of a run with
   4N blocks less that of a run with N, divided by 3N, is the memory each live block costs. */
struct node { struct node *next; long value; };
int main(int argc, char **argv) {
  long n = argc > 1 ? atol(argv[1]) : 200000, i, sum = 0;
  struct node *head = 0, *p;
  for (i = 0; i < n; i++) {
    p = (struct node *)malloc(sizeof(struct node));
    p->value = i % 1000;
    p->next = head;
    head = p;
  }
  for (p = head; p; p = p->next) sum += p->value;
  while (head) { p = head->next; free(head); head = p; }
  printf("%ld\n", sum);
  return 0;
}
