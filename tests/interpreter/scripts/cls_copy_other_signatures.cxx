// A constructor or an assignment from another type is no copy operation: copying such an
// object, alone or as a member, stays member by member.
#include <stdio.h>
struct Count {
  int n;
  Count(int x) : n(x) {}
  Count& operator=(int x) { n = x * 10; return *this; }
};
struct Holder {
  Count c;
  int k;
  Holder() : c(4), k(1) {}
};
int main() {
  Count a(3);
  Count b(a);
  Count c = 1;
  c = a;
  printf("%d %d\n", b.n, c.n);
  c = 5;
  printf("%d\n", c.n);
  Holder h;
  Holder g(h);
  Holder i;
  i.c = 7;
  printf("%d\n", i.c.n);
  i = h;
  printf("%d %d %d %d\n", g.c.n, g.k, i.c.n, i.k);
  return 0;
}
