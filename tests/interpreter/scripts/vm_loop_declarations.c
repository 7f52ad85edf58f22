#include <stdio.h>
/* Loops whose bodies declare scalars: the declarations compile with the loop, and the
   names are gone after it. */
double a[6][6], b[6][6], c[6][6];
int main() {
  int i, j, k;
  long total = 0;
  for (i = 0; i < 6; i++)
    for (j = 0; j < 6; j++) { a[i][j] = i + j; b[i][j] = i - j; }
  for (i = 0; i < 6; i++)
    for (j = 0; j < 6; j++) {
      double t = 0;
      for (k = 0; k < 6; k++) t += a[i][k] * b[k][j];
      c[i][j] = t;
    }
  for (i = 0; i < 6; i++) {
    int row = i * 10, col;
    unsigned char wrap = 250 + i;
    for (col = 0; col < 6; col++) { short part = c[i][col]; total += part + row + wrap; }
  }
  printf("%.1f %.1f %ld\n", c[2][3], c[5][5], total);
  for (i = 0; i < 3; i++) { int twice = i * 2; printf("%d ", twice); }
  printf("\n");
  return 0;
}
