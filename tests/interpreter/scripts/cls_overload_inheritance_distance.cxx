#include <stdio.h>
// A derived-to-base conversion ranks by distance: the nearest base wins, for pointers and
// for references, also when another base of the class leads elsewhere.
struct Base { };
struct Mid : Base { };
struct Derived : Mid { };
struct Other { };
struct MidFirst : Mid, Other { };
struct OtherFirst : Other, Mid { };
void f(Base *) { printf("Base\n"); }
void f(Mid *) { printf("Mid\n"); }
void g(Base &) { printf("gBase\n"); }
void g(Mid &) { printf("gMid\n"); }
void h(Base *) { printf("hBase\n"); }
void h(void *) { printf("hvoid\n"); }
void k(Base *) { printf("kBase\n"); }
void k(MidFirst *) { printf("kMidFirst\n"); }
int main() {
  Derived d;
  Base b;
  f(&d);
  g(d);
  f(&b);
  h(&d);
  MidFirst mf;
  OtherFirst of;
  f(&mf);
  f(&of);
  g(of);
  k(&mf);
  return 0;
}
