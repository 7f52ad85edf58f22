#include <stdio.h>
// Objects in conditions and casts: the truth value through operator bool or operator int
// (negated by '!' when the class has no operator!), casts through conversion operators,
// and comparison operators inside and outside the class.
struct Flag {
  int on;
  Flag(int b) : on(b) {}
  operator bool() const { return on != 0; }
};
struct Count {
  int n;
  Count(int n) : n(n) {}
  operator int() const { return n; }
};
struct Cmp {
  int v;
  Cmp(int v) : v(v) {}
  bool operator<(const Cmp& o) const { return v < o.v; }
  bool operator==(const Cmp& o) const { return v == o.v; }
};
bool operator>(const Cmp& a, const Cmp& b) { return b < a; }
int main() {
  Flag t(1), f(0);
  if (t) printf("t true\n");
  if (!f) printf("f false\n");
  if (t && !f) printf("and\n");
  printf("%d %d\n", t ? 1 : 2, !t ? 1 : 2);
  Count c(3);
  while (c) {
    printf("c=%d %.1f %d\n", (int)c, (double)c, static_cast<int>(c) * 2);
    c = Count(c - 1);
  }
  Cmp a(1), b(2);
  printf("%d %d %d %d\n", (int)(a < b), (int)(a > b), (int)(b > a), (int)(a == Cmp(1)));
  return 0;
}
