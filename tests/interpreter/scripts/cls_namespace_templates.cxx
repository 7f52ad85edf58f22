#include <stdio.h>
// Class and function templates declared in a namespace, named through it and through a
// using directive.
namespace lib {
  template <class T> struct Box {
    T v;
    Box(T v) : v(v) {}
    T get() const { return v; }
    Box<T> doubled() const { return Box<T>(v + v); }
  };
  template <class T> T twice(T x) { return x + x; }
}
namespace other {
  using namespace lib;
  int use() { return twice(20) + Box<int>(1).get(); }
}
int main() {
  lib::Box<int> b(9);
  lib::Box<double> d(1.5);
  printf("%d %.1f %d %.1f\n", b.get(), d.get(), lib::twice(4), lib::twice(0.25));
  printf("%d %d\n", b.doubled().get(), other::use());
  return 0;
}
