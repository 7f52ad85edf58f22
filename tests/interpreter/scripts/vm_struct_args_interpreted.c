/* Structures passed by value from compiled functions to functions that run interpreted
   (a long double, a local union, an initialised array of three dimensions keep them so):
   a local of the caller's frame, a global, one reached through a pointer, one a call
   returned. */
#include <stdio.h>
typedef struct { double re, im; } cplx;
static double norm1(cplx a) { long double t = a.re; return (double)(t * t + a.im * a.im); }
static double norm2(cplx a, cplx b) { union { double d; long l; } u; u.d = a.re; return u.d + b.im; }
static cplx swap(cplx a) { double v[1][1][2] = {{{a.im, a.re}}}; cplx r = {v[0][0][0], v[0][0][1]}; return r; }
static cplx twice(cplx a) { cplx r = {2 * a.re, 2 * a.im}; return r; }
cplx g = {0.5, -1};
static double walk(int n, const cplx *p) {
  cplx z = {n, 1.0 / (n + 1)};
  double s = norm1(z) + norm2(g, *p) + norm1(swap(z)) + norm2(twice(z), swap(*p));
  z = swap(z);
  return s + z.re;
}
int main(void) {
  cplx c = {3, 4};
  double s = 0;
  for (int n = 0; n < 50; n++) s += walk(n, &c);
  printf("%.6f\n", s);
  return 0;
}
