// Polymorphic classes and virtual bases take the host compiler's sizes, and a call through
// a base pointer runs the override whatever words follow "virtual".
#include <stdio.h>
struct E {};
struct A { int a; };
struct P { virtual void f() { printf("P.f "); } int p; };
class Q : public P { public: int q; void f() { printf("Q.f "); } };
struct V1 : virtual A { char c; };
struct V2 : virtual A { double d; };
struct V3 : P, virtual A { int x; };
struct V4 : virtual P { int y; void f() { printf("V4.f "); } };
struct V5 : V1, V2 { char z; };
struct V6 : virtual E { int q; };
struct V7 : virtual V1, virtual V4 { short s; };
struct V8 : V3, V4 { int w; };
int main() {
  printf("%d %d %d %d %d %d %d %d %d %d\n", (int)sizeof(P), (int)sizeof(Q), (int)sizeof(V1), (int)sizeof(V2),
         (int)sizeof(V3), (int)sizeof(V4), (int)sizeof(V5), (int)sizeof(V6), (int)sizeof(V7), (int)sizeof(V8));
  Q q;
  P* pp = &q;
  pp->f();
  V4 v4;
  pp = &v4;
  pp->f();
  V8 o;
  o.a = 5;
  o.y = 7;
  o.x = 8;
  A* pa = &o;
  V4* p4 = &o;
  printf("%d %d %d\n", pa->a, p4->y, o.x);
  p4->f();
  printf("\n");
  return 0;
}
