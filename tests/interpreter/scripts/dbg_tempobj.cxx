// The debugger's "tempobj" lists the temporary objects alive at a pause, newest first, with
// the level that made them; at the top level the list is empty.
#include <stdio.h>

class A {
 public:
  int v;
  A(int x) { v = x; }
  ~A() { printf("~A%d\n", v); }
};

int use(const A& a, const A& b)
{
  G__pause();
  return a.v + b.v;
}

int main()
{
  G__pause();
  printf("%d\n", use(A(1), A(2)));
  return 0;
}
