/* ?: whose arms have different arithmetic types, in compiled loops and functions: the
   arm taken is converted to the arms' common type. */
#include <stdio.h>

double average(const int *v, int n) {
  double total = 0, d = 0;
  int i;
  for (i = 0; i < n; i++) total += v[i];
  d += n > 0 ? total / n : 0;
  return d;
}
long widen(int c, int a, long b) { return c ? a : b; }
unsigned mixed(int c, unsigned a, int b) { return c ? a : b; }
double single(int c, float a, double b) { return c ? a : b; }
float rounded(int c, int a, float b) { return c ? a : b; }

int main(void) {
  int v[5] = {1, 2, 3, 4, 6}, i, c, neg = 0, big = 0;
  double x = 0;
  float f = 0;
  long s = 0, q = 0;
  unsigned u = 7;
  for (i = 0; i < 6; i++) {
    c = i & 1;
    x += c ? 1.5 : 2;          /* double and int */
    f += c ? 0.1f : i;         /* float and int: float */
    x += c ? f : x;            /* float and double */
    s += c ? -1 : 0u;          /* int and unsigned: unsigned */
    neg += (c ? -1 : 0u) > 5;  /* compares as unsigned */
    neg += (c ? -1 : 5L) > 0;  /* int and long: long, -1 stays negative */
    q += (c ? -7 : u) / 2;     /* unsigned division */
    q += (c ? -7L : u) / 2;    /* long division */
    big += (c ? 16777217 : f) == 16777216.0f;
  }
  printf("%.17g %.9g %ld %d %ld %d\n", x, f, s, neg, q, big);
  printf("%.17g %.17g\n", average(v, 5), average(v, 0));
  printf("%ld %ld %u %u\n", widen(1, -3, 5), widen(0, -3, 5), mixed(1, 4, -1), mixed(0, 4, -1));
  printf("%.17g %.17g %.9g %.9g\n", single(1, 0.1f, 0.2), single(0, 0.1f, 0.2), rounded(1, 16777217, 0.5f),
         rounded(0, 1, 0.1f));
  return 0;
}
