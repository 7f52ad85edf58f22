// A class without constructors has only the default and the copy constructor: an object
// with a copy source and one more argument is refused.
#include <stdio.h>
struct Point { int x, y; };
int main() {
  Point a;
  a.x = 1;
  a.y = 2;
  Point b(a);
  printf("%d %d\n", b.x, b.y);
  Point c(a, 3);
  printf("never %d\n", c.x);
  return 0;
}
