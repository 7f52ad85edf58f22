/*
 * Puts small value classes where plain numbers or strings are expected, then does fraction
 * arithmetic through member operators and prints the results.
 */
#include <stdio.h>
// Objects as operands of built-in operators through their one conversion operator, and
// arguments converted by constructors and conversion operators.
struct Meters {
  double v;
  Meters(double v) : v(v) {}
  operator double() const { return v; }
};
struct Count {
  int n;
  Count(int n) : n(n) {}
  operator int() const { return n; }
};
struct Name {
  const char* s;
  Name(const char* s) : s(s) {}
};
struct Frac {
  int n, d;
  // The default denominator lets an int convert to a Frac: b = 3 becomes 3/1, and a * 2 multiplies
  // by 2/1.
  Frac(int n, int d = 1) : n(n), d(d) {}
  Frac operator*(const Frac& o) const { return Frac(n * o.n, d * o.d); }
  // Cross-multiplying compares values without reducing them: 5/2 against 3/1 compares 5 * 1 with 3
  // * 2.
  bool operator!=(const Frac& o) const { return n * o.d != o.n * d; }
  Frac operator-() const { return Frac(-n, d); }
  // Adding d to n adds one whole: 1/2 becomes 3/2, then 5/2.
  Frac& operator++() { n += d; return *this; }
  Frac operator++(int) { Frac old = *this; n += d; return old; }
};
void greet(Name n) { printf("hello %s\n", n.s); }
double half(double x) { return x / 2; }
void pr(const Frac& f) { printf("%d/%d\n", f.n, f.d); }
int main() {
  Meters m = 3.0;
  printf("%.2f\n", half(m));
  double total = m + 1.5;
  printf("%.2f %.2f %d\n", total, 2 * m, (int)(m < 4.0));
  Count c(7), e(2);
  printf("%d %d %d %d\n", c + e, c * 3, 10 - c, (int)(c == 7));
  int arr[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  printf("%d\n", arr[c - e]);
  greet("bob");
  Frac a(1, 2), b = 3;
  pr(a * b);
  pr(a * 2);
  pr(-a);
  Frac old = a++;
  pr(old);
  pr(a);
  ++a;
  pr(a);
  printf("%d %d\n", (int)(a != b), (int)(a != Frac(5, 2)));
  return 0;
}
