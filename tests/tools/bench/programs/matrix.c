/* Matrices as double ** made by malloc of rows (m[i] = malloc(n * sizeof(double))),
   multiplied by a triple loop reading a[i][k] * b[k][j], traced and freed row by row. */
#include <stdio.h>
#include <stdlib.h>
double **alloc(int n) { double **m = malloc(n * sizeof(double *)); for (int i = 0; i < n; i++) m[i] = malloc(n * sizeof(double)); return m; }
void release(double **m, int n) { for (int i = 0; i < n; i++) free(m[i]); free(m); }
void mul(double **a, double **b, double **c, int n) {
  for (int i = 0; i < n; i++) for (int j = 0; j < n; j++) { double s = 0; for (int k = 0; k < n; k++) s += a[i][k] * b[k][j]; c[i][j] = s; }
}
int main(void) {
  int n = 60; double **a = alloc(n), **b = alloc(n), **c = alloc(n);
  for (int i = 0; i < n; i++) for (int j = 0; j < n; j++) { a[i][j] = (i + j) % 7 - 3; b[i][j] = (i * j) % 5 - 2; }
  double tr = 0;
  for (int r = 0; r < 300; r++) { mul(a, b, c, n); for (int i = 0; i < n; i++) tr += c[i][i]; a[r % n][r % n] += 1; }
  printf("%.1f\n", tr);
  release(a, n); release(b, n); release(c, n);
  return 0;
}
