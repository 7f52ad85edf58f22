// Brace lists of class objects: each item builds its element (constructor arguments, a
// temporary, or a nested list), elements left over are built by the default constructor,
// and aggregates with class members are filled member by member.
#include <stdio.h>
class G {
 public:
  int v;
  G() { v = -1; printf("G() "); }
  G(int a) { v = a; printf("G%d ", a); }
  G(int a, int b) { v = a * 10 + b; printf("G%d,%d ", a, b); }
  ~G() { printf("~G%d ", v); }
};
class T {
 public:
  int v;
  T() { v = 0; }
  T(int a) { v = a * 2; }
};
struct P {
  int x;
  double y;
};
struct Q {
  P p;
  int n;
  P arr[2];
};
struct H {
  int id;
  T t;
  P p;
};
T arr[] = {1, 2};
int main() {
  printf("%d %d %d\n", arr[0].v, arr[1].v, (int)(sizeof(arr) / sizeof(T)));
  {
    G a[4] = {G(5), 6, {7, 8}};
    printf("\n%d %d %d %d\n", a[0].v, a[1].v, a[2].v, a[3].v);
  }
  printf("\n");
  Q q = {{1, 2.5}, 3, {{4, 4.5}, {5, 5.5}}};
  printf("%d %g %d %d %g %d\n", q.p.x, q.p.y, q.n, q.arr[0].x, q.arr[1].y, q.arr[1].x);
  H h = {9, 4, {1, 1.5}};
  printf("%d %d %d %g\n", h.id, h.t.v, h.p.x, h.p.y);
  P ps[2] = {{1, 1.5}, {2, 2.5}};
  printf("%d %g\n", ps[1].x, ps[0].y);
  return 0;
}
