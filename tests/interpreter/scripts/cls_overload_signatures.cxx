#include <stdio.h>
// Overloads told apart by constness behind a reference, references against values and
// pointers, constructors by argument type, defaults against extra parameters; a literal
// binds only to a const reference.
struct P {
  int kind;
  P() : kind(0) {}
  P(int) : kind(1) {}
  P(double) : kind(2) {}
  P(const char*) : kind(3) {}
  P(int, int) : kind(4) {}
  P(const P& o) : kind(10 + o.kind) {}
};
void f(const char* s) { printf("f char* %s\n", s); }
void f(char c) { printf("f char %c\n", c); }
void g(int& r) { printf("g ref %d\n", r); r++; }
void g(const int& r) { printf("g cref %d\n", r); }
void h(int* p) { printf("h ptr %d\n", *p); }
void h(int v) { printf("h val %d\n", v); }
void k(double x, int n = 2) { printf("k %.1f %d\n", x, n); }
void k(int a, double y, int z = 0) { printf("k3 %d %.1f %d\n", a, y, z); }
int main() {
  P a, b(1), c(2.5), d("s"), e(1, 2), f2(c), g2 = 7;
  printf("%d %d %d %d %d %d %d\n", a.kind, b.kind, c.kind, d.kind, e.kind, f2.kind, g2.kind);
  f("txt"); f('x');
  int x = 5; const int cx = 9;
  g(x); g(cx); g(3);
  printf("%d\n", x);
  h(&x); h(x);
  k(1.5); k(1, 2.0); k(1.5, 3);
  return 0;
}
