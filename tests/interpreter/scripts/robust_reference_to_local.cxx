// A reference returned to a function's local names storage already gone: binding it, as a
// variable or as a parameter, is refused; writing through it directly is refused too.
#include <stdio.h>
int& pick() { int local = 1; return local; }
int keep = 7;
int& good() { return keep; }
int main() {
  int& k = good();
  k = 8;
  printf("%d\n", keep);
  int& r = pick();
  r = 5;
  printf("not reached %d\n", r);
  return 0;
}
