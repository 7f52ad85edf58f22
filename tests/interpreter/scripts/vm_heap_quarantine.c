#include <stdio.h>
#include <stdlib.h>
/* A block freed by a compiled loop stays a freed block while 4095 more blocks of its size are
   made and freed after it: none of them is served its memory, and a read through the pointer
   kept to it is refused as a read of a freed block. */
struct node { int value; struct node *next; };
int main() {
  struct node *kept = (struct node *)malloc(sizeof(struct node)), *n;
  int i, same = 0;
  long sum = 0;
  kept->value = 7;
  free(kept);
  for (i = 0; i < 4095; i++) {
    n = (struct node *)malloc(sizeof(struct node));
    if (n == kept) same++;
    n->value = i;
    sum += n->value;
    free(n);
  }
  printf("%ld %d\n", sum, same);
  fflush(stdout);
  for (i = 0; i < 2; i++) sum += kept->value;
  printf("not reached\n");
  return 0;
}
