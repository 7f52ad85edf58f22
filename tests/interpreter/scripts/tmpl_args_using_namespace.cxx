// A class named through "using namespace", with its namespace or from the file scope is one
// template argument: Holder<Inner>, Holder<ns::Inner> and Holder< ::ns::Inner> are one
// instance (one static counter, assignable to each other).
#include <stdio.h>

namespace ns {
struct Inner { int v; };
template<class T> struct Box { T t; };
inline int peek(Box<Inner>& b) { return b.t.v; }
}
template<class T> struct Holder { T t; static int made; Holder() { ++made; } };
template<class T> int Holder<T>::made = 0;
template<class T> int count(const T&) { return Holder<T>::made; }
using namespace ns;

int main() {
  Holder<Inner> a;
  a.t.v = 3;
  Holder<ns::Inner> b = a;
  Holder< ::ns::Inner> c;
  c = b;
  Box<Inner> x;
  x.t.v = 8;
  ns::Box<ns::Inner> y = x;
  printf("%d %d %d %d %d\n", b.t.v, c.t.v, Holder<Inner>::made, count(a.t), peek(y));
  return 0;
}
