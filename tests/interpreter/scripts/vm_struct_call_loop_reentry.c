/* A loop compiled alone (its function stores into a bit field) passes on a structure a
   call returned while the call after it runs the same loop again. */
#include <stdio.h>

struct vec {
  double x, y;
};
struct flags {
  unsigned depth : 3;
} flags;

struct vec make(double x, double y) {
  struct vec r;
  r.x = x;
  r.y = y;
  return r;
}
struct vec add(struct vec a, struct vec b) { return make(a.x + b.x, a.y + b.y); }
struct vec scale(struct vec a, double k) { return make(a.x * k, a.y * k); }
struct vec again(int n);
struct vec deeper(int n) {
  if (n > 0) return again(n - 1);
  return make(100, 200);
}
struct vec again(int n) {
  struct vec acc = {0, 0}, p = {1, 2};
  int i;
  flags.depth = n;
  for (i = 0; i < 3; i++) acc = add(scale(p, n + i), deeper(n));
  return acc;
}

int main(void) {
  double t = 0;
  int i;
  for (i = 0; i < 8; i++) t += again(i % 4).x + again(i % 3).y;
  printf("%.17g\n", t);
  return 0;
}
