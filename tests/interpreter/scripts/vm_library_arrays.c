#include <stdio.h>
#include <string.h>
/* Arrays of every kind passed to library calls in functions compiled whole: global arrays
   of int, local arrays of one and two dimensions (memcpy, memset, memcmp), then a copy
   larger than its destination refused as interpreted. */
#define N 4
int grid[N][N];
int line[N * N];
void step(int r) {
  int next[N][N];
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) next[i][j] = grid[i][j] + i * j + r;
  memcpy(grid, next, sizeof grid);
}
int flat(int r) {
  int copy[N * N];
  memset(line, 0, sizeof line);
  line[r % (N * N)] = r;
  memcpy(copy, line, sizeof copy);
  return copy[r % (N * N)] + (memcmp(copy, line, sizeof copy) == 0);
}
void spill(int n) {
  int small[2];
  memcpy(small, line, n);
}
int main() {
  long s = 0;
  for (int r = 0; r < 20; r++) {
    step(r);
    s += flat(r) + grid[N - 1][N - 1];
  }
  printf("%ld\n", s);
  spill(8);
  printf("%d\n", line[0]);
  spill(12);
  printf("not reached\n");
  return 0;
}
