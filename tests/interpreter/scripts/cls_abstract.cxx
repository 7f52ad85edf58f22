#include <stdio.h>
// Abstract classes: used through references and pointers; an object of a class that
// leaves a pure virtual function without an override is refused.
struct Shape { virtual double area() const = 0; virtual const char* name() const = 0; virtual ~Shape() {} };
struct Named : Shape { const char* name() const { return "named"; } };
struct Square : Named { double s; Square(double x) : s(x) {} double area() const { return s * s; } };
struct Again : Square { Again() : Square(1) {} virtual double area() const = 0; };
int main() {
  Square sq(3);
  Shape& r = sq;
  printf("%s %g\n", r.name(), r.area());
  Shape* p = new Square(2);
  printf("%g\n", p->area());
  delete p;
  printf("%d %d\n", (int)sizeof(Named), (int)sizeof(Square));
  Named n;
  printf("never\n");
  return 0;
}
