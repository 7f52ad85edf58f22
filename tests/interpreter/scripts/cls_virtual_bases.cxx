// Virtual bases: one shared part built first by the whole object and destroyed last,
// laid out as the host compiler does, found through any base pointer.
#include <stdio.h>
class V {
 public:
  int v;
  V(int x) { v = x; printf("V(%d) ", x); }
  virtual ~V() { printf("~V "); }
  virtual const char* who() { return "V"; }
};
class B1 : virtual public V {
 public:
  int b1;
  // V(1) counts only when B1 is the whole object; inside a D or E the most derived class
  // initialises V and this call is skipped. who() gives "B1" even then, since the D part is not
  // yet built.
  B1() : V(1) { b1 = 10; printf("B1[%s] ", who()); }
  ~B1() { printf("~B1 "); }
  const char* who() { return "B1"; }
};
class B2 : virtual public V {
 public:
  int b2;
  B2() : V(2) { b2 = 20; printf("B2 v=%d ", v); }
  ~B2() { printf("~B2 "); }
};
class D : public B1, public B2 {
 public:
  int d;
  D() : V(3) { d = 30; printf("D\n"); }
  ~D() { printf("~D "); }
  const char* who() { return "D"; }
};
class W {
 public:
  char w;
  W() { w = 'w'; printf("W "); }
};
class E : virtual public W, public D {
 public:
  int e;
  // As the most derived class, E initialises V itself, so D's V(3) is skipped and v is 4. The
  // virtual bases come first, W and then V, followed by B1, B2 and D.
  E() : V(4) { e = 40; printf("E\n"); }
};
void show(B2* p) { printf("via B2: v=%d b2=%d who=%s\n", p->v, p->b2, p->who()); }
int main() {
  printf("sizes %d %d %d %d %d\n", (int)sizeof(V), (int)sizeof(B1), (int)sizeof(B2), (int)sizeof(D), (int)sizeof(E));
  {
    D d;
    printf("v=%d b1=%d b2=%d d=%d\n", d.v, d.b1, d.b2, d.d);
    show(&d);
    V* pv = &d;
    pv->v = 7;
    B1* p1 = &d;
    printf("through B1: v=%d who=%s\n", p1->v, pv->who());
  }
  printf("\n");
  {
    E e;
    B1* p1 = &e;
    printf("E: v=%d w=%c b1=%d e=%d who=%s\n", p1->v, e.w, p1->b1, e.e, p1->who());
  }
  printf("\n");
  B1 alone;
  printf("\nalone: v=%d b1=%d\n", alone.v, alone.b1);
  V* heap = new D;
  printf("heap: %s %d\n", heap->who(), heap->v);
  // The virtual destructor lets a V* destroy the whole object: ~D, ~B2, ~B1, then ~V.
  delete heap;
  printf("\n");
  return 0;
}
