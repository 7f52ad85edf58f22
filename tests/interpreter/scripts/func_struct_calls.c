/* Structures passed by value (the callee works on a copy), by pointer, and returned by
   value, also from recursive calls and as arguments of further calls. */
#include <stdio.h>

struct point {
  int x;
  int y;
};

typedef struct {
  double re, im;
} complex_t;

struct point make(int x, int y) {
  struct point p;
  p.x = x;
  p.y = y;
  return p;
}

struct point add(struct point a, struct point b) { return make(a.x + b.x, a.y + b.y); }

/* The signs are changed in the callee's own copy, so main still prints (3,-4) after getting 7. */
int manhattan(struct point p) {
  p.x = p.x < 0 ? -p.x : p.x;
  p.y = p.y < 0 ? -p.y : p.y;
  return p.x + p.y;
}

void shift(struct point* p, int d) {
  p->x += d;
  p->y += d;
}

/* Each level adds (steps, -1) to the walk before it, so ten steps give x = 1 + 2 + ... + 10 = 55
   and y = -10. */
struct point walk(int steps) { return steps == 0 ? make(0, 0) : add(walk(steps - 1), make(steps, -1)); }

complex_t cmul(complex_t a, complex_t b) {
  complex_t r;
  r.re = a.re * b.re - a.im * b.im;
  r.im = a.re * b.im + a.im * b.re;
  return r;
}

/* The recursion stops at n == 1 only, so n must be at least 1. */
complex_t cpow(complex_t z, int n) { return n == 1 ? z : cmul(z, cpow(z, n - 1)); }

int main() {
  struct point a = make(3, -4), b;
  complex_t i, r;
  printf("a=(%d,%d) |a|=%d a still (%d,%d)\n", a.x, a.y, manhattan(a), a.x, a.y);
  shift(&a, 10);
  printf("shifted (%d,%d)\n", a.x, a.y);
  b = add(a, make(1, 1));
  /* With b = (14,7), the inner sum is (-86,7) and its distance 93; the structure returned by add
     goes straight into the next call. */
  printf("b=(%d,%d) sum=%d\n", b.x, b.y, manhattan(add(b, make(-100, 0))));
  b = walk(10);
  printf("walk=(%d,%d)\n", b.x, b.y);
  i.re = 0;
  i.im = 1;
  r = cpow(i, 2);
  printf("i^2=(%g,%g)\n", r.re, r.im);
  /* The argument is i * i = -1, and its cube is -1 again. */
  r = cpow(cmul(i, i), 3);
  printf("(i^2)^3=(%g,%g) re of i^4=%g\n", r.re, r.im, cpow(i, 4).re);
  return 0;
}
