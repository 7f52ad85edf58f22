/*
 * Measures a one-past-the-end address, 1 * 3 + 3 = 6 cells in, then assigns a whole array, which C
 * forbids.
 */
#include <stdio.h>

int grid[2][3];

int main() {
  int other[2][3];
  int *cell = &grid[1][3];
  printf("%d\n", (int)(cell - &grid[0][0]));
  grid = other;
  printf("non atteint\n");
  return 0;
}
