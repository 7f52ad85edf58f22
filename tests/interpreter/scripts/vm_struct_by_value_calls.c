/* Structures passed by value to compiled functions called from compiled loops: each call
   works on its own copy (a recursion passes a changed copy down, a callee's changes never
   reach the caller's), and a vector grown through a pointer keeps every value. */
#include <stdio.h>
#include <stdlib.h>

struct poly { int n; double c[8]; };
struct vec { int *d; int len, cap; };

double eval(struct poly p, double x) {
  double y = 0;
  for (int i = p.n - 1; i >= 0; i--) y = y * x + p.c[i];
  return y;
}

/* The sum of the coefficients of p and of its successive derivatives. */
double derivatives(struct poly p, int depth) {
  double here = eval(p, 1.0);
  if (p.n <= 1 || depth == 0) return here;
  for (int i = 1; i < p.n; i++) p.c[i - 1] = p.c[i] * i;
  p.n--;
  return here + derivatives(p, depth - 1);
}

int scale(struct poly p, double k) {
  for (int i = 0; i < p.n; i++) p.c[i] *= k;
  p.n = 0;
  return (int)eval(p, 2.0);
}

void push(struct vec *v, int x) {
  if (v->len == v->cap) {
    v->cap = v->cap ? v->cap * 2 : 4;
    v->d = realloc(v->d, v->cap * sizeof *v->d);
  }
  v->d[v->len++] = x;
}

int main(void) {
  struct poly p = {4, {1, -2, 0.5, 3}};
  double s = 0;
  int z = 0;
  for (int k = 0; k < 1000; k++) {
    s += eval(p, (k % 100) / 50.0);
    z += scale(p, k);
  }
  printf("%.3f %d %d %.1f %.1f\n", s, z, p.n, p.c[1], p.c[3]);
  for (int d = 0; d < 5; d++) printf("%.1f ", derivatives(p, d));
  printf("%.1f\n", p.c[0]);

  struct vec v = {NULL, 0, 0};
  long t = 0;
  for (int i = 0; i < 5000; i++) {
    push(&v, i * 3);
    t += v.d[i / 2] + v.len;
  }
  printf("%ld %d %d %d\n", t, v.len, v.cap, v.d[4999]);
  free(v.d);
  return 0;
}
