/* An index past a row's end through a local pointer to rows. */
#include <stdio.h>
#define W 4
int grid[2][3][W];
static int at(int r, int c) {
  int (*t)[W] = grid[1];
  return t[r][c];
}
int main(void) {
  long acc = 0;
  for (int r = 0; r < 2000; r++) acc += at(r % 3, r == 1500 ? W : r % W);
  printf("%ld\n", acc);
  return 0;
}
