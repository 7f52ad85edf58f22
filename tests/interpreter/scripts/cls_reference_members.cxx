#include <stdio.h>
// Reference members: bound by the constructor's initialiser list, read and written
// through, copied with the object (the copy refers to the same thing), 8 bytes each.
struct Counter { int n; Counter() : n(0) {} void hit() { ++n; } };
struct Base { int id; Base(int i) : id(i) {} };
struct Derived : Base { Derived() : Base(7) {} };
struct Pair { int& r; int k; };
struct Watch {
  int& value;
  Counter& counter;
  const double& scale;
  Base& base;
  char tag;
  Watch(int& v, Counter& c, const double& s, Base& b) : value(v), counter(c), scale(s), base(b), tag('w') {}
  void bump() { value += 10; counter.hit(); }
};
int main() {
  int x = 1;
  Counter c;
  double s = 2.5;
  Derived d;
  Watch w(x, c, s, d);
  w.bump();
  w.value *= 2;
  printf("%d %d %g %d %c\n", x, c.n, w.scale, w.base.id, w.tag);
  s = 4;
  Watch copy(w);
  copy.bump();
  Watch* p = &copy;
  p->counter.hit();
  printf("%d %d %g %d\n", x, c.n, p->scale, (int)sizeof(Watch));
  int& r = w.value;
  r = 99;
  printf("%d\n", x);
  Pair pr = {x, 2};
  pr.r = 7;
  printf("%d %d\n", x, pr.k);
  return 0;
}
