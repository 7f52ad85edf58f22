// Prints the layout of a class hierarchy through the reflection interface: sizes, bases
// with their offsets, data members with their types, offsets and array bounds.
#include <stdio.h>
#pragma setertti

struct Point { short x; short y; };
class Shape {
 public:
  virtual ~Shape() {}
  virtual double area() { return 0; }
  char kind;
  Point origin;
};
class Named { public: char name[13]; };
class Circle : public Shape, public Named {
 public:
  double radius;
  int flags : 3;
  long ids[2][3];
  Circle* next;
  double area() { return 3 * radius * radius; }
};
struct Empty {};
struct Tagged : Empty { char t; int v; };
union Cell { char c; double d; int n[3]; };

void show(const char* name) {
  G__ClassInfo c(name);
  printf("%s size %d", c.Name(), c.Size());
  long p = c.Property();
  if (p & G__BIT_ISCLASS) printf(" class");
  if (p & G__BIT_ISSTRUCT) printf(" struct");
  if (p & G__BIT_ISUNION) printf(" union");
  printf("\n");
  G__BaseClassInfo b(c);
  while (b.Next()) printf("  base %s at %ld\n", b.Name(), b.Offset());
  G__DataMemberInfo m(c);
  while (m.Next()) {
    printf("  %s %s at %ld", m.Type()->Name(), m.Name(), m.Offset());
    for (int d = 0; d < m.ArrayDim(); d++) printf("[%d]", m.MaxIndex(d));
    printf("\n");
  }
}

int main() {
  show("Point");
  show("Shape");
  show("Named");
  show("Circle");
  show("Empty");
  show("Tagged");
  show("Cell");
  return 0;
}
