// Endless recursion passing and returning a class object by value: the depth message,
// then a clean end; the temporaries still alive are released before the block registry.
#include <stdio.h>
class Box {
 public:
  int v;
  Box() { v = 1; }
  Box(const Box& o) { v = o.v; }
  ~Box() {}
};
Box deeper(Box b) { return deeper(b); }
int main() {
  Box b;
  printf("start\n");
  deeper(b);
  printf("never\n");
  return 0;
}
