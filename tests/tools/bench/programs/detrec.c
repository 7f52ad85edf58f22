/* A determinant by cofactor expansion, each level copying its minor into a local array
   that it passes to the next level. */
#include <stdio.h>

#define N 9

long det(int n, int m[N][N]) {
  if (n == 1) return m[0][0];
  int minor[N][N];
  long d = 0;
  int sign = 1;
  for (int c = 0; c < n; c++) {
    for (int i = 1; i < n; i++) {
      int k = 0;
      for (int j = 0; j < n; j++)
        if (j != c) minor[i - 1][k++] = m[i][j];
    }
    d += sign * m[0][c] * det(n - 1, minor);
    sign = -sign;
  }
  return d;
}

int main(void) {
  int m[N][N];
  long s = 0;
  for (int r = 0; r < 3; r++) {
    for (int i = 0; i < N; i++)
      for (int j = 0; j < N; j++) m[i][j] = (i * 7 + j * 3 + r) % 5 - 2 + (i == j ? 4 : 0);
    s += det(N, m);
  }
  printf("%ld\n", s);
  return 0;
}
