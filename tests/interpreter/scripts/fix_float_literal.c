/* Literals with the f or F suffix hold the nearest float. */
#include <stdio.h>

int main() {
  float f = 0.1f;
  double d = 0.1F;
  double e = 1e-3f;
  printf("%.10f %.10f %.12f %.12f\n", f, 0.1f, d, e);
  printf("%d %d %d\n", 0.1f == (float)0.1, 0.1f == 0.1, d == f);
  printf("%.10f %.10f\n", 0.1f * 3, 2.5f + 0.1);
  return 0;
}
