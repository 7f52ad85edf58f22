// <new> opens: placement new works beside it and its exception classes can be named,
// thrown and caught as std::exception.
#include <new>
#include <stdio.h>

struct P { int x; P(int v) : x(v) {} };

int main() {
  char buf[16];
  P* p = new (buf) P(7);
  try {
    throw std::bad_alloc();
  } catch (std::exception& e) {
    printf("%s\n", e.what());
  }
  std::bad_array_new_length b;
  std::bad_alloc& base = b;
  printf("%d %d\n", p->x, base.what()[5] == 'b');
  return 0;
}
