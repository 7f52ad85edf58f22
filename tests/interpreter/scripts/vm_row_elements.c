#include <stdio.h>
#include <string.h>
/* Rows passed to functions compiled whole: the address of an element of a row of ints
   (&g[i][j], one past a row's end allowed as the access's last index), and rows of
   structures (struct cell (*c)[N], struct cell c[][N]) reached by member, by the address
   of an element and assigned whole, and cleared by memset in a loop of main. Last, the address of an element two past its row's
   end, reported as the interpreter reports it. */
#define R 3
#define C 4
struct cell {
  int alive;
  int age;
  char mark;
};

long offsets(int g[][C], int j) {
  long s = 0;
  for (int i = 0; i < R; i++) {
    int *p = &g[i][j];
    if (j < C) *p += i;
    s = s * 10 + (p - &g[0][0]);
  }
  return s;
}

void grow(struct cell (*cells)[C], int g[][C]) {
  for (int i = 0; i < R; i++)
    for (int j = 0; j < C; j++) {
      struct cell *c = &cells[i][j];
      c->age = g[i][j] ? c->age + 1 : 0;
      c->alive = g[i][j] != 0;
      cells[i][j].mark = (char)(c->alive ? '0' + c->age : '.');
    }
}

int oldest(struct cell cells[][C]) {
  int best = 0;
  for (int i = 0; i < R; i++)
    for (int j = 0; j < C; j++)
      if (cells[i][j].age > cells[best / C][best % C].age) best = i * C + j;
  cells[0][0] = cells[best / C][best % C];
  return best;
}

int main(void) {
  static int g[R][C];
  static struct cell cells[R][C];
  for (int j = 0; j <= C; j++) printf("%ld ", offsets(g, j));
  printf("\n");
  for (int round = 0; round < 5; round++) {
    if (round == 3) memset(cells, 0, sizeof cells);
    for (int i = 0; i < R; i++)
      for (int j = 0; j < C; j++) g[i][j] = (i * 7 + j * 3 + round) % 4 != 0;
    grow(cells, g);
    printf("oldest %d:", oldest(cells));
    for (int i = 0; i < R; i++)
      for (int j = 0; j < C; j++) putchar(cells[i][j].mark);
    printf("\n");
  }
#ifndef NOEND
  offsets(g, C + 1);
#endif
  return 0;
}
