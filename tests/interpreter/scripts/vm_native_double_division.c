#include <stdio.h>
#include <math.h>
/* Doubles divided by native code, a NaN divisor included, until a divisor is zero: the
   interpreter's report from the dividing function's line. */
double ratio(double a, double b) { return a / b; }
int main() {
  double s = 0, nan = sqrt(-1.0);
  for (int i = 0; i < 3; i++) s += ratio(i, nan) != ratio(i, nan);
  printf("%g\n", s);
  for (int i = 3; i >= 0; i--) {
    s += ratio(1.5, i * 0.5);
    printf("%d %g\n", i, s);
  }
  printf("not reached\n");
  return 0;
}
