#include <stdio.h>
#include <stdlib.h>
/* A whole function's free that the machine's routine for heap calls declines (a block
   freed twice, an address of no heap block) is made as the library makes it, which
   reports it at its line. */
static int release(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += p[i];
  free(p);
  return s;
}
int main(void) {
  int local[2] = {1, 2};
  long s = 0;
  for (int r = 0; r < 50; r++) {
    int *p = malloc(3 * sizeof(int));
    p[0] = r, p[1] = 1, p[2] = 2;
    s += release(p, 3);
  }
  printf("%ld\n", s);
  fflush(stdout);
  if (s > 0) s = release(local, 0);
  printf("not reached %ld\n", s);
  return 0;
}
