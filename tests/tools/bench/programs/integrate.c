/* Numerical integration as a course writes it: Simpson's and the trapezoid rule take the
   function to integrate as a pointer, given library functions (sin, sqrt, exp... ) as well as
   functions of the program. */
#include <stdio.h>
#include <math.h>

double simpson(double (*f)(double), double a, double b, int n) {
  double h = (b - a) / n;
  double s = f(a) + f(b);
  int i;
  for (i = 1; i < n; i++) s += (i % 2 ? 4 : 2) * f(a + i * h);
  return s * h / 3;
}

double trapeze(double (*f)(double), double a, double b, int n) {
  double h = (b - a) / n, s = (f(a) + f(b)) / 2;
  int i;
  for (i = 1; i < n; i++) s += f(a + i * h);
  return s * h;
}

double square(double x) { return x * x; }

double apply(double (*g)(double, double), double x, double y) { return g(x, y); }

int main(void) {
  double (*fs[])(double) = {sin, cos, sqrt, exp, fabs, square};
  const char *names[] = {"sin", "cos", "sqrt", "exp", "fabs", "square"};
  int k, r;
  double t = 0;
  for (r = 0; r < 30; r++)
    for (k = 0; k < 6; k++) {
      double s = simpson(fs[k], 0, 1, 20000), z = trapeze(fs[k], 0, 1, 20000);
      if (r == 0) printf("%-6s %.10f %.10f\n", names[k], s, z);
      t += s - z;
    }
  printf("%.6e\n", t);
  printf("%.6f %.6f\n", apply(pow, 2, 10), apply(atan2, 1, 1));
  for (k = 0; k < 1000000; k++) t += apply(pow, 1.0001, k % 7);
  printf("%.6f\n", t);
  return 0;
}
