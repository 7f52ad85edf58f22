/* A call through a cast to a pointer to a function calls the function. */
#include <stdio.h>

int twice(int a) { return 2 * a; }
double half(double x) { return x / 2; }

int main() {
  void *p = (void *)twice;
  void *q = (void *)half;
  int (*f)(int) = (int (*)(int))p;
  printf("%d %d %g\n", ((int (*)(int))p)(3), f(5), ((double (*)(double))q)(5.0));
  return 0;
}
