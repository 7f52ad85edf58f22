#include <stdio.h>
// Const member functions in overload ranking: a const object, a pointer to const, a const
// reference and the current object of a const member function call the const overloads.
class V {
  int d[3];
public:
  V() { d[0] = 1; d[1] = 2; d[2] = 3; }
  int& at(int i) { printf("at "); return d[i]; }
  int at(int i) const { printf("at-const "); return d[i]; }
  int& operator[](int i) { printf("[] "); return d[i]; }
  int operator[](int i) const { printf("[]-const "); return d[i]; }
  int sum() const;
  const char* kind() { return "plain"; }
  const char* kind() const { return "const"; }
  const char* who() const { return kind(); }
  const char* me() { return kind(); }
};
int V::sum() const { return at(0) + at(1) + at(2); }
void show(const V& v) {
  int a = v.at(1);
  int b = v[2];
  printf("%d %d %s\n", a, b, v.kind());
}
int main() {
  V v;
  const V c;
  const V* pc = &v;
  v.at(0) = 10;
  printf("%d\n", v.at(0));
  printf("%d\n", c.at(0));
  printf("%d\n", pc->at(0));
  v[1] = 20;
  int x = v[1];
  int y = c[1];
  printf("%d %d\n", x, y);
  show(v);
  printf("%d\n", c.sum());
  printf("%s %s %s %s %s\n", v.kind(), c.kind(), pc->kind(), v.who(), v.me());
  return 0;
}
