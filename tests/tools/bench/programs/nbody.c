/*
 * Prints the total energy, advances five bodies by 240000 small steps, then prints the energy
 * again, so the two values show the drift of the method. energy and advance share the global
 * bodies array. Both visit each pair once by starting j at i + 1.
 */
#include <stdio.h>
#include <math.h>
/* Steps of a gravity simulation over an array of structures of doubles. */
#define BODIES 5
struct body { double x, y, z, vx, vy, vz, mass; };
struct body bodies[BODIES] = {
  { 0, 0, 0, 0, 0, 0, 39.47 },
  { 4.84, -1.16, -0.10, 0.60, 2.81, -0.02, 0.037 },
  { 8.34, 4.12, -0.40, -1.01, 1.82, 0.008, 0.011 },
  { 12.89, -15.11, -0.22, 1.08, 0.86, -0.01, 0.0017 },
  { 15.37, -25.91, 0.17, 0.97, 0.59, -0.03, 0.002 }
};
double energy(void) {
  double e = 0;
  for (int i = 0; i < BODIES; i++) {
    struct body *b = &bodies[i];
    e += 0.5 * b->mass * (b->vx * b->vx + b->vy * b->vy + b->vz * b->vz);
    for (int j = i + 1; j < BODIES; j++) {
      double dx = b->x - bodies[j].x, dy = b->y - bodies[j].y, dz = b->z - bodies[j].z;
      /* Each pair adds a negative potential term, with a gravitational constant of 1. */
      e -= b->mass * bodies[j].mass / sqrt(dx * dx + dy * dy + dz * dz);
    }
  }
  return e;
}
void advance(double dt) {
  for (int i = 0; i < BODIES; i++) {
    struct body *b = &bodies[i];
    for (int j = i + 1; j < BODIES; j++) {
      struct body *o = &bodies[j];
      double dx = b->x - o->x, dy = b->y - o->y, dz = b->z - o->z;
      double d2 = dx * dx + dy * dy + dz * dz;
      /* Dividing by the cubed distance makes up for dx, dy and dz not being unit length: at
         distance 2, d2 * sqrt(d2) is 8. */
      double mag = dt / (d2 * sqrt(d2));
      b->vx -= dx * o->mass * mag; b->vy -= dy * o->mass * mag; b->vz -= dz * o->mass * mag;
      o->vx += dx * b->mass * mag; o->vy += dy * b->mass * mag; o->vz += dz * b->mass * mag;
    }
  }
  /* Positions move only after all velocities are updated, so every pair sees the same moment. */
  for (int i = 0; i < BODIES; i++) {
    bodies[i].x += dt * bodies[i].vx;
    bodies[i].y += dt * bodies[i].vy;
    bodies[i].z += dt * bodies[i].vz;
  }
}
int main() {
  printf("%.9f\n", energy());
  for (int n = 0; n < 240000; n++) advance(0.01);
  printf("%.9f\n", energy());
  return 0;
}
