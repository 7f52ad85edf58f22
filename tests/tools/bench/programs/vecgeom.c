/* Polygons as arrays of points held in structures passed and returned by value: their area,
   centroid and perimeter, each rotated, scaled and moved by small vector functions whose
   results are passed straight on as arguments (add(acc, scale(p, k)), len(sub(b, a))). */
#include <stdio.h>

#define NPOLY 60
#define NPTS 40
#define ROUNDS 120

struct vec {
  double x, y;
};

struct vec pts[NPOLY][NPTS];
unsigned seed = 4321;

int rnd(int n) {
  seed = seed * 1103515245u + 12345u;
  return (int)((seed >> 16) % n);
}

struct vec make(double x, double y) {
  struct vec r;
  r.x = x;
  r.y = y;
  return r;
}
struct vec add(struct vec a, struct vec b) { return make(a.x + b.x, a.y + b.y); }
struct vec sub(struct vec a, struct vec b) { return make(a.x - b.x, a.y - b.y); }
struct vec scale(struct vec a, double k) { return make(a.x * k, a.y * k); }
double dot(struct vec a, struct vec b) { return a.x * b.x + a.y * b.y; }
double cross(struct vec a, struct vec b) { return a.x * b.y - a.y * b.x; }

/* A square root by Newton's steps: the bench builds programs without the math library. */
double root(double x) {
  double r = x > 1 ? x : 1.0;
  for (int k = 0; k < 30; k++) r = (r + x / r) / 2;
  return r;
}
double len(struct vec a) { return root(dot(a, a)); }

/* A point turned about the origin by the angle of the given cosine and sine. */
struct vec turn(struct vec p, double c, double s) { return make(p.x * c - p.y * s, p.x * s + p.y * c); }

double area(int k) {
  double a = 0;
  for (int i = 0; i < NPTS; i++) a += cross(pts[k][i], pts[k][(i + 1) % NPTS]);
  return a / 2;
}

struct vec centroid(int k) {
  struct vec acc = {0, 0};
  for (int i = 0; i < NPTS; i++) acc = add(acc, scale(pts[k][i], 1.0 / NPTS));
  return acc;
}

double perimeter(int k) {
  double p = 0;
  for (int i = 0; i < NPTS; i++) p += len(sub(pts[k][(i + 1) % NPTS], pts[k][i]));
  return p;
}

int main(void) {
  for (int k = 0; k < NPOLY; k++)
    for (int i = 0; i < NPTS; i++) {
      int x = rnd(200) - 100;
      pts[k][i] = make(x, rnd(200) - 100);
    }
  double total = 0, far = 0;
  struct vec drift = {0, 0};
  for (int r = 0; r < ROUNDS; r++) {
    for (int k = 0; k < NPOLY; k++) {
      struct vec c = centroid(k);
      total += area(k) / 1000 + perimeter(k) / 1000;
      for (int i = 0; i < NPTS; i++) {
        /* each point turned about the centroid, pulled a little toward it, moved */
        pts[k][i] = add(c, scale(turn(sub(pts[k][i], c), 0.9998, 0.0199987), 0.999));
        int dx = rnd(3) - 1;
        pts[k][i] = add(pts[k][i], make(dx, rnd(3) - 1));
      }
      drift = add(drift, scale(sub(centroid(k), c), 0.5));
      far = len(sub(c, drift)) > far ? len(sub(c, drift)) : far;
    }
  }
  printf("%.6f %.6f %.6f %.6f\n", total, drift.x, drift.y, far);
  return 0;
}
