#include <stdio.h>
#include <math.h>
/* Doubles native code keeps in registers from one instruction to the next: members read
   through pointers, a square root, comparisons (NaN and -0 included) as values and as
   conditions, negation and conversion; then a null pointer in the same code, reported from
   its line. */
struct body { double x, y, z, vx, vy, vz, mass; };
struct body bodies[3] = {{0, 0, 0, 0, 0, 0, 39.47}, {4.84, -1.16, -0.1, 0.6, 2.81, -0.02, 0.037},
                         {8.34, 4.12, -0.4, -1.01, 1.82, 0.008, 0.011}};
void pull(struct body *b, struct body *o, double dt) {
  double dx = b->x - o->x, dy = b->y - o->y, dz = b->z - o->z;
  double d2 = dx * dx + dy * dy + dz * dz;
  double mag = dt / (d2 * sqrt(d2));
  b->vx -= dx * o->mass * mag; b->vy -= dy * o->mass * mag; b->vz -= dz * o->mass * mag;
  o->vx += dx * b->mass * mag; o->vy += dy * b->mass * mag; o->vz += dz * b->mass * mag;
}
double root(double v) { return sqrt(v); }
int order(double a, double b) {
  int n = (a < b) + 2 * (a <= b) + 4 * (a > b) + 8 * (a >= b) + 16 * (a == b) + 32 * (a != b);
  if (a < b) n += 100;
  if (a <= b) n += 200;
  if (a > b) n += 400;
  if (a >= b) n += 800;
  if (a == b) n += 1600;
  if (a != b) n += 3200;
  if (!a) n += 6400;
  if (a) n += 12800;
  if (a > b || a == b || a != a) n += 25600;
  return n;
}
double turn(double a, int k) { return -a * k + -(a * k); }
int main() {
  for (int n = 0; n < 1000; n++)
    for (int i = 0; i < 3; i++)
      for (int j = i + 1; j < 3; j++) pull(&bodies[i], &bodies[j], 0.01);
  for (int i = 0; i < 3; i++) printf("%.9f %.9f %.9f\n", bodies[i].vx, bodies[i].vy, bodies[i].vz);
  double big = 1e308, nan = root(-1.0), inf = big * 10;
  double roots[] = {4.0, 2.0, 0.0, -0.0, 1e-310, inf, -1.0, nan, -inf};
  for (int i = 0; i < 9; i++) {
    double r = root(roots[i]);
    printf("sqrt(%g) = %.17g\n", roots[i], r);
  }
  double vals[] = {1.5, -2.0, 0.0, -0.0, inf, nan};
  for (int i = 0; i < 6; i++)
    for (int j = 0; j < 6; j++) printf("%d%c", order(vals[i], vals[j]), j == 5 ? '\n' : ' ');
  for (int i = 0; i < 5; i++) printf("%g %g\n", turn(vals[i], 3), turn(vals[i], -2));
  pull(&bodies[0], 0, 0.01);
  printf("not reached\n");
  return 0;
}
