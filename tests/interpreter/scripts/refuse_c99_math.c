/* C99 mathematics functions outside the library are unknown functions. */
#include <stdio.h>
#include <math.h>
int main() {
  printf("%g\n", floor(2.5));
  printf("%g\n", round(2.5));
  return 0;
}
