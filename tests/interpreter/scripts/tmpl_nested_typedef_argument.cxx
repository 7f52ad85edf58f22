// Function and class templates given a typedef nested in a class or namespace as an
// explicit argument from outside that scope.
#include <stdio.h>

struct A { typedef int MyInt; typedef double Real; };
namespace N { typedef long long LL; }
template<class T> T tw(T x) { return x * 2; }
template<class T> struct Box { T v; T get() { return v; } };

int main() {
  Box<N::LL> b;
  b.v = 4000000000LL;
  Box<A::Real> r;
  r.v = 0.5;
  printf("%d %.2f %lld %lld %.2f\n", tw<A::MyInt>(21), tw<A::Real>(1.25), tw<N::LL>(3000000000LL), b.get(), r.get());
  return 0;
}
