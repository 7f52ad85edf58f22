#include <stdio.h>
// A function returning a reference to a pointer: calls through it, and stores into it.
struct A { int v; int get() const { return v; } };
struct H { A* p; A*& ref() { return p; } A* ptr() { return p; } };
int main() {
  A a; a.v = 3;
  H h; h.p = &a;
  printf("%d\n", h.ptr()->get());
  printf("%d\n", h.ref()->v);
  printf("%d\n", h.ref()->get());
  A* other = 0;
  h.ref() = other;
  printf("%d\n", h.p == 0);
  return 0;
}
