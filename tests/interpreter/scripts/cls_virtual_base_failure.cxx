// A constructor that throws while a whole object with a virtual base is built: the parts
// already built are destroyed once each, the shared virtual base last.
#include <stdio.h>
struct V { V() { printf("V "); } ~V() { printf("~V "); } };
struct M { M() { printf("M "); } ~M() { printf("~M "); } };
struct B1 : virtual V { B1() { printf("B1 "); } ~B1() { printf("~B1 "); } };
struct B2 : virtual V { M m; B2() { printf("B2 "); throw 5; } ~B2() { printf("~B2 "); } };
struct D : B1, B2 { D() { printf("D "); } ~D() { printf("~D "); } };
int main() {
  try { D d; } catch (int e) { printf("caught %d\n", e); }
  D* p = 0;
  try { p = new D; } catch (int e) { printf("caught %d %d\n", e, p == 0); }
  return 0;
}
