/* Vectors indexed from 1, as numerical courses make them: a pointer one element before
   the block. 100,000 of them made and freed one after the other, far more than pointers
   outside their block can be told apart at once: each must keep working. */
#include <stdio.h>
#include <stdlib.h>
/* Fewer pointers where the interpreter runs with its sanitizers (SMALL_RUN): it hands out
   fewer tags there. */
#ifdef SMALL_RUN
#define VECTORS 6000
#else
#define VECTORS 100000
#endif

float *vector(int n) { return (float *)malloc(n * sizeof(float)) - 1; }
void free_vector(float *v) { free(v + 1); }

int main(void) {
  double total = 0;
  int k;
  for (k = 0; k < VECTORS; k++) {
    float *v = vector(2);
    v[1] = (float)(k % 5), v[2] = 0.5f;
    total += v[1] + v[2];
    free_vector(v);
  }
  printf("%.1f\n", total);
  return 0;
}
