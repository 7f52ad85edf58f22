// Enumerators declared in a class belong to the class: named from its member functions,
// qualified from outside, and free to reuse a name at file scope or in another class.
#include <stdio.h>
int Red = 100;
class Light {
 public:
  enum Colour { Red, Amber, Green = 5 };
  Colour c;
  Light() { c = Amber; }
  int next() { return c == Green ? Red : Green; }
  static int count() { return Green + 1; }
};
class Paint {
 public:
  enum { Red = 7, Blue };
};
class Derived : public Light {
 public:
  int last() { return Green; }
};
int main() {
  Light l;
  printf("%d %d %d %d\n", Red, Light::Red, Light::Amber, Light::Green);
  printf("%d %d %d\n", l.c, l.next(), Light::count());
  printf("%d %d\n", Paint::Red, Paint::Blue);
  Light::Colour k = Light::Green;
  Derived d;
  printf("%d %d %d\n", k, d.last(), Derived::Amber);
  return 0;
}
