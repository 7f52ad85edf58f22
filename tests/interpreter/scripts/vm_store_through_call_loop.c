#include <stdio.h>
/* A store through the pointer a call returns, in a loop of main, of a value the loop's own
   variable holds: the loop compiles (nothing the call does can reach that variable), and a
   store out of the element's block is reported as interpreted. */
typedef struct { int n; double v[8]; } Vec;
int calls;
double *at(Vec *m, int i) { calls++; return &m->v[i]; }
int main(void) {
  Vec a = {8, {0}};
  for (int i = 0; i < 8; i++) {
    double w = i * 2.5;
    *at(&a, i) = w;
  }
  printf("%g %g %d\n", a.v[1], a.v[7], calls);
  for (int i = 6; i < 10; i++) {
    double w = i;
    *at(&a, i) = w;
  }
  printf("not reached\n");
  return 0;
}
