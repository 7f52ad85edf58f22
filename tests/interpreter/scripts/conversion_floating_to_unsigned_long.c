/* A floating value between 2^63 and 2^64 converted to unsigned long keeps its value, from
   double, float and long double, in a declaration, a cast, an assignment and a loop. */
#include <stdio.h>

unsigned long half(double d) { return (unsigned long)d / 2; }

int main(void) {
  double d = 1.5e19;
  float f = 1.5e19f;
  long double ld = 1.5e19L;
  unsigned long a = d, b = f, c = ld, e;
  unsigned long s = 0;
  unsigned long t[3];
  int i;
  e = (unsigned long)(d * 1.2);
  printf("%lu %lu %lu %lu\n", a, b, c, e);
  for (i = 0; i < 3; i++) s += (unsigned long)(d + i * 1e18) / 4;
  for (i = 0; i < 3; i++) t[i] = d - i * 1e18;
  printf("%lu %lu %lu %lu\n", s, t[0], t[2], half(1.8e19));
  printf("%lu %lu\n", (unsigned long)9223372036854775808.0, (unsigned long)12.75);
  return 0;
}
