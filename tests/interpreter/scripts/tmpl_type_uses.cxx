// Template-ids wherever a type stands: parameters and results of member functions, a
// base class, a typedef, new, a cast, a qualified static call; deduction through a
// template-id parameter and through a reference.
#include <stdio.h>

template<class T> class Vec {
public:
  T x, y;
  Vec(T a = 0, T b = 0) : x(a), y(b) {}
  Vec<T> operator+(const Vec<T>& o) const { return Vec<T>(x + o.x, y + o.y); }
  Vec& scale(T k) { x *= k; y *= k; return *this; }
  static Vec<T> unit() { return Vec<T>(1, 1); }
};
template<class T> T total(const Vec<T>& v) { return v.x + v.y; }
template<class T> class Base { public: T b; Base() { b = 1; } T get() const { return b; } };
template<class T> class Derived : public Base<T> { public: T d; Derived() { d = 2; } };
typedef Vec<double> VecD;
template<class T> void swapit(T& a, T& b) { T t = a; a = b; b = t; }
template<class T> Vec<T> twice(T x) { return Vec<T>(x, x); }

int main() {
  Vec<int> a(1, 2), b(3, 4);
  Vec<int> c = a + b;
  printf("%d %d %d\n", c.x, c.y, total(c));
  VecD d(0.5, 0.25);
  d.scale(2);
  printf("%g %g\n", d.x, total(d));
  Vec<int>* p = new Vec<int>(5, 6);
  void* raw = p;
  printf("%d %d\n", p->y, ((Vec<int>*)raw)->x);
  delete p;
  Derived<int> dd;
  printf("%d %d\n", dd.get(), dd.d);
  int i = 1, j = 2;
  swapit(i, j);
  Vec<int> u = Vec<int>::unit();
  Vec<char> t = twice('a');
  printf("%d %d %d %c\n", i, j, u.x + u.y, t.y);
  return 0;
}
