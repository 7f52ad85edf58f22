/*
 * main evaluates groups of integer, floating and compound-assignment expressions in order,
 * printing results as it goes; later groups reuse the same variables, so their order matters.
 */
#include <stdio.h>
#include <limits.h>
/* Arithmetic with C's promotions on the built-in types. */
int main() {
  int i = 7, j = -3;
  unsigned int u = 3;
  unsigned char uc = 250;
  signed char sc = -5;
  char c = 'A';
  short s = -300;
  unsigned short us = 65535;
  long l = 1234567890123L;
  unsigned long ul = 10;
  float f = 1.5f;
  double d = 2.25;
  printf("%d %d %d %d %d\n", i + j, i - j, i * j, i / j, i % j);
  /* Division truncates toward zero: -7 / 2 is -3, and the remainder -1 keeps the dividend's sign. */
  printf("%d %d\n", -i / 2, -i % 2);
  printf("%u %u\n", u - 5, j * u);
  /* j becomes unsigned for the comparison, so -3 turns into 4294967293 and j < u is 0. */
  printf("%d %d\n", (u - 5) > 0, j < u);
  printf("%d %d %d\n", uc + 10, sc * 2, uc + sc);
  /* The sum 260 is computed as int and stored modulo 256, leaving 4. */
  uc += 10;
  sc -= 125;
  printf("%d %d\n", uc, sc);
  printf("%d %c %d\n", c + 1, c + 2, c * 2);
  /* us + 1 is the int 65536; only the cast wraps it to 0. */
  printf("%d %d %d\n", s * 200, us + 1, (unsigned short)(us + 1));
  printf("%ld %ld %lu\n", l * 3, l / 1000, ul - 11);
  printf("%f %f %f\n", f * 3, f + d, d / 4);
  printf("%f %f\n", i / 2.0, (float)i / 2);
  printf("%.10f %.10f\n", f / 3, d / 3);
  printf("%d %d\n", (int)(d * 10), (int)-d);
  {
    float g = 1.1f, h = 3;
    printf("%.10f %.10f %.10f %.10f\n", g * 3, g * h, g + 0.1, g / h);
  }
  printf("%d %d\n", INT_MAX + 1 < 0, UINT_MAX + 1u);
  i = 5;
  i *= 2 + 3;
  printf("%d\n", i);
  /* From 25 the steps give 100, 12, 268, 268, 499 and 2. */
  i <<= 2; printf("%d ", i);
  i >>= 3; printf("%d ", i);
  i |= 0x100; printf("%d ", i);
  i &= 0xF0F; printf("%d ", i);
  i ^= 0xFF; printf("%d ", i);
  i %= 7; printf("%d\n", i);
  d = 3; d *= 1.5; d -= 0.5; d /= 2;
  printf("%g\n", d);
  f = 10; f /= 4;
  printf("%g\n", f);
  i = 3;
  j = i++;
  printf("%d %d ", j, i);
  j = ++i;
  printf("%d %d ", j, i);
  j = i--;
  printf("%d %d\n", j, i);
  printf("%d %d %d\n", -17 >> 2, 17 >> 2, -1 << 3);
  printf("%u %u\n", 0xFFFFFFFFu >> 4, ~0u);
  printf("%d %d %d\n", ~5, !5, !0);
  printf("%ld %lu\n", (long)u * -1, (unsigned long)-1);
  printf("%d\n", 'a' + 'b');
  printf("%d %d\n", 10 / 3 * 3, 10 * 3 / 3);
  return 0;
}
