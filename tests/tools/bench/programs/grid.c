/*
 * Runs 60 generations on a grid whose edges wrap. Each generation is computed into next from an
 * unchanged grid, then copied back while live cells are counted, so no cell sees a neighbour's new
 * state.
 */
#include <stdio.h>
/* A grid seeded at random, then grown by a neighbour rule; an inner counter shadows an outer one. */
#define W 64
#define H 48
char grid[H][W + 1], next[H][W + 1];
unsigned seed = 17;
int rnd(int n) {
  seed = seed * 1103515245u + 12345u;
  return (int)((seed >> 16) % n);
}
int around(int y, int x) {
  int n = 0, dy, dx;
  for (dy = -1; dy <= 1; dy++)
    for (dx = -1; dx <= 1; dx++) {
      /* Adding H before the remainder avoids a negative index: row 0 with dy -1 gives 47. */
      int yy = (y + dy + H) % H, xx = (x + dx + W) % W;
      if ((dy || dx) && grid[yy][xx] == '#') n++;
    }
  return n;
}
int main() {
  int y, x, gen, n = 0;
  long total = 0;
  for (y = 0; y < H; y++) {
    for (x = 0; x < W; x++) grid[y][x] = rnd(4) == 0 ? '#' : '.';
    grid[y][W] = 0;
  }
  for (gen = 0; gen < 60; gen++) {
    for (y = 0; y < H; y++)
      for (x = 0; x < W; x++) {
        int n = around(y, x);
        /* rnd is called only for cells the neighbour rule leaves dead. */
        next[y][x] = n == 3 || (n == 2 && grid[y][x] == '#') ? '#' : rnd(100) == 0 ? '#' : '.';
      }
    for (y = 0; y < H; y++) {
      int n = 0;
      for (x = 0; x < W; x++) {
        grid[y][x] = next[y][x];
        if (grid[y][x] == '#') n++;
      }
      total += n;
    }
    n++;
  }
  printf("%d %ld %s\n", n, total, grid[0]);
  return 0;
}
