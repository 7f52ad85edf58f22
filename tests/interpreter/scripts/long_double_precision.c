/* long double computes at its own precision (64-bit mantissa), not a double's: literals,
   the usual arithmetic conversions, storage in variables, arrays, members and parameters,
   conversions, formatted output and input, macro constants, and loops at every level. */
#include <stdio.h>
#include <stddef.h>

#define TENTH 0.1L
#define THIRD (1.0L / 3)

struct item {
  char tag;
  long double weight;
};

long double third(long double x) { return x / 3; }
double third_double(double x) { return x / 3; }
int as_int(long double x) { return x; }

int main(void) {
  long double x = 1.0L / 3, s = 0, e = 1.0L, a[6], *p = a;
  double d = 0.1;
  unsigned long big = 18446744073709551615UL;
  struct item items[3];
  char text[64];
  int i, bits = 0;

  /* Literals, and comparisons that depend on the bits a double lacks. */
  printf("%.18Lf %.18Lf\n", x, THIRD);
  printf("%d %d %d\n", (1.0L / 3) * 3 == 1.0L, 9007199254740993.0L == 9007199254740992.0L,
         1.0L + 1.0L / 4611686018427387904L != 1.0L);
  printf("%d %d %d\n", TENTH == 0.1L, TENTH == d, (long double)d == d);
  while (1.0L + e != 1.0L) {
    e /= 2;
    bits++;
  }
  printf("mantissa %d\n", bits);

  /* The usual arithmetic conversions: long double wins over double, float and integers. */
  printf("%d %d %d %d\n", (int)sizeof(1 + 1.0L), (int)sizeof(1.0f * 1.0L), (int)sizeof(d - x),
         (int)sizeof(bits ? 1 : 1.0L));
  printf("%.20Lg %.20Lg %.20Lg\n", d * 3.0L, 1 + x, (bits > 64 ? 2 : 1.0L) / 3);

  /* Conversions to and from integers, double and float. */
  printf("%.20Lg %lu %ld %d\n", (long double)big, (unsigned long)((long double)big - 1),
         (long)9007199254740993.0L, as_int(-2.75L));
  printf("%.17g %.9g %.20Lg %.20Lg\n", (double)x, (float)x, (long double)(1.0 / 3), (long double)1 / 3);

  /* Parameters and results, arrays through a pointer, members, compound assignments. */
  printf("%.20Lg %.17g %.20Lg\n", third(2), third_double(2), third(third_double(1)));
  for (i = 0; i < 6; i++) a[i] = 1.0L / (i + 3);
  for (i = 0; i < 6; i++) s += *p++;
  printf("%.19Lg\n", s);
  for (i = 0; i < 3; i++) {
    items[i].tag = 'a' + i;
    items[i].weight = third(i + 1);
  }
  s = 0;
  for (i = 0; i < 3; i++) s += items[i].weight * i;
  printf("%.19Lg %d %d %d\n", s, (int)sizeof(long double), (int)sizeof(struct item),
         (int)offsetof(struct item, weight));
  x = 2.5L;
  x += 1.0L / 3;
  x -= 0.1;
  x *= 3;
  x /= 7;
  x++;
  --x;
  printf("%.20Lg %.20Lg\n", x, -x);

  /* A long loop (compiled at the default level, interpreted at -O0). */
  s = 0;
  for (i = 1; i <= 100000; i++) s += 1.0L / i;
  printf("%.19Lg\n", s);

  /* printf, sprintf and sscanf with the L length. */
  sprintf(text, "%.21Le", THIRD);
  printf("%s %Lg %10.3Lf\n", text, THIRD, -THIRD);
  sscanf("0.333333333333333333342", "%Lf", &x);
  printf("%d %.20Lg\n", x == THIRD, x);
  return 0;
}
