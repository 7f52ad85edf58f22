// Plain structures as bases each get their own part, and class pointers converted to a
// base (implicitly or by a cast) and back point at the right part.
#include <stdio.h>
struct A { int a; };
struct B { int b; };
struct Empty {};
struct C : A, B { int c; };
struct F : Empty, B { char f; };
struct V { int v; };
struct D : virtual V { int d; };
int main() {
  C c;
  c.a = 1;
  c.b = 2;
  c.c = 3;
  printf("%d %d %d | %d %d\n", c.a, c.b, c.c, (int)sizeof(C), (int)sizeof(F));
  B* pb = &c;
  B* pb2 = (B*)&c;
  C* back = (C*)pb;
  printf("%d %d %d %d %d\n", (int)((char*)pb - (char*)&c), pb->b, pb2->b, back->c, back == &c);
  D d;
  d.v = 7;
  V* pv = (V*)&d;
  V* pv2 = &d;
  printf("%d %d %d\n", pv->v, pv2->v, (int)((char*)pv - (char*)&d));
  return 0;
}
