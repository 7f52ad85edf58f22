// A namespace alias names the namespace it is given: functions, constants, classes and a
// nested namespace through the alias.
#include <iostream>
using namespace std;
namespace geometrie {
const int cotes = 4;
double aire(double l, double h) { return l * h; }
class Point {
public:
  int x, y;
  Point(int a, int b) : x(a), y(b) {}
};
namespace plan {
int quadrant(int x, int y) { return x >= 0 ? (y >= 0 ? 1 : 4) : (y >= 0 ? 2 : 3); }
}
}
namespace g = geometrie;
namespace gp = geometrie::plan;
int main() {
  cout << g::aire(2, 3) << " " << g::cotes << endl;
  g::Point p(-1, 5);
  cout << p.x << " " << p.y << " " << gp::quadrant(p.x, p.y) << " " << g::plan::quadrant(1, -1) << endl;
  return 0;
}
