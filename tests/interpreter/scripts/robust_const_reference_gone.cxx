// A const reference is no more allowed than a plain one to name storage already gone: the
// local a function returned by reference is refused where the reference is bound. A const
// reference to a value (a sum, a call's result) keeps a copy of its own.
#include <stdio.h>
const int& pick() { int local = 1; return local; }
int twice(int x) { return 2 * x; }
int main() {
  int k = 4;
  const int& sum = k + 1;
  const int& result = twice(k);
  const double& mixed = 1.5 * k;
  printf("%d %d %g\n", sum, result, mixed);
  const int& gone = pick();
  printf("jamais %d\n", gone);
  return 0;
}
