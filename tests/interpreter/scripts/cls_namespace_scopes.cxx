#include <iostream>
#include <stdio.h>
// Namespaces as scopes: two namespaces each with their own variable, function and class of
// the same name, a nested namespace, a namespace reopened, functions and members defined
// outside their namespace, operator functions found through their operands' namespace,
// and names brought in by using.
int count = 100;
namespace red {
  int count = 1;
  int value() { return 10 + count; }
  struct Item { int get() const { return 1000; } };
  namespace deep { int count = 7; int value() { return count * 2 + red::count; } }
}
namespace blue {
  int count = 2;
  int value() { return 20 + count; }
  struct Item { int get() const { return 2000; } };
  int twice();
}
namespace red {
  int more() { return value() + deep::value(); }
}
int blue::twice() { return value() * 2; }
namespace geo {
  struct Vec {
    int x, y;
    Vec(int x, int y) : x(x), y(y) {}
    int len2() const;
  };
  Vec operator+(const Vec& a, const Vec& b) { return Vec(a.x + b.x, a.y + b.y); }
  std::ostream& operator<<(std::ostream& os, const Vec& v) { return os << "<" << v.x << "," << v.y << ">"; }
  int shared = 5;
}
int geo::Vec::len2() const { return x * x + y * y; }
namespace tools { int helper(int k) { return k + 1; } }
using namespace geo;
using tools::helper;
int main() {
  printf("%d %d %d %d\n", count, red::count, blue::count, red::deep::count);
  printf("%d %d %d %d %d\n", red::value(), blue::value(), red::deep::value(), red::more(), blue::twice());
  red::Item r;
  blue::Item b;
  printf("%d %d\n", r.get(), b.get());
  red::count = 50;
  printf("%d %d %d\n", red::value(), ::count, count);
  Vec v(1, 2), w(3, 4);
  geo::Vec s = v + w;
  std::cout << s << " " << s.len2() << " " << shared << " " << helper(4) << std::endl;
  return 0;
}
