// A stack class template instantiated for int and for a struct, with a member defined
// outside the class body; every spelling of one template-id names one class.
#include <stdio.h>

template<class T> class Stack {
  T data[10];
  int n;
public:
  Stack() { n = 0; }
  void push(T x) { data[n++] = x; }
  T pop() { return data[--n]; }
  bool empty() const { return n == 0; }
  int size() const;
};
template<class T> int Stack<T>::size() const { return n; }

struct Point { int x, y; };

int main() {
  Stack<int> s;
  s.push(1); s.push(2); s.push(3);
  printf("%d\n", s.size());
  while (!s.empty()) printf("%d ", s.pop());
  printf("\n");
  Stack<Point> ps;
  Point p; p.x = 1; p.y = 2; ps.push(p);
  p.x = 3; p.y = 4; ps.push(p);
  printf("%d\n", ps.size());
  while (!ps.empty()) { Point q = ps.pop(); printf("(%d,%d) ", q.x, q.y); }
  printf("\n");
  Stack< int > *alias = &s;
  alias->push(9);
  printf("%d %d %d\n", s.size(), (int)sizeof(Stack<int>), (int)sizeof(Stack<Point>));
  return 0;
}
