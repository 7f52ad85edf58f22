/* Floating constants written with an exponent (1e-9, 2.5e+3, .5E1) in a compiled loop: the
   same values as interpreted. */
#include <stdio.h>
int main(void) {
  double s = 0;
  long k = 0;
  for (int i = 0; i < 4; i++) {
    s += i * 1e-9 + 2.5e+3 + .5E1 + 1e10 - 3E-2 + 1.e2 + 0x10 + 010;
    s += i * 6.02214076e23 / 1e20;
    k += 1e3 > i;
  }
  printf("%.6f %ld\n", s, k);
  return 0;
}
