/*
 * Steps variables inside larger expressions and prints both the values used and the values left,
 * so a missed or doubled step shows.
 */
#include <stdio.h>
/* ++ and -- inside expressions: prefix and postfix, on every scalar width, in loops and
   in functions compiled whole. */
int g[10];
unsigned char uc = 250;
/* The failing test still decrements n: countdown(5) adds 4 down to 0, then returns 1000 - 1. */
int countdown(int n) { int k = 0; while (n-- > 0) k += n; return k * 100 + n; }
double dl(int n) { double x = 0.5; int i = 0; while (i++ < n) x = x * 2 + (i % 3); return x; }
int main() {
  int i = 0, j, s = 0;
  char c = 120;
  short sh = 32760;
  unsigned u = 1;
  long l = 5;
  for (j = 0; j < 10; j++) g[i++] = j * 3;
  printf("%d %d %d\n", i, g[9], g[0]);
  i = 0;
  while (i < 10) s += g[i++];
  printf("%d %d\n", s, i);
  /* c wraps past 127 to -126, and sh past 32767 to -32766. */
  for (j = 0; j < 10; j++) { s = c++; s += ++sh; }
  printf("%d %d %d\n", s, c, sh);
  for (j = 0; j < 10; j++) { s = uc++ + --u; l = 2 * l + (sh++ % 3); }
  printf("%d %u %u %ld\n", s, uc, u, l);
  printf("%d %.2f\n", countdown(5), dl(4));
  i = 0; s = 0;
  for (j = 0; j < 12; j++) { if (++i > 10) break; s += g[i - 1] / (i % 4 == 0 ? 1 : i % 4); }
  printf("%d %d\n", s, i);
  return 0;
}
