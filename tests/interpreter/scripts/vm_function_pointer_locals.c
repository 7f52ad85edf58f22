/* Locals that point to functions: declared with a function's name, a typedef's or a choice,
   given another function later, called, passed on, and pointing to a library function. */
#include <stdio.h>
#include <math.h>
typedef int (*op_t)(int, int);
static int add(int a, int b) { return a + b; }
static int sub(int a, int b) { return a - b; }
static int mul(int a, int b) { return a * b % 1009; }
static int fold(op_t f, int n) { int r = 1; for (int i = 1; i <= n; i++) r = f(r, i); return r; }
static int pick(int k, int a, int b) {
  int (*f)(int, int) = k & 1 ? add : sub, (*h)(int, int);
  op_t g = sub, m = &mul;
  if (k % 3 == 0) g = add;
  h = k % 5 == 0 ? m : g;
  return f(a, b) * 2 + g(b, a) + h(a, 3) + fold(f, k % 7);
}
static double root(int k) {
  double (*r)(double) = sqrt;
  if (k & 2) r = fabs;
  return r(k - 4.0 + (k & 2 ? 0 : 4));
}
int main(void) {
  long s = 0;
  double d = 0;
  for (int k = 0; k < 2000; k++) { s += pick(k, k, 7); d += root(k % 9); }
  printf("%ld %.4f\n", s, d);
  return 0;
}
