/*
 * Calls overloaded functions with arguments that match exactly, by promotion or by conversion, and
 * prints which version ran. An exact match beats a promotion, which beats a standard conversion,
 * and a conversion through a constructor comes last.
 */
#include <stdio.h>
// Overloads chosen by the arguments' types, defaults, and conversions by constructor.
void ov(int x) { printf("int %d\n", x); }
void ov(long x) { printf("long %ld\n", x); }
void ov(double x) { printf("double %.1f\n", x); }
void f(int x) { printf("f int\n"); }
void f(double x) { printf("f double\n"); }
void k(char* p) { printf("k ptr\n"); }
void k(int x) { printf("k int\n"); }
int add(int a, int b = 10, int c = 100) { return a + b + c; }
struct P {
  int v;
  P(int a) : v(a) {}
  P(int a, int b) : v(a * b) {}
  int get() const { return v; }
  int get(int extra) const { return v + extra; }
};
void show(const P& p) { printf("P %d\n", p.get()); }
void show(const char* s) { printf("text %s\n", s); }
struct Base { virtual ~Base() {} };
struct Derived : public Base {};
void which(Base* b) { printf("base pointer\n"); }
void which(void* v) { printf("void pointer\n"); }
int main() {
  ov(1);
  ov(1L);
  ov(1.5);
  char c = 'a';
  f(c);
  f(2.5f);
  // The literal 0 is an int first, so k(int) wins over the null pointer conversion.
  k(0);
  printf("%d %d %d\n", add(1), add(1, 2), add(1, 2, 3));
  // No int overload exists, so a temporary P(7) is built and bound to the const reference.
  show(7);
  show("abc");
  P two(3, 4);
  printf("%d %d\n", two.get(), two.get(5));
  Derived d;
  // Conversion to a base pointer ranks above conversion to void*.
  which(&d);
  return 0;
}
