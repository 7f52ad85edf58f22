// Temporaries live to the end of the full expression that made them and are destroyed in
// the reverse order of their making; one that initialises a named object becomes it.
#include <stdio.h>
struct S {
  int v;
  S(int x) : v(x) { printf("S%d ", v); }
  S(const S& o) : v(o.v) { printf("copy%d ", v); }
  ~S() { printf("~S%d ", v); }
  S operator+(int k) const { return S(v + k); }
};
int f(const S& s) {
  printf("f%d ", s.v);
  return s.v;
}
S make(int x) { return S(x * 10); }
int main() {
  int r = f(S(1) + 2);
  printf("| r=%d\n", r);
  S a = S(5) + 6;
  printf("| a=%d\n", a.v);
  printf("%d ", (make(2) + 1).v);
  printf("| after\n");
  for (int i = 0; i < 2; ++i) printf("%d ", f(make(i)));
  printf("| loop\n");
  return 0;
}
