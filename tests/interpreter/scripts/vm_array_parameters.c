#include <stdio.h>
/* Parameters of array type are pointers: to elements (int a[], int a[N]) or to rows
   (double m[N][N], int (*m)[3], int c[][3][4]). Functions taking them compile whole, and
   loops reach rows through such parameters and pointer variables; an element reached
   through a row is checked against its row's bound and the caller's object. */
#define N 4
double a[N][N], b[N][N], c[N][N];
int cube[2][3][4];

void init(double m[N][N], int k) {
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) m[i][j] = (i * k + j) % 10 / 10.0;
}
void mul(double r[N][N], double x[N][N], double y[N][N]) {
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) {
      double s = 0;
      for (int k = 0; k < N; k++) s += x[i][k] * y[k][j];
      r[i][j] = s;
    }
}
double trace(const double m[N][N]) { double t = 0; for (int i = 0; i < N; i++) t += m[i][i]; return t; }
double twice(double m[N][N]) { return trace(m) * 2; }
int sum(int v[], int n) { int s = 0; for (int i = 0; i < n; i++) s += v[i]; return s; }
void scale(int v[N], int k) { for (int i = 0; i < N; i++) v[i] *= k; }
int rows(int (*m)[3], int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < 3; j++) { m[i][j] += i; s += m[i][j] * (j + 1); }
  return s;
}
long fill(int q[][3][4]) {
  long s = 0;
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 3; j++)
      for (int k = 0; k < 4; k++) { q[i][j][k] = i * 100 + j * 10 + k; s += q[i][j][k]; }
  return s;
}
void put(double m[N][N], int i, int j, double v) { m[i][j] = v; }
double weigh(double m[][N], int n) {
  static int calls = 0;  /* runs interpreted; its loop compiles */
  double s = 0;
  calls++;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < N; j++) s += m[i][j] * calls;
  return s;
}

int main(void) {
  int w[2][3] = {{1, 2, 3}, {4, 5, 6}};
  int v[N] = {1, 2, 3, 4};
  double t = 0;
  init(a, 3);
  init(b, 7);
  for (int r = 0; r < 5; r++) {
    mul(c, a, b);
    t += trace(c) + twice(a);
    a[r % N][0] += 0.25;
  }
  printf("%.4f\n", t);
  for (int r = 0; r < 3; r++) {
    scale(v, 2);
    t = rows(w, 2) + sum(v, N) + fill(cube);
  }
  printf("%.0f %d %d %d\n", t, v[3], w[1][2], cube[1][2][3]);
  int (*p)[3] = w;
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 3; j++) p[1 - i][j] -= i + j;
  t = weigh(a, N);
  printf("%d %d %.2f %.2f\n", w[0][2], w[1][0], t, weigh(b, 2));
  for (int r = 0; r < 2 * N; r++) put(b, r / 2, r % 2 * 3, r);
  printf("%g %g\n", b[3][0], b[3][3]);
  for (int r = 0; r < 2 * N; r++) put(c, N - r, 0, r);
  printf("not reached\n");
  return 0;
}
