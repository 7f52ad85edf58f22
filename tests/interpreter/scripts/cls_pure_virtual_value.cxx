#include <stdio.h>
// A pure virtual function written "= N" with N other than 0 is refused where it stands;
// "= 0" in every position of the qualifiers is accepted before it.
class Shape {
public:
  virtual double area() const = 0;
  virtual int sides() const throw() = 0;
  virtual void draw() = 2 - 2;
  virtual int corners() const
      = 1;
};
int main() {
  printf("never\n");
  return 0;
}
