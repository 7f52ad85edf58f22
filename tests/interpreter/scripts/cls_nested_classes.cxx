/*
 * Builds objects of classes nested in Outer and prints from their constructors and destructors, so
 * the output shows the lifetimes as well as the results. Outer holds an Inner by value, and its
 * value() forwards to it. The static counter made is shared by all Inner objects, whether they are
 * members or stand alone.
 */
#include <stdio.h>
// Nested classes with member functions defined inside their bodies and outside as
// Outer::Inner::f, objects of them as members, and a nested class two levels down.
class Outer {
public:
  static int made;
  class Inner {
  public:
    // In the body v is the parameter, which hides the member of the same name.
    Inner(int v) : v(v) { ++made; printf("Inner(%d)\n", v); }
    ~Inner() { printf("~Inner(%d)\n", v); }
    int twice() const { return v * 2; }
    int plus(int n) const;
    struct Deep {
      int d;
      int get() { return d + 100; }
      static int tag();
    };
  private:
    int v;
  };
  // Only declared here; the full definition must come before main creates a Node.
  class Node;
  Outer(int v) : in(v) {}
  int value() const { return in.twice(); }
  Inner in;
  struct Pair { int a, b; int sum() const { return a + b; } } pair, other;
};
class Outer::Node {
public:
  Node(int k);
  ~Node();
  int k;
};
int Outer::made = 0;
int Outer::Inner::plus(int n) const { return v + n; }
int Outer::Inner::Deep::tag() { return 42; }
Outer::Node::Node(int k) : k(k) { printf("Node(%d)\n", k); }
Outer::Node::~Node() { printf("~Node(%d)\n", k); }
int main() {
  Outer o(5);
  printf("%d %d\n", o.value(), o.in.plus(3));
  Outer::Inner i(7);
  printf("%d %d %d\n", i.twice(), i.plus(1), Outer::made);
  Outer::Inner::Deep d;
  d.d = 1;
  printf("%d %d\n", d.get(), Outer::Inner::Deep::tag());
  o.pair.a = 2;
  o.pair.b = 3;
  o.other.a = o.other.b = 10;
  // Prints 5 20 20: the size covers in, pair and other, while the static made adds nothing.
  printf("%d %d %d\n", o.pair.sum(), o.other.sum(), (int)sizeof(Outer));
  Outer::Node* n = new Outer::Node(9);
  printf("%d\n", n->k);
  delete n;
  // Locals die in reverse order, so ~Inner(7) prints before ~Inner(5).
  return 0;
}
