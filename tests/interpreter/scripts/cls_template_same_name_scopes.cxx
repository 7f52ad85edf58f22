// Class templates of one name in different scopes (the file scope, namespaces, classes)
// are different templates: each instance has its own members and size, whether
// named with its scope or from inside it.
#include <stdio.h>

template<class T> struct Box { T a; int id() { return 0; } };
namespace A { template<class T> struct Box { T a, b; int id() { return 1; } }; }
namespace B {
template<class T> struct Box { int id() { return 2; } };
int inside() { Box<char> x; return x.id(); }
}
struct C { template<class T> struct Box { T a[3]; int id() { return 3; } }; };
struct D { template<class T> struct Box { int id() { return 4; } }; int use() { Box<int> x; return x.id(); } };

int main() {
  Box<int> g;
  A::Box<int> a;
  B::Box<int> b;
  C::Box<int> c;
  D::Box<int> d;
  D e;
  printf("%d %d %d %d %d\n", g.id(), a.id(), b.id(), c.id(), d.id());
  printf("%d %d\n", B::inside(), e.use());
  printf("%d %d %d\n", (int)sizeof(Box<int>), (int)sizeof(A::Box<int>), (int)sizeof(C::Box<int>));
  return 0;
}
