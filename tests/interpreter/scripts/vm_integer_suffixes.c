/* Integer constants with the suffixes u, l, ul in compiled loops: unsigned and long
   arithmetic as gcc does it. */
#include <stdio.h>
int main() {
  unsigned seed = 7; int i; long a = 0; unsigned long b = 0; int c = 0, d = 0; long e = 0;
  for (i = 0; i < 40; i++) {
    seed = seed * 1103515245u + 12345u;
    a += seed % 1000u;
    b += 4000000000u + i * 3000000000UL;
    c += (-1 < 1u) + (i - 20 < 0u);
    d += (int)(seed >> 3) / 7 + 0x7fu;
    e += -3L * i + 2lu;
  }
  printf("%u %ld %lu %d %d %ld\n", seed, a, b, c, d, e);
  return 0;
}
