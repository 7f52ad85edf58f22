#include <stdio.h>
// Member functions defined outside their class name the class's typedefs, nested classes,
// enumerations and static members unqualified after the qualified name: in the parameter
// list, its defaults and the body; so do a nested class's and a namespace's own, a class
// template's (with the result type written "typename A<T>::type"), the initial value of a
// static member and a conversion function's type. A function called by a default argument
// sees its own scope's names.
namespace ns {
typedef long Count;
class C {
public:
  typedef double Real;
  struct B {
    typedef int T;
    static const int Kb = 4;
    T twice(T a, T k = Kb);
  };
  enum Mode { Off, On = 7 };
  static int scale;
  static int mode;
  Real f(Real x, Mode m = On);
  Real g(Real x, int s);
  C(Real a, B b);
  operator Real() const;
  Real v;
  B inner;
};
int C::scale = 3;
int C::mode = On + 1;
C::Real C::f(Real x, Mode m) { Real r = x + m; return r; }
C::Real C::g(Real x, int s = scale) { return x * s + v; }
C::C(Real a, B b) : v(a), inner(b) {}
C::operator Real() const { Real r = v * 10; return r; }
C::B::T C::B::twice(T a, T k) { T r = a * k; return r; }
Count next(Count n);
template <class T> class V {
public:
  typedef T value_type;
  enum { N = 2 };
  struct Pair { T a, b; };
  V(value_type a, int n = N);
  value_type get(value_type d) const;
  Pair both(Pair p) const;
  value_type x;
  int n;
};
template <class T> V<T>::V(value_type a, int k) : x(a), n(k) {}
template <class T> typename V<T>::value_type V<T>::get(value_type d) const {
  typename V<T>::value_type r = x + d;
  value_type s = r * n;
  return s;
}
template <class T> typename V<T>::Pair V<T>::both(Pair p) const {
  Pair q;
  q.a = p.a + x;
  q.b = p.b + x;
  return q;
}
}  // namespace ns
ns::Count ns::next(Count n) { Count r = n + 1; return r; }
typedef int byte;
int width() { return (int)sizeof(byte); }
struct Plain {
  typedef unsigned char byte;
  byte first(const byte* s) const;
  int size(int s = width()) const { return s; }
  int bytes(int s) const;
  operator const char*() const;
};
typename Plain::byte Plain::first(const byte* s) const { return s[0]; }
int Plain::bytes(int s = width() + (int)sizeof(byte)) const { return s; }
Plain::operator const char *() const { return "plain"; }
int main() {
  ns::C::B b;
  ns::C c(0.5, b);
  printf("%g %g %g\n", c.f(1.0), c.f(1.0, ns::C::Off), c.g(2.0));
  printf("%d %d %ld\n", b.twice(5), b.twice(5, 3), ns::next(9L));
  ns::V<int> vi(4);
  ns::V<double> vd(1.25, 3);
  printf("%d %g\n", vi.get(3), vd.get(0.5));
  ns::V<int>::Pair p;
  p.a = 1;
  p.b = 2;
  ns::V<int>::Pair q = vi.both(p);
  ns::V<int>::value_type sum = q.a + q.b;
  Plain pl;
  const unsigned char text[] = {200, 0};
  printf("%d %d %d\n", q.a, sum, (int)pl.first(text));
  double real = c;
  const char* name = pl;
  printf("%d %d %d %g %s\n", ns::C::mode, pl.size(), pl.bytes(), real, name);
  return 0;
}
