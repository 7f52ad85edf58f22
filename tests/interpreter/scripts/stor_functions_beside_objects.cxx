// In C++ a parenthesis after a declarator holds constructor arguments or a parameter
// list: the words inside decide, among declarators of one statement.
#include <stdio.h>

struct Point {
  int x, y;
  Point(int a, int b) : x(a), y(b) {}
};

Point origin(0, 0), shifted(const Point&, int), far(9, 9);
int k(3), twice(int), m = 6;

Point shifted(const Point& p, int d) { return Point(p.x + d, p.y + d); }
int twice(int v) { return 2 * v; }

int main() {
  Point a(1, 2), mirror(Point), b(a.y, a.x);
  Point c = shifted(origin, 4);
  printf("%d %d %d %d %d %d\n", origin.x, c.x, c.y, far.y, a.x, b.x);
  printf("%d %d %d\n", k, twice(k), m);
  printf("%d %d\n", mirror(b).x, mirror(b).y);
  return 0;
}

Point mirror(Point p) { return Point(p.y, p.x); }
