/* Marks kept in an array of float: their average and deviation, a scale factor applied and
   the marks kept within 0..20, all computed in float by loops and small functions. */
#include <stdio.h>

#define N 2000
#define ROUNDS 200

float marks[N];
unsigned seed = 12345;

int rnd(int n) {
  seed = seed * 1103515245u + 12345u;
  return (int)((seed >> 16) % n);
}

float average(const float *m, int n) {
  float s = 0;
  for (int i = 0; i < n; i++) s += m[i];
  return s / n;
}

/* A square root by Newton's steps: the program links without the math library, as the
   bench builds it. */
double root(double x) {
  double r = x > 1 ? x : 1.0;
  for (int k = 0; k < 60; k++) r = (r + x / r) / 2;
  return r;
}

float deviation(const float *m, int n, float avg) {
  float s = 0;
  for (int i = 0; i < n; i++) {
    float d = m[i] - avg;
    s += d * d;
  }
  return root(s / n);
}

float clamp(float x, float lo, float hi) { return x < lo ? lo : x > hi ? hi : x; }

int main(void) {
  float scale = 1.05f, best = 0, sumavg = 0;
  int above = 0;
  for (int i = 0; i < N; i++) marks[i] = rnd(200) / 10.0f;
  for (int round = 0; round < ROUNDS; round++) {
    float avg = average(marks, N);
    float dev = deviation(marks, N, avg);
    for (int i = 0; i < N; i++) {
      marks[i] = clamp(marks[i] * scale - dev / 20, 0.0f, 20.0f);
      if (marks[i] > avg) above++;
      if (marks[i] > best) best = marks[i];
    }
    sumavg += avg;
    if (round % 50 == 0) printf("round %d: average %.2f deviation %.2f\n", round, avg, dev);
  }
  printf("best %.2f, above %d, mean of averages %.2f\n", best, above, sumavg / ROUNDS);
  return 0;
}
