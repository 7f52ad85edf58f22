// Member function templates of a class, of a class template's instance and of a base;
// a class template declared, used through a pointer, and defined afterwards.
#include <stdio.h>

class Holder {
public:
  int base;
  template<class U> U scaled(U x) const { return x * base; }
};
template<class T> class Box {
public:
  T v;
  template<class U> U plus(U x) { return x + (U)v; }
};
class Child : public Holder { };

template<class T> class F;
F<int>* fp;
template<class T> class F { public: T a; T b; };

int main() {
  Holder h;
  h.base = 3;
  printf("%d %g\n", h.scaled(2), h.scaled(0.5));
  Box<int> b;
  b.v = 4;
  printf("%g %d\n", b.plus(0.25), b.plus(1));
  Child c;
  c.base = 5;
  printf("%d\n", c.scaled(2));
  F<int> f;
  f.b = 2;
  fp = &f;
  printf("%d %d\n", fp->b, (int)sizeof(F<int>));
  return 0;
}
