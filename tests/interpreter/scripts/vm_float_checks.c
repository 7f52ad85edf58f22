/* A float read out of its block in a compiled function reports as the interpreter does. */
#include <stdio.h>
#include <stdlib.h>
float ratio(float a, float b) {
  float k = a + 0.25f;
  float r = k / b;
  return r;
}
float sum(const float *v, int n) {
  float s = 0.5f;
  int i;
  for (i = 0; i <= n; i++) s += v[i];
  return s / n;
}
int main(void) {
  float *p = malloc(3 * sizeof(float));
  int i;
  for (i = 0; i < 3; i++) p[i] = i * 1.5f;
  printf("%.4f\n", ratio(p[2], 3));
  printf("%.4f\n", sum(p, 3));
  return 0;
}
