/* A structure passed by value whose array member the callee indexes: a polynomial's
   coefficients, evaluated by Horner's rule on a copy at every call. */
#include <stdio.h>

struct poly { int n; double c[8]; };

double eval(struct poly p, double x) {
  double y = 0;
  for (int i = p.n - 1; i >= 0; i--) y = y * x + p.c[i];
  return y;
}

int main(void) {
  struct poly p = {4, {1, -2, 0.5, 3}};
  double s = 0;
  for (int k = 0; k < 2000000; k++) s += eval(p, (k % 100) / 50.0);
  printf("%.3f\n", s);
  return 0;
}
