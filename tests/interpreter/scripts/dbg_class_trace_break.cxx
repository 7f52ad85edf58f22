#include <stdio.h>
// The debugger's trace and break by class: the member functions of the classes named
// echo their statements, or stop at their first one; other functions run as before.
class Counter {
 public:
  int n;
  Counter() { n = 0; }
  void add(int k) {
    n = n + k;
  }
};
class Other {
 public:
  int twice(int k) {
    return 2 * k;
  }
};
int plain(int k) { return k + 1; }
int main() {
  Counter c;
  Other o;
  G__pause();
  c.add(o.twice(1));
  c.add(plain(2));
  G__pause();
  c.add(o.twice(3));
  printf("%d\n", c.n);
  return 0;
}
