/*
 * Constructors and destructors print as they run, so the output traces the order in which bases,
 * members, locals and by-value objects begin and end.
 */
#include <stdio.h>
class A { public: A() { printf("A "); } ~A() { printf("~A "); } };
class M { public: M() { printf("M "); } ~M() { printf("~M "); } };
class B : public A { public: M m; B() { printf("B "); } ~B() { printf("~B "); } };
class X { public: X(int i) { printf("X%d ", i); } ~X() { printf("~X "); } };
// Members are built in declaration order, not initialiser order: X1 comes before X2.
class H { public: X p; X q; H() : q(2), p(1) { printf("H\n"); } };
// During this constructor the object is still a W, so who() prints W even when a V is being built.
class W { public: W() { who(); } virtual void who() { printf("W\n"); } virtual ~W() {} };
class V : public W { public: V() { who(); } void who() { printf("V\n"); } };
struct T { int v; T(int a) : v(a) { printf("T%d ", v); } T(const T& o) : v(o.v + 10) { printf("copy%d ", v); } ~T() { printf("~T%d ", v); } };
T make(int n) { T t(n); return t; }
T direct(int n) { return T(n); }
int twice(T t) { return t.v * 2; }
void f() { B b; }
int main() {
  f(); printf("\n");
  { H h; }
  printf("\n");
  V v;
  T a = make(1); printf("| ");
  T b = direct(2); printf("| ");
  printf("%d | ", direct(3).v);
  // The parameter is a copy with v = 11, so the result is 22.
  printf("%d | ", twice(a));
  printf("\n");
  return 0;
}
