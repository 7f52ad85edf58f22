/*
 * Declares a bit-field of 40 bits, wider than a 32-bit int, which C does not allow.
 */
#include <stdio.h>

struct wide { int a : 40; };

int main() {
  printf("non atteint\n");
  return 0;
}
