/* Parameters that point to functions: an array of them (passed as a pointer to its
   first), a pointer to such pointers, and a const one, called from a loop. */
#include <stdio.h>

static long neg(long a) { return -a; }
static long twice(long a) { return 2 * a; }
static long apply(long (*fs[])(long), int n, long x) {
  for (int i = 0; i < n; i++) x = fs[i](x);
  return x;
}
static long apply2(long (*fs[2])(long), long x) { return fs[1](fs[0](x)); }
static long viaptr(long (**pf)(long), long x) { return (*pf)(x) + pf[1](x); }
static long once(long (*const f)(long), long x) { return f(x); }

int main(void) {
  long (*fs[])(long) = {neg, twice};
  long s = 0;
  for (int i = 0; i < 200; i++) s += apply(fs, 2, i) + apply2(fs, i) + viaptr(fs, i) + once(twice, i);
  printf("%ld %ld %ld %ld %ld\n", apply(fs, 2, 5), apply2(fs, 5), viaptr(fs, 5), once(neg, 5), s);
  printf("%zu\n", sizeof fs / sizeof fs[0]);
  return 0;
}
