#include <stdio.h>
/* Loops, break, continue, goto and if/else chains. */
int total;

int sum_to(int n) {
  int s = 0;
  int i;
  for (i = 1; i <= n; i++) s += i;
  return s;
}

int first_multiple(int start, int k) {
  int v = start;
  while (1) {
    if (v % k == 0) return v;
    v++;
  }
  return -1;
}

int main() {
  int i, j;
  /* nested loops with break and continue */
  for (i = 0; i < 4; i++) {
    for (j = 0; j < 5; j++) {
      if (j == 3) break;
      if ((i + j) % 2) continue;
      printf("(%d,%d)", i, j);
    }
  }
  printf("\n");
  /* while with a compound body and a counter */
  i = 10;
  while (i > 0) {
    i -= 3;
    total += i;
  }
  printf("while: i=%d total=%d\n", i, total);
  /* do-while runs once even when false */
  j = 100;
  do {
    j++;
  } while (j < 50);
  printf("do: j=%d\n", j);
  do j--; while (j > 95);
  printf("do single: j=%d\n", j);
  /* for with empty parts */
  i = 0;
  for (;;) {
    if (++i >= 7) break;
  }
  printf("for(;;): i=%d\n", i);
  for (i = 0, j = 10; i < j; i += 2, j -= 1) ;
  printf("comma: i=%d j=%d\n", i, j);
  /* declarations inside loop bodies are read again each pass */
  for (i = 0; i < 3; i++) {
    int sq = i * i;
    printf("sq=%d ", sq);
  }
  printf("\n");
  /* goto out of nested loops, and backwards */
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++)
      if (i * j == 6) goto found;
  printf("not found\n");
found:
  printf("found i=%d j=%d\n", i, j);
  i = 0;
again:
  i++;
  if (i < 4) goto again;
  printf("again: i=%d\n", i);
  /* if/else if chains and dangling else */
  for (i = -1; i <= 1; i++) {
    if (i < 0)
      printf("neg ");
    else if (i == 0)
      printf("zero ");
    else
      printf("pos ");
  }
  if (1)
    if (0) printf("wrong");
    else printf("inner-else");
  printf("\n");
  /* return from inside loops */
  printf("sum_to(10)=%d first_multiple(20,7)=%d\n", sum_to(10), first_multiple(20, 7));
  /* continue in while and do */
  i = 0; j = 0;
  while (i < 10) {
    i++;
    if (i % 3) continue;
    j += i;
  }
  printf("while-continue j=%d\n", j);
  i = 0; j = 0;
  do {
    i++;
    if (i == 2) continue;
    j += i;
  } while (i < 5);
  printf("do-continue j=%d\n", j);
  i = 0;
  do {
    if (++i == 3) break;
  } while (1);
  printf("do-break i=%d\n", i);
  return 0;
}
