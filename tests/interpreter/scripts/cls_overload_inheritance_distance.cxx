#include <stdio.h>
// A derived-to-base conversion ranks by distance: the nearest base wins, for pointers and
// for references.
struct Base { };
struct Mid : Base { };
struct Derived : Mid { };
void f(Base *) { printf("Base\n"); }
void f(Mid *) { printf("Mid\n"); }
void g(Base &) { printf("gBase\n"); }
void g(Mid &) { printf("gMid\n"); }
void h(Base *) { printf("hBase\n"); }
void h(void *) { printf("hvoid\n"); }
int main() {
  Derived d;
  Base b;
  f(&d);
  g(d);
  f(&b);
  h(&d);
  return 0;
}
