/* The mathematical functions. */
#include <stdio.h>
#include <math.h>

int main() {
  int e;
  double whole;
  printf("%.6f %.6f %.6f\n", sin(1.0), cos(1.0), tan(0.5));
  printf("%.6f %.6f %.6f %.6f\n", asin(0.5), acos(-1.0), atan(1.0), atan2(1.0, -1.0));
  printf("%.6f %.6f %.6f\n", sinh(1.0), cosh(1.0), tanh(0.5));
  printf("%.6f %.6f %.6f %.6f\n", exp(1.0), log(10.0), log10(1000.0), pow(2.0, 0.5));
  printf("%g %g %g %g %g\n", sqrt(144.0), fabs(-2.5), floor(-2.5), ceil(-2.5), fmod(7.5, 2.0));
  /* 48 splits into 0.75 and exponent 6, and ldexp joins them again. e is printed by the next
     statement because argument evaluation order is unspecified. */
  printf("%g %g ", frexp(48.0, &e), ldexp(0.75, 6));
  printf("%d %g ", e, modf(3.75, &whole));
  printf("%g\n", whole);
  /* exp(709) is still finite, just under the largest double. */
  printf("%g %g\n", log(0.0), exp(709.0) > 1e307 ? 1.0 : 0.0);
  return 0;
}
