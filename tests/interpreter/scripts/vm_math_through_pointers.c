/* Library functions of the mathematical library passed as pointers, called from compiled
   loops: one pointer kept over many calls, a table mixing them with the program's own
   functions (the pointer designating another kind of function at each call), two-argument
   ones, and one of another signature (abs), which the interpreter calls. */
#include <stdio.h>
#include <stdlib.h>
#include <math.h>

double simpson(double (*f)(double), double a, double b, int n) {
  double h = (b - a) / n, s = f(a) + f(b);
  for (int i = 1; i < n; i++) s += (i % 2 ? 4 : 2) * f(a + i * h);
  return s * h / 3;
}
double half(double x) { return x / 2; }
double apply(double (*g)(double, double), double x, double y) { return g(x, y); }
int applyint(int (*g)(int), int x) { return g(x); }

int main(void) {
  double (*fs[])(double) = {sin, half, sqrt, cos, half, exp, fabs, floor, tan};
  double t = 0;
  for (int k = 0; k < 9; k++) printf("%.9f\n", simpson(fs[k], 0, 1, 200));
  for (int k = 0; k < 900; k++) t += fs[k % 9](k * 0.001);
  printf("%.9f\n", t);
  double (*two[])(double, double) = {pow, atan2};
  t = 0;
  for (int k = 0; k < 100; k++) t += apply(two[k % 2], 1.5, k % 5);
  printf("%.9f\n", t);
  long s = 0;
  for (int k = -50; k < 50; k++) s += applyint(abs, k);
  printf("%ld %.3f\n", s, sqrt(-1.0) != sqrt(-1.0) ? 1.0 : 0.0);
  return 0;
}
