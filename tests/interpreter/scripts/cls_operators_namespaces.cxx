/*
 * Exercises a value class in a namespace through its operators, conversions and a friend function,
 * then a static counter and plain reference and direct initialisation. Vec converts both from int
 * and to int, so its own operators have to win over the built-in ones on int.
 */
#include <stdio.h>
namespace geo {
  int created = 0;
  class Vec {
  public:
    // The defaults also make this the conversion from int: geo::Vec d = 5 gives (5, 0).
    Vec(int x = 0, int y = 0) : x(x), y(y) { ++created; }
    Vec operator+(const Vec& o) const { return Vec(x + o.x, y + o.y); }
    Vec& operator+=(const Vec& o) { x += o.x; y += o.y; return *this; }
    bool operator==(const Vec& o) const { return x == o.x && y == o.y; }
    // Orders by squared length: 1 + 4 = 5 against 9 + 16 = 25, so a < b.
    bool operator<(const Vec& o) const { return x * x + y * y < o.x * o.x + o.y * o.y; }
    int operator[](int i) const { return i == 0 ? x : y; }
    int operator()(int a, int b) const { return a * x + b * y; }
    operator int() const { return x + y; }
    int getx() const { return this->x; }
    static int count() { return created; }
  private:
    int x, y;
    friend int dot(const Vec& a, const Vec& b);
  };
  int dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y; }
}
class Counter {
public:
  static int total;
  Counter() { ++total; }
};
int Counter::total = 0;
int main() {
  geo::Vec a(1, 2), b(3, 4);
  geo::Vec c = a + b;
  printf("%d %d\n", c[0], c[1]);
  c += a;
  printf("%d %d %d\n", c.getx(), c[1], (int)(c == a));
  printf("%d %d\n", (int)(a < b), (int)(b < a));
  // c is (5, 8) by now, so this is 10 * 5 + 1 * 8 = 58.
  printf("%d\n", c(10, 1));
  // Uses operator int, giving 5 + 8 = 13.
  int n = c;
  printf("%d %d\n", n, geo::dot(a, b));
  printf("%d\n", geo::Vec::count() > 0);
  Counter x, y, z;
  printf("%d\n", Counter::total);
  int v = 5;
  int& r = v;
  r = 7;
  int w(9);
  printf("%d %d\n", v, w);
  geo::Vec d = 5;
  printf("%d\n", d.getx());
  return 0;
}
