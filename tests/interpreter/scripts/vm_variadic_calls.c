/* Calls of functions ending in "...": caller and callee compile, and the arguments past
   the parameters reach the callee promoted as C promotes them (char and short to int,
   float to double), pointers with their class, read back by va_arg. */
#include <stdio.h>
#include <stdarg.h>
struct pt { int x, y; };
static long sumv(int count, ...) {
  va_list ap;
  va_start(ap, count);
  long s = 0;
  for (int i = 0; i < count; i++) s += va_arg(ap, int);
  va_end(ap);
  return s;
}
static double mix(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  double s = 0;
  for (const char *p = fmt; *p; p++) {
    if (*p == 'i') s += va_arg(ap, int);
    else if (*p == 'l') s += va_arg(ap, long);
    else if (*p == 'd') s += va_arg(ap, double);
    else if (*p == 's') s += va_arg(ap, char *)[0];
    else if (*p == 'p') { struct pt *q = va_arg(ap, struct pt *); s += q->x * 10 + q->y; }
    else if (*p == 'u') s += va_arg(ap, unsigned);
  }
  va_end(ap);
  return s;
}
static long work(int n) {
  char c = (char)('a' + n % 26);
  float f = n * 0.25f;
  struct pt p = {n, -n};
  short sh = (short)n;
  return sumv(3, n, c, sh) + (long)mix("ildspu", n, (long)n * 3, f, "xyz", &p, (unsigned)n);
}
int main(void) {
  long s = 0;
  for (int i = 0; i < 2000; i++) s += work(i);
  printf("total %ld\n", s);
  printf("%ld\n", sumv(0) + sumv(1, 7));
  return 0;
}
