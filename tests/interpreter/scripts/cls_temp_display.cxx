// G__display_tempobject lists the temporary objects alive, newest first.
#include <stdio.h>
class A {
 public:
  int v;
  A(int x) { v = x; }
  ~A() { printf("~A%d\n", v); }
};
int use(const A& a, const A& b) {
  G__display_tempobject("dans use");
  return a.v + b.v;
}
int main() {
  G__display_tempobject("vide");
  int r = use(A(1), A(2));
  printf("%d\n", r);
  G__display_tempobject("après");
  return 0;
}
