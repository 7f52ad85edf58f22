/*
 * Runs the Game of Life on a grid whose edges wrap around, for 12 seeded runs of 100 generations.
 * Each generation goes from a to b by step, then age updates cells from b, and b is copied back
 * over a. The live cells of all generations are summed, and the oldest cell of each run is
 * printed.
 */
#include <stdio.h>
#include <string.h>

#define R 24
#define C 32

struct cell {
  int alive;
  int age;
  char mark;
};

static void seed(int g[][C], unsigned s) {
  for (int i = 0; i < R; i++)
    for (int j = 0; j < C; j++) {
      /* The top four bits give 0 to 15, so a cell starts alive in about 5 cases of 16. */
      s = s * 1664525u + 1013904223u;
      g[i][j] = (s >> 28) < 5;
    }
}

static int neighbours(int g[][C], int i, int j) {
  int n = 0;
  for (int di = -1; di <= 1; di++)
    for (int dj = -1; dj <= 1; dj++) {
      if (di == 0 && dj == 0) continue;
      /* Adding R before the remainder keeps it from going negative: row 0 with di -1 gives 23. */
      int r = (i + di + R) % R, c = (j + dj + C) % C;
      n += g[r][c];
    }
  return n;
}

/* next must be a separate grid, because neighbours still reads the old state of cells already
   passed. */
static void step(int g[][C], int next[][C]) {
  for (int i = 0; i < R; i++)
    for (int j = 0; j < C; j++) {
      int n = neighbours(g, i, j);
      next[i][j] = g[i][j] ? (n == 2 || n == 3) : n == 3;
    }
}

static void age(struct cell (*cells)[C], int g[][C]) {
  for (int i = 0; i < R; i++)
    for (int j = 0; j < C; j++) {
      struct cell *c = &cells[i][j];
      if (g[i][j]) {
        c->age = c->alive ? c->age + 1 : 1;
        c->alive = 1;
        /* One digit shows ages 1 to 9; from 10 on the mark is '#'. */
        c->mark = c->age > 9 ? '#' : (char)('0' + c->age);
      } else {
        c->alive = 0;
        c->age = 0;
        c->mark = '.';
      }
    }
}

static int count(int g[R][C]) {
  int n = 0;
  for (int i = 0; i < R; i++)
    for (int j = 0; j < C; j++) n += g[i][j];
  return n;
}

int main(void) {
  static int a[R][C], b[R][C];
  static struct cell cells[R][C];
  long total = 0;
  for (int run = 0; run < 12; run++) {
    seed(a, 77u + run);
    /* Ages must not carry over from the previous run. */
    memset(cells, 0, sizeof cells);
    for (int gen = 0; gen < 100; gen++) {
      step(a, b);
      age(cells, b);
      memcpy(a, b, sizeof a);
      total += count(a);
    }
    int oldest = 0;
    for (int i = 0; i < R; i++)
      for (int j = 0; j < C; j++)
        if (cells[i][j].age > oldest) oldest = cells[i][j].age;
    printf("run %d alive %d oldest %d\n", run, count(a), oldest);
  }
  for (int j = 0; j < C; j++) putchar(cells[R / 2][j].mark);
  printf("\ntotal %ld\n", total);
  return 0;
}
