#include <stdio.h>
/* Loops whose statements increment a variable inside an index or a dereference and also
   check an index: copies, pops and a counter that runs past its array. */
int src[] = { 3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4 };
int main() {
  int buf[8];
  int n = 0, top, k;
  int *from = src;
  long sum = 0;
  char last = 0;
  for (k = 0; k < 8; k++) buf[n++] = *from++;
  printf("copied %d, next %d\n", n, *from);
  top = n;
  while (top > 0) sum = sum * 3 + buf[--top];
  printf("popped %ld, top %d\n", sum, top);
  for (k = 0; k < 6; k++) last = buf[++top] + last;
  printf("last %d, top %d\n", last, top);
  for (k = 0; k < 12; k++) {
    buf[n++ - 8] = *from++;
    printf("stored %d\n", buf[n - 9]);
  }
  printf("not reached\n");
  return 0;
}
