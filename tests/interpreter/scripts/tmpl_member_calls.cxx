// Member templates: explicit arguments in member calls (through an object, a pointer and
// a class name), members defined outside their class template, and template template
// parameters.
#include <stdio.h>
template <class T>
struct Box {
  T v;
  Box(T x) { v = x; }
  template <class U> U as() { return (U)v; }
  template <class U> void put(U u);
  template <class U, class W> W mix(U u) { return (W)(v + u); }
  template <class U> static U twice(U u) { return u + u; }
};
template <class T>
template <class U>
void Box<T>::put(U u) {
  v = (T)u;
  printf("put %g as %d bytes\n", (double)v, (int)sizeof(U));
}
struct Plain {
  int base;
  template <class U> U half(int x) { return (U)(x + base) / 2; }
};
template <class T, template <class> class C>
struct Holder {
  C<T> first;
  C<int> count;
  Holder(T x) : first(x), count(1) {}
  T get() { return first.v; }
};
template <template <class> class C>
int total(C<int>& a, C<int>& b) { return a.v + b.v; }
int main() {
  Box<int> b(7);
  printf("%g %d\n", b.as<double>() / 2, b.as<int>() / 2);
  b.put(3.9);
  b.put<char>(65);
  printf("%g\n", b.mix<double, float>(0.5));
  Box<int>* pb = &b;
  printf("%g\n", pb->as<float>() / 4);
  printf("%d %g\n", Box<int>::twice<int>(21), Box<double>::twice(1.25));
  Plain p;
  p.base = 0;
  printf("%g %d\n", p.half<double>(3), p.half<int>(3));
  Holder<double, Box> h(2.5);
  printf("%g %d\n", h.get(), h.count.v);
  Box<int> c(4);
  printf("%d\n", total(b, c));
  return 0;
}
