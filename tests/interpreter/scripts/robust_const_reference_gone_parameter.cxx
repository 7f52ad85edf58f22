// The same for a const reference parameter: the call is refused, not run on a local that
// no longer exists.
#include <stdio.h>
const int& pick() { int local = 1; return local; }
int show(const int& v) { return v; }
int main() {
  int k = 3;
  printf("%d\n", show(k));
  printf("jamais %d\n", show(pick()));
  return 0;
}
