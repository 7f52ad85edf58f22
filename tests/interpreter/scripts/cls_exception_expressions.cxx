#include <iostream>
#include <stdio.h>
// An exception thrown by a call inside an expression (an operand, an argument, an index,
// a condition, a stream output) leaves the expression unfinished and reaches its handler;
// the temporaries of the expression and of a constructor's initialisers end in order.
int boom(int k) { if (k > 1) throw k; return k; }
int id(int k) { printf("id %d\n", k); return k; }
struct S { int v; S(int v) : v(v) {} int get() const { return boom(v); } };
int wrap(int k) { return boom(k) + 1; }
struct T {
  int v;
  T(int v) : v(v) { printf("T(%d)\n", v); }
  ~T() { printf("~T(%d)\n", v); }
  int get() const { return v; }
};
struct H {
  int x, y;
  H() : x(T(10).get()), y(T(20).get()) { printf("H body\n"); }
};
int main() {
  int x = 0;
  try { int r = 1 + boom(2); printf("r=%d\n", r); } catch (int e) { printf("caught %d\n", e); }
  try { printf("%d\n", boom(5) * 2); } catch (int e) { printf("caught %d\n", e); }
  try { x = boom(3); printf("x=%d\n", x); } catch (int e) { printf("caught %d x=%d\n", e, x); }
  try { id(boom(4)); } catch (int e) { printf("caught %d\n", e); }
  try { if (boom(6)) printf("no\n"); } catch (int e) { printf("caught %d\n", e); }
  try { printf("%d\n", wrap(7)); } catch (int e) { printf("caught %d\n", e); }
  try { std::cout << boom(8) << std::endl; } catch (int e) { printf("caught %d\n", e); }
  try { S s(9); int y = s.get() - 1; printf("%d\n", y); } catch (int e) { printf("caught %d\n", e); }
  try { int z = -boom(10); printf("%d\n", z); } catch (int e) { printf("caught %d\n", e); }
  try { int arr[3] = {0}; arr[boom(11)] = 1; printf("%d\n", arr[0]); } catch (int e) { printf("caught %d\n", e); }
  try { int w = boom(1) ? boom(12) : 0; printf("%d\n", w); } catch (int e) { printf("caught %d\n", e); }
  try { int r = T(3).get() + boom(T(4).get() - 2); printf("r=%d\n", r); } catch (int e) { printf("caught %d\n", e); }
  H h;
  printf("%d %d\n", h.x, h.y);
  return 0;
}
