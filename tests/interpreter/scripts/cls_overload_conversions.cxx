#include <stdio.h>
// Overloads reached by a conversion: an enumeration object picks f(int) over f(double);
// an object picks the overload its conversion operator reaches, not one whose constructor
// would need a second conversion; a pointer to a pointer goes to void*, not to a pointer
// of one level; and g(long) against g(double) with an enumerator is ambiguous (both are
// conversions).
enum Colour { Red, Green = 5, Blue };
struct Feet {
  int n;
  operator int() { return n; }
};
struct Metres {
  double m;
  Metres(int v) : m(v) {}
};
void f(int x) { printf("f int %d\n", x); }
void f(double x) { printf("f double %g\n", x); }
void show(Metres x) { printf("show Metres %g\n", x.m); }
void show(int x) { printf("show int %d\n", x); }
struct Shape { int sides; };
void p(Shape* s) { printf("p Shape* %d\n", s->sides); }
void p(void* v) { printf("p void*\n"); }
void q(int* v) { printf("q int* %d\n", *v); }
void q(const void* v) { printf("q const void*\n"); }
void g(long x) { printf("g long %ld\n", x); }
void g(double x) { printf("g double %g\n", x); }
int main() {
  Colour c = Blue;
  f(c);
  f(Green);
  f(2.5);
  Feet three;
  three.n = 3;
  show(three);
  show(1.5);
  Shape square = {4};
  Shape* one = &square;
  p(&one);
  p(one);
  int n = 7;
  int* pn = &n;
  q(&pn);
  q(pn);
  g(Red);
  return 0;
}
