// A static member function's name, with or without '&', is a pointer to an ordinary
// function: called directly, passed on, chosen among overloads by the pointer's type, and
// reading the class's static data. A non-static member still gives a member pointer.
#include <stdio.h>

struct S {
  static int base;
  static int twice(int x) { return 2 * x + base; }
  static int twice(int x, int y) { return 2 * x + y; }
  int plain(int x) { return x; }
};
int S::base = 0;
namespace N { struct T { static int neg(int v) { return -v; } }; }
int apply(int (*f)(int), int v) { return f(v); }

int main() {
  int (*f)(int) = &S::twice;
  int (*g)(int) = S::twice;
  int (*h)(int, int) = &S::twice;
  int (S::*pm)(int) = &S::plain;
  S s;
  printf("%d %d %d\n", f(21), g(21), S::twice(21));
  S::base = 1;
  printf("%d %d %d %d %d\n", f(20), h(20, 2), apply(S::twice, 5), apply(&N::T::neg, 5), (s.*pm)(9));
  return 0;
}
