#include <stdio.h>
/* Local arrays of a compiled function: filled, read back, and indexed out of range. */
int fill(int n) {
  int sq[6];
  double half[2][3];
  int i, j, s = 0;
  for (i = 0; i < 6; i++) sq[i] = i * i;
  for (i = 0; i < 2; i++)
    for (j = 0; j < 3; j++) half[i][j] = sq[i * 3 + j] / 2.0;
  for (i = 0; i < n; i++) s += sq[i] + half[i % 2][i % 3];
  return s;
}
int main() {
  int k;
  for (k = 2; k < 12; k += 3) printf("fill %d %d\n", k, fill(k));
  printf("not reached\n");
  return 0;
}
