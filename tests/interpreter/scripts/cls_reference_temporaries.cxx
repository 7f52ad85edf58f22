#include <stdio.h>
// A temporary bound to a reference lives as long as the reference: in a block, a loop
// body, a function that returns early, and at file scope.
struct T {
  int v;
  T(int v) : v(v) { printf("T(%d)\n", v); }
  T(const T& o) : v(o.v) { printf("T(copy %d)\n", v); }
  ~T() { printf("~T(%d)\n", v); }
  int get() const { return v; }
};
T make(int v) { return T(v); }
const T& global = T(100);
void f(int k) {
  const T& r = make(k);
  if (k == 1) return;
  printf("f %d\n", r.get());
}
int main() {
  printf("global %d\n", global.get());
  for (int i = 0; i < 3; ++i) {
    const T& r = T(i);
    printf("loop %d\n", r.get());
  }
  int i = 0;
  while (i < 2) {
    const T& w = make(10 + i);
    ++i;
    printf("while %d\n", w.get());
  }
  f(1);
  f(2);
  {
    const T& inner = T(3);
    printf("inner %d\n", inner.get());
  }
  T plain(7);
  const T& alias = plain;
  printf("alias %d\n", alias.get());
  printf("end\n");
  return 0;
}
