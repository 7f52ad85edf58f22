#include <stdio.h>
#include <stdlib.h>
/* A counter reached through a pointer parameter, stepped inside expressions and arguments
   ((*pos)++, ++*pos, (*pos)--) in functions compiled whole. Last, the counter's pointer
   moved past its block, reported as the interpreter reports it. */
int weigh(int a, int b) { return a * 3 + b; }

int steps(int *pos, int k) {
  int x = 0;
  for (int i = 0; i < k; i++) {
    x = weigh(x, (*pos)++);
    x += (* pos)-- * 2;
    x += ++*pos;
    x -= (*pos)++ * 3;
  }
  return x;
}

int main(void) {
  int *p = malloc(sizeof *p);
  *p = 1;
  long s = 0;
  for (int k = 0; k < 5; k++) s = s * 10 + steps(p, k);
  printf("%ld %d\n", s, *p);
#ifndef NOEND
  steps(p + 1, 2);
#endif
  free(p);
  return 0;
}
