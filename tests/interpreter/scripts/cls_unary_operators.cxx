/*
 * Tells prefix from postfix ++ by their steps: a goes 5, 6, 16, while c keeps 6.
 */
#include <stdio.h>
struct N {
  int v;
  N(int a) : v(a) {}
  N operator-() const { return N(-v); }
  bool operator!() const { return v == 0; }
  N& operator++() { ++v; return *this; }
  N operator++(int) { N old(v); v += 10; return old; }
};
int main() {
  N a(5);
  N b = -a;
  ++a;
  N c = a++;
  printf("%d %d %d %d %d\n", a.v, b.v, c.v, (int)!a, (int)!N(0));
  return 0;
}
