#include <stdio.h>
// An object with a reference member has no implicit copy assignment.
struct W { int& v; W(int& x) : v(x) {} };
int main() {
  int a = 1, b = 2;
  W w1(a), w2(b);
  w1 = w2;
  printf("never\n");
  return 0;
}
