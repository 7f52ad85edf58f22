/* An object-like macro whose body is more than one value is put in as text where it is
   used, so operator precedence reads as in C; empty macros and macros naming a qualifier
   may stand inside declarations. */
#include <stdio.h>

#define N 2+3
#define SHIFTED 1 << 3
#define NEG -4
#define GROUPED (2+3)
#define EMPTY
#define CONST const
#define SWAP(a, b) { int t = a; a = b; b = t; }

CONST int limit = N * 2;

int main() {
  int EMPTY x = N * 2;
  CONST int y = SHIFTED + 1;
  EMPTY int z = 10 - NEG;
  int table[N];
  int a = 1, b = 2;
  SWAP(a, b);
  printf("%d %d %d %d %d %d\n", x, y, z, limit, GROUPED * 2, (int)(sizeof table / sizeof table[0]));
  printf("%d %d\n", a, b);
#if N * 2 == 8
  printf("directive reads the text too\n");
#endif
  return 0;
}
