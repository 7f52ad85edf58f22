/*
 * Builds three shapes, prints each label and area and their total through base pointers, then
 * deletes them; constructors and destructors print as they run, so the output also records the
 * order of building and destruction.
 */
#include <stdio.h>

class Shape {
public:
  Shape(const char* n) : name(n) { printf("Shape(%s)\n", name); }
  virtual ~Shape() { printf("~Shape(%s)\n", name); }
  virtual double area() const = 0;
  const char* label() const { return name; }
protected:
  const char* name;
};

class Circle : public Shape {
public:
  Circle(double r) : Shape("cercle"), radius(r) { printf("Circle\n"); }
  ~Circle() { printf("~Circle\n"); }
  double area() const { return 3.0 * radius * radius; }
private:
  double radius;
};

class Rect : public Shape {
public:
  Rect(double w, double h);
  ~Rect();
  double area() const;
private:
  double w, h;
};

Rect::Rect(double w, double h) : Shape("rectangle"), w(w), h(h) { printf("Rect\n"); }
Rect::~Rect() { printf("~Rect\n"); }
double Rect::area() const { return w * h; }

int main() {
  Shape* shapes[3];
  shapes[0] = new Circle(2.0);
  shapes[1] = new Rect(3.0, 4.0);
  shapes[2] = new Circle(1.0);
  double total = 0;
  for (int i = 0; i < 3; ++i) {
    printf("%s %.2f\n", shapes[i]->label(), shapes[i]->area());
    total += shapes[i]->area();
  }
  printf("total %.2f\n", total);
  printf("sizes %d %d %d\n", (int)sizeof(Shape), (int)sizeof(Circle), (int)sizeof(Rect));
  // Because ~Shape is virtual, deleting through Shape* runs the derived destructor first and the
  // base one after it: ~Circle, then ~Shape(cercle).
  for (int i = 0; i < 3; ++i) delete shapes[i];
  return 0;
}
