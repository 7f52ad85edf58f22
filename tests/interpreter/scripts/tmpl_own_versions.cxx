// Templates with their own version for some arguments: one for every pointer type, one for a
// whole class and one for a function (with and without its arguments written), and a recursive
// template ended by its own version for 0.
#include <stdio.h>

template<class T> class W { public: int k() { return 1; } };
template<class T> class W<T*> { public: T v; int k() { return 2; } };
template<class T> class W<const T> { public: int k() { return 4; } };
template<> class W<char> { public: int k() { return 3; } };

template<int N> struct Fact { static const int value = N * Fact<N - 1>::value; };
template<> struct Fact<0> { static const int value = 1; };

template<class T> const char* kind(T) { return "general"; }
template<> const char* kind<int>(int) { return "int"; }
template<> const char* kind(double) { return "double"; }

int main() {
  W<int> a;
  W<int*> b;
  W<char> c;
  W<const int> d;
  printf("%d %d %d %d %d\n", a.k(), b.k(), c.k(), d.k(), (int)sizeof(b));
  printf("%d %d %d\n", Fact<5>::value, Fact<0>::value, Fact<3>::value);
  printf("%s %s %s\n", kind(1), kind(2.0), kind('c'));
  return 0;
}
