#include <stdio.h>
// Pointers to functions of a namespace: taken through the qualified name, with &, from a
// function of the namespace itself, and through a using directive.
namespace m {
  int sq(int x) { return x * x; }
  int cube(int x) { return x * x * x; }
  int (*pick(int k))(int) { return k ? cube : sq; }
}
namespace n { int neg(int x) { return -x; } }
int apply(int (*f)(int), int v) { return f(v); }
using namespace n;
int main() {
  int (*p)(int) = m::sq;
  printf("%d %d %d\n", p(3), apply(m::cube, 2), apply(&m::sq, 4));
  printf("%d %d %d\n", m::pick(1)(3), apply(m::pick(0), 5), apply(neg, 6));
  return 0;
}
