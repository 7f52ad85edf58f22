// Function-style conversions by fundamental type name and by typedef name.
#include <stdio.h>

typedef unsigned char byte;

int main() {
  double x = 3.7;
  printf("%d %d %c %g %g\n", int(x), bool(2), char(66), double(7) / 2, float(0.5) * 3);
  printf("%d %d %ld\n", int(-2.9), byte(300), long(1) << 40);
  return 0;
}
