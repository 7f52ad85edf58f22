/*
 * Selects members of A at run time through pointers, then applies them to an A or to its derived
 * class B. Such a pointer names a member and not an address, so it needs an object at each use.
 */
#include <stdio.h>
// Pointers to members: data and functions, through objects and pointers, virtual functions
// dispatched, a table of them, their sizes.
struct A {
  int x, y;
  A(int a, int b) : x(a), y(b) {}
  int sum(int k) { return x + y + k; }
  int diff(int k) { return x - y - k; }
  virtual const char* name() const { return "A"; }
  virtual ~A() {}
};
struct B : A {
  B() : A(10, 3) {}
  const char* name() const { return "B"; }
};
typedef int (A::*Op)(int);
// Taking A by reference lets a B be passed unsliced: with b holding 10 and 3, sum gives 14 and
// diff gives 6.
int apply(A& a, Op op, int k) { return (a.*op)(k); }
int main() {
  A a(5, 2);
  int A::*pm = &A::x;
  printf("%d\n", a.*pm);
  a.*pm = 9;
  pm = &A::y;
  A* p = &a;
  p->*pm += 4;
  printf("%d %d\n", a.x, a.y);
  int (A::*pf)(int) = &A::sum;
  printf("%d\n", (a.*pf)(1));
  pf = &A::diff;
  printf("%d\n", (p->*pf)(1));
  Op ops[2] = {&A::sum, &A::diff};
  B b;
  for (int i = 0; i < 2; ++i) printf("%d ", apply(b, ops[i], 1));
  printf("\n");
  const char* (A::*pn)() const = &A::name;
  A* pb = &b;
  // The pointer made from A::name still dispatches virtually, so this prints A B.
  printf("%s %s\n", (a.*pn)(), (pb->*pn)());
  // These sizes depend on the platform's ABI.
  printf("%d %d %d\n", (int)sizeof(pm), (int)sizeof(pf), (int)sizeof(Op));
  int A::*none = 0;
  printf("%d %d\n", none == 0, pm != 0);
  return 0;
}
