#include <stdio.h>
// Objects that act as pointers: operator-> (also through an object that operator->
// returns), unary operator* and operator~, on variables, members and call results.
struct Arr {
  int d[4];
  Arr() { for (int i = 0; i < 4; ++i) d[i] = i; }
  int sum() const { return d[0] + d[1] + d[2] + d[3]; }
  int& operator[](int i) { return d[i]; }
};
struct Ptr {
  Arr* a;
  Arr* operator->() { return a; }
  Arr& operator*() { return *a; }
};
struct Outer {
  Ptr p;
  Ptr operator->() { return p; }
};
struct Bits {
  unsigned v;
  Bits(unsigned v) : v(v) {}
  Bits operator~() const { return Bits(~v & 0xF); }
};
Ptr pointTo(Arr* a) {
  Ptr p;
  p.a = a;
  return p;
}
int main() {
  Arr a;
  Ptr p;
  p.a = &a;
  p->d[1] = 10;
  printf("%d %d %d %d\n", p->d[1], p->sum(), (*p).d[2], (*p)[1]);
  Arr& r = *p;
  r.d[3] = 30;
  (*p)[0] = 5;
  printf("%d\n", p->sum());
  Outer o;
  o.p = p;
  printf("%d %d\n", o->d[3], o->sum());
  printf("%d\n", pointTo(&a)->sum());
  Bits b(5);
  printf("%u %u\n", (~b).v, (~~b).v);
  return 0;
}
