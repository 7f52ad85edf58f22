#include <stdio.h>
// An override that lives in the second base's table gets that base's part as this, and
// reaches the whole object's members through it.
struct A { int a; A() : a(1) {} virtual int fa() { return a; } };
struct B { int b; B() : b(20) {} virtual int fb() { return b; } virtual void set(int v) { b = v; } };
struct C : A, B {
  int c;
  C() : c(300) {}
  int fb() { return b + c; }
  void set(int v) { b = v; c = v * 10; }
};
int main() {
  C obj;
  B *pb = &obj;
  printf("%d\n", pb->fb());
  pb->set(2);
  printf("%d %d %d\n", obj.b, obj.c, pb->fb());
  A *pa = &obj;
  printf("%d\n", pa->fa());
  B &rb = obj;
  printf("%d\n", rb.fb());
  return 0;
}
