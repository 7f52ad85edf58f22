/* Structures returned by calls passed on as arguments, nested at any depth, and members
   of a returned structure, in compiled functions and loops. Every call returns its
   structure in the same place: an argument returned by a call is kept apart while a later
   argument calls again. */
#include <stdio.h>

struct vec {
  double x, y;
};
struct box {
  struct vec lo, hi;
  int id;
};

struct vec make(double x, double y) {
  struct vec r;
  r.x = x;
  r.y = y;
  return r;
}
struct vec add(struct vec a, struct vec b) { return make(a.x + b.x, a.y + b.y); }
struct vec scale(struct vec a, double k) { return make(a.x * k, a.y * k); }
double dot(struct vec a, struct vec b) { return a.x * b.x + a.y * b.y; }
double len2(struct vec a) { return dot(a, a); }
struct vec mid(struct vec a, struct vec b, struct vec c) { return make(a.x + 2 * b.x + 3 * c.x, a.y + b.y * c.y); }
struct box span(struct vec a, struct vec b, int id) {
  struct box r;
  r.lo = a;
  r.hi = b;
  r.id = id;
  return r;
}
/* Recursion between a kept argument and the call it is passed to. */
struct vec walk(int n) {
  if (n == 0) return make(1, 0);
  return add(scale(walk(n - 1), 2), walk(n - 1));
}

struct vec sum(int n) {
  struct vec acc = {0, 0}, p;
  int i;
  for (i = 0; i < n; i++) {
    p.x = i;
    p.y = 2 * i;
    acc = add(acc, scale(p, 0.5));
  }
  return acc;
}

double combo(struct vec a, struct vec b) {
  struct vec c = add(scale(a, 2), scale(b, 3));
  return dot(add(a, b), c) + add(a, b).x + scale(add(a, c), 0.25).y + len2(add(scale(a, -1), b)) +
         span(scale(a, 2), add(b, b), 7).hi.y + span(a, b, 3).id + mid(scale(a, 2), scale(b, 3), scale(a, 5)).x;
}

int main(void) {
  struct vec s = sum(1000), a = {1, 2}, b = {3, 4}, w;
  double t = 0;
  int i, ids = 0;
  printf("%g %g\n", s.x, s.y);
  for (i = 0; i < 100; i++) {
    a.x = i;
    t += combo(a, b);
    t += dot(add(scale(a, 2), b), scale(b, 0.5));
    w = add(scale(a, 2), scale(b, 3));
    t += w.x - w.y + add(a, scale(w, 0.5)).y + mid(scale(a, 2), scale(b, 3), scale(a, 5)).y;
    ids += span(a, add(a, b), i).id;
    t += walk(i % 6).x;
  }
  printf("%.17g %d\n", t, ids);
  return 0;
}
