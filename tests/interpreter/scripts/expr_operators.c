#include <stdio.h>
/* Priority and associativity of every operator, short-circuit logic, the conditional
   operator, casts and sizeof of the built-in types. */
int calls;

int touch(int v) {
  calls++;
  return v;
}

int main() {
  int a = 2, b = 3, c = 4, r;
  unsigned char uc;
  double d;
  printf("%d %d %d\n", a + b * c, (a + b) * c, a * b % c);
  printf("%d %d %d\n", 100 / 10 / 5, 100 - 10 - 5, 2 - 3 + 4);
  printf("%d %d\n", 1 << 2 + 1, (1 << 2) + 1);
  printf("%d %d %d\n", a < b == c > b, a < b < c, c > b > a);
  printf("%d %d %d\n", 6 & 3 | 8, 6 ^ 3 & 1, 1 | 2 ^ 3);
  printf("%d %d\n", a == 2 && b == 3 || c == 0, a == 1 || b == 3 && c == 0);
  printf("%d %d %d\n", -a * -b, - -a, !a + !!b);
  printf("%d %d\n", ~a & 0xF, -a >> 1);
  r = a = b = 7;
  printf("%d %d %d\n", r, a, b);
  a = 2;
  b = 3;
  r = a += b *= 2;
  printf("%d %d %d\n", r, a, b);
  r = (a = 1, b = 2, a + b);
  printf("%d\n", r);
  /* short circuit: the right side runs only when needed */
  calls = 0;
  r = touch(0) && touch(1);
  printf("%d %d\n", r, calls);
  r = touch(1) || touch(1);
  printf("%d %d\n", r, calls);
  r = touch(1) && touch(0) || touch(5);
  printf("%d %d\n", r, calls);
  /* conditional: right associative, only one branch runs */
  a = 5;
  r = a > 3 ? a > 4 ? 2 : 1 : 0;
  printf("%d\n", r);
  calls = 0;
  r = a ? touch(10) : touch(20);
  printf("%d %d\n", r, calls);
  d = a > 10 ? 1 : 2.5;
  printf("%g\n", d);
  /* casts */
  d = 3.99;
  printf("%d %d %d\n", (int)d, (int)-d, (char)300);
  uc = (unsigned char)-1;
  printf("%d %u %d\n", uc, (unsigned int)-1, (short)70000);
  printf("%g %g\n", (double)7 / 2, (double)(7 / 2));
  printf("%f %ld\n", (float)1 / 3, (long)3.7e10);
  printf("%d %d\n", (unsigned char)(250 + 10), (signed char)200);
  printf("%lu %lu\n", (unsigned long)-2 / 2, (unsigned long)(int)-1);
  /* sizeof of the built-in types, as the host has them */
  printf("%d %d %d %d %d\n", (int)sizeof(char), (int)sizeof(short), (int)sizeof(int), (int)sizeof(long),
         (int)sizeof(long long));
  printf("%d %d %d %d\n", (int)sizeof(float), (int)sizeof(double), (int)sizeof(unsigned char),
         (int)sizeof(unsigned long));
  printf("%d %d %d\n", (int)sizeof(char*), (int)sizeof(int*), (int)sizeof(double**));
  return 0;
}
