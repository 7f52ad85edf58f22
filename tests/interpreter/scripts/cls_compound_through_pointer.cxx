// A compound assignment on an object reached through a pointer, an element or a dereferenced
// sum runs the class's member operator.
#include <iostream>
using namespace std;
class A {
public:
  int v;
  A(int x = 0) : v(x) {}
  A& operator+=(int n) { v += n; return *this; }
  A& operator-=(const A& o) { v -= o.v; return *this; }
  A& operator*=(int n);
};
A& A::operator*=(int n) { v *= n; return *this; }
int main() {
  A a(5);
  A* p = &a;
  *p += 10;
  cout << a.v << endl;
  *p -= A(3);
  (*p) *= 2;
  cout << a.v << " " << p->v << endl;
  A t[2];
  t[1] += 4;
  A* q = t;
  *(q + 1) += 1;
  cout << t[1].v << endl;
  return 0;
}
