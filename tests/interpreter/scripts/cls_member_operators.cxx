/*
 * Wraps an int in a class and runs it through overloaded operators, printing the value after each
 * step. The compound forms change the object and return a reference to it, while the others leave
 * it alone and return a new N. The steps in main build on each other, so changing an early one
 * shifts the later output.
 */
#include <stdio.h>
// Member operators of every kind: compound assignments, %, |, unary + and -, the
// comparisons, prefix and postfix --, shifts, and assignments into array elements.
struct N {
  int v;
  N(int v = 0) : v(v) {}
  N& operator-=(const N& o) { v -= o.v; return *this; }
  N& operator*=(int k) { v *= k; return *this; }
  N operator%(const N& o) const { return N(v % o.v); }
  N operator|(const N& o) const { return N(v | o.v); }
  // Gives the absolute value rather than a plain copy: +N(-4) holds 4.
  N operator+() const { return N(v < 0 ? -v : v); }
  N operator-() const { return N(-v); }
  bool operator<=(const N& o) const { return v <= o.v; }
  bool operator>=(const N& o) const { return v >= o.v; }
  bool operator!=(const N& o) const { return v != o.v; }
  N& operator--() { --v; return *this; }
  // The unused int marks the postfix form; the old value is saved first, so c = a-- stores 24 and
  // leaves 23 in a.
  N operator--(int) { N t(v); --v; return t; }
  N& operator<<=(int k) { v <<= k; return *this; }
  N operator>>(int k) const { return N(v >> k); }
  N operator,(const N& o) const { return N(v * 1000 + o.v); }
};
int main() {
  N a(17), b(5), c;
  a -= b; printf("%d\n", a.v);
  a *= 2; printf("%d\n", a.v);
  // With a at 24 and b at 5, this prints 4 29 4 -24.
  printf("%d %d %d %d\n", (a % b).v, (a | b).v, (+N(-4)).v, (-a).v);
  printf("%d %d %d\n", (int)(a <= b), (int)(a >= b), (int)(a != b));
  c = a--; printf("%d %d\n", c.v, a.v);
  --a; printf("%d\n", a.v);
  a <<= 2; printf("%d %d\n", a.v, (a >> 3).v);
  N arr[3];
  for (int i = 0; i < 3; ++i) arr[i] = N(i * i);
  N sum;
  for (int i = 0; i < 3; ++i) sum -= arr[i];
  printf("%d\n", sum.v);
  return 0;
}
