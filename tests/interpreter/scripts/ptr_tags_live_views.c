/* Blocks that all stay live, each seen through a pointer one element before it: 40,000
   views kept at once in an array, then all used; 40,000 more blocks whose views are dropped
   as soon as used, then made again and used; all while a view made before waits, as an
   argument, for the next argument's value. */
#include <stdio.h>
#include <stdlib.h>
/* Fewer pointers where the interpreter runs with its sanitizers (SMALL_RUN): it hands out
   fewer tags there. */
#ifdef SMALL_RUN
#define KEPT 2000
#define DROPPED 2500
#else
#define KEPT 40000
#define DROPPED 40000
#endif

float *views[KEPT];
int *blocks[DROPPED];

int first(int *v, double made) { return v[1] + v[2] + (int)made; }

double make(void) {
  double kept = 0;
  int k;
  for (k = 0; k < KEPT; k++) {
    float *v = (float *)malloc(2 * sizeof(float)) - 1;
    v[1] = (float)(k % 10), v[2] = 1;
    views[k] = v;
  }
  for (k = 0; k < KEPT; k++) kept += views[k][1] + views[k][2];
  for (k = 0; k < DROPPED; k++) {
    int *v = (blocks[k] = (int *)malloc(2 * sizeof(int))) - 1;
    v[1] = k, v[2] = k % 7;
  }
  return kept;
}

int main(void) {
  int pair[2] = {20, 22};
  int passed = first(pair - 1, make());
  long dropped = 0;
  int k;
  for (k = 0; k < DROPPED; k++) {
    int *v = blocks[k] - 1;
    dropped += v[1] + v[2];
    free(v + 1);
  }
  for (k = 0; k < KEPT; k++) free(views[k] + 1);
  printf("%d %ld\n", passed, dropped);
  return 0;
}
