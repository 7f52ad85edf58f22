/*
 * Copy operations that change the value they take show in the output which one ran for each base
 * and member. The rest covers by-value calls, calls through base parts and a copy that fails.
 */
#include <stdio.h>
// Implicit copy constructor and copy assignment, member by member; dispatch through a
// second polymorphic base; slicing keeps the target's class.
struct M {
  // The static counter numbers default-built objects, here the elements of pair: 1 and 2 in the
  // first H, 3 and 4 in the second.
  M() : v(0) { static int n = 1; v = n++; printf("M(%d) ", v); }
  int v;
  M(int x) : v(x) { printf("M(%d) ", v); }
  M(const M& o) : v(o.v + 100) { printf("Mcopy(%d) ", v); }
  M& operator=(const M& o) { v = o.v + 1000; printf("Massign(%d) ", v); return *this; }
  ~M() { printf("~M(%d) ", v); }
};
struct B {
  int b;
  B() : b(7) {}
  B(const B& o) : b(o.b * 2) { printf("Bcopy "); }
  B& operator=(const B& o) { b = o.b * 3; printf("Bassign "); return *this; }
};
// No copy operation is declared, so the implicit ones call those of B and M: copying a turns b = 7
// into 14, assigning it gives 21.
struct H : B {
  int n;
  M m;
  double d;
  M pair[2];
  unsigned lo : 3;
  unsigned hi : 5;
  H(int x) : n(x), m(x), d(x * 0.5), pair() { lo = x; hi = x + 10; }
  void show() const { printf("[b=%d n=%d m=%d d=%g p=%d,%d bits=%u,%u]\n", b, n, m.v, d, pair[0].v, pair[1].v, lo, hi); }
};
struct P { int x, y; };
struct Boom {
  Boom() {}
  Boom(const Boom&) { printf("Boom! "); throw 5; }
};
struct Guard { Guard() {} Guard(const Guard&) { printf("Gcopy "); } ~Guard() { printf("~G "); } };
// The Guard base is copied first; when copying k then throws, that finished base is destroyed but
// no Both destructor runs.
struct Both : Guard { Boom k; };

struct A { int a; A() : a(1) {} virtual const char* who() const { return "A"; } virtual ~A() {} };
struct X { int x; X() : x(2) {} virtual const char* what() const { return "X"; } virtual ~X() {} };
struct D : A, X {
  int d;
  D() : d(3) {}
  const char* who() const { return "D"; }
  const char* what() const { return "D via X"; }
};

// The argument is copied in and the result copied out, so b goes 7, 14, 28.
H twice(H h) { h.n *= 2; return h; }

int main() {
  H a(1);
  printf("\n");
  H c(a);
  printf("\n");
  c.show();
  H f(5);
  printf("\n");
  f = a;
  printf("\n");
  f.show();
  {
    H t = twice(a);
    printf("\n");
    t.show();
  }
  printf("\n");
  P p = {1, 2};
  P q = p;
  q.x = 9;
  P r;
  r = q;
  printf("%d %d %d %d\n", p.x, q.x, r.x, r.y);
  D d;
  D e(d);
  X* px = &e;
  A* pa = &e;
  printf("%s %s\n", px->what(), pa->who());
  A sliced = d;
  A& ra = sliced;
  printf("%s %d\n", ra.who(), sliced.a);
  D g;
  A& rg = g;
  // Assigning through the base reference changes the A part alone; the object stays a D and who()
  // still answers D.
  rg = sliced;
  printf("%s\n", rg.who());
  try {
    Both one;
    Both two(one);
    printf("not here\n");
  } catch (int e) {
    printf("caught %d\n", e);
  }
  return 0;
}
