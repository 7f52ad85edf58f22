// Typedefs named with their scope (A::Real, C::D, N::BB) or brought in by "using namespace"
// are the types they name wherever a type is read: parameters with and without defaults,
// results, out-of-class member definitions, locals, globals, members, new, casts, sizeof,
// typedefs of them and template arguments. A parameter taken as int would print 3.00 for
// h(1.25, 3) and cut 5000000000.
#include <stdio.h>

namespace A {
typedef double Real;
typedef long long Big;
struct P { Real x; };
typedef P PT;
typedef int (*Fn)(int);
}
namespace N {
struct Big { int a, b; };
typedef Big BB;
struct PP { int x; };
typedef PP QQ;
}
struct C {
  typedef double D;
  D half(D v);
  static D twice(D v) { return v * 2; }
};
template<class T> struct Holder { T t; T get() { return t; } };
template<class T> int sz(T) { return (int)sizeof(T); }
int inc(int v) { return v + 1; }

double h(A::Real x, int k) { return x * k; }
A::Big g(A::Big v) { return v * 5; }
A::Real scale(A::Real x, A::Real k = 2.5) { return x * k; }
C::D C::half(C::D v) { return v / 2; }
N::BB make(int p) { N::BB b; b.a = p; b.b = p * 2; return b; }
int sum(const N::QQ& p) { return p.x + 1; }
int fill(const N::QQ* p, A::Big* out) { *out = p->x * 10000000000LL; return p->x; }
A::Big apply(A::Big (*fn)(A::Big), A::Big v) { return fn(v); }
A::Real gr = 0.5;
typedef A::Big Big2;
struct Rec { A::Real r; C::D d; };

using namespace A;
Real gu = 1.5;
Real twice(Real x) { return 2 * x; }
Real add(Real x, Real y) { return x + y; }
Big cube(Big v) { return v * v * v; }

int main() {
  printf("%.2f %lld %d\n", h(1.25, 3), g(1000000000LL), (int)sizeof(A::Real) / 2);
  printf("%.2f %.2f %.2f %.2f %lld\n", twice(1.25), add(1.0, 0.75), gr, gu, cube(2000000));
  N::BB b = make(3);
  N::QQ q; q.x = 41;
  A::Big o = 0;
  int got = fill(&q, &o);
  printf("%d %d %d %d %lld %lld\n", b.a, b.b, sum(q), got, o, apply(g, 3000000000LL));
  C c;
  printf("%.3f %.3f %.2f\n", c.half(2.5), C::twice(1.5), scale(2));
  Real* arr = new Real[2]; arr[1] = 0.25;
  A::Real* arr2 = new A::Real[2]; arr2[0] = 0.75;
  Rec rec; rec.r = 1.5; rec.d = 2.5;
  Holder<Real> h1; h1.t = 3.5;
  Holder<A::Real> h2 = h1;
  Holder<C::D> h3; h3.t = 1.25;
  PT p; p.x = 4.5;
  Fn f = inc;
  A::Fn f2 = &inc;
  Big2 b2 = 3000000000LL;
  printf("%.2f %.2f %.2f %.2f %.2f %.2f\n", arr[1], arr2[0], rec.r + rec.d, h2.get(), h3.get(), p.x);
  printf("%d %d %d %d %d %lld\n", (int)sizeof(Real), (int)sizeof(A::Big), sz<Real>(1.0), f(1) + f2(2), (int)sizeof(Rec), b2);
  printf("%.2f %.2f %.2f %.2f %.2f\n", (Real)5 / 2, Real(9) / 4, (A::Real)7 / 2, A::Real(7) / 4, static_cast<C::D>(7) / 2);
  delete[] arr;
  delete[] arr2;
  return 0;
}
