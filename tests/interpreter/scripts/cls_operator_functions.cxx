#include <iostream>
#include <stdio.h>
// Operator functions outside classes: stream output of objects, an int on the left, a
// comparison, a compound assignment, and a class whose member operator does not take the
// right operand while a function outside it does. Functions returning references.
struct V {
  int x, y;
  V(int x, int y) : x(x), y(y) {}
  V operator*(const V& o) const { return V(x * o.x, y * o.y); }
};
std::ostream& operator<<(std::ostream& os, const V& v) {
  os << "(" << v.x << "," << v.y << ")";
  return os;
}
V operator*(int k, const V& v) { return V(k * v.x, k * v.y); }
V operator*(const V& v, int k) { return V(v.x * k, v.y * k + 1); }
bool operator<(const V& a, const V& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }
V& operator+=(V& a, const V& b) {
  a.x += b.x;
  a.y += b.y;
  return a;
}
int table[4] = {1, 2, 3, 4};
int& at(int i) { return table[i]; }
const V& larger(const V& a, const V& b) { return a < b ? b : a; }
int main() {
  V a(1, 2), b(3, 4);
  std::cout << a << " " << b << std::endl;
  std::cout << 2 * a << a * 3 << a * b << std::endl;
  printf("%d %d\n", (int)(a < b), (int)(b < a));
  a += b;
  a += V(10, 10);
  std::cout << a << std::endl;
  at(2) = 30;
  at(0) += 5;
  printf("%d %d %d\n", table[0], table[2], at(3));
  std::cout << larger(a, b) << larger(V(0, 9), V(0, 1)) << std::endl;
  return 0;
}
