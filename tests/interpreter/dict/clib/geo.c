/*
 * Plain C functions on points and numbers, of which only mkpoint and manhattan raise the counter
 * geo_calls.
 */
#include <stdarg.h>
#include "geo.h"
int geo_calls = 0;
struct point mkpoint(int x, int y) { struct point p; p.x = x; p.y = y; ++geo_calls; return p; }
int manhattan(const struct point* p) { ++geo_calls; return (p->x < 0 ? -p->x : p->x) + (p->y < 0 ? -p->y : p->y); }
void shift(struct point* p, int dx) { p->x += dx; }
/* The variable arguments must be doubles, since va_arg reads them as such; n = 0 gives 0. */
double mean(int n, ...) {
  va_list ap; double s = 0; int i;
  va_start(ap, n);
  for (i = 0; i < n; i++) s += va_arg(ap, double);
  va_end(ap);
  return n ? s / n : 0;
}
int apply(int (*f)(int), int v) { return f(v) + f(v + 1); }
long cube(long v) { return v * v * v; }
const char* greet(void) { return "bonjour"; }
