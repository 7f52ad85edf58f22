/*
 * Sorts pointers to records by key and then id, then counts by backtracking the placements of five
 * queens where none attacks another. The search keeps its state in globals, and each level of go
 * undoes its own move, so the board is empty again at the end. The chained assignments come last
 * because they overwrite keys and ids.
 */
#include <stdio.h>
#include <stdlib.h>
/* A comparator casting its const void* arguments, sorting structure pointers; a recursive
   search called from inside nested loops; compiled code calling itself and interpreted code;
   chained assignments. */
#define SIZE 5
struct rec { int key; int id; };
int bykey(const void *a, const void *b) {
  const struct rec *x = *(const struct rec * const *)a;
  const struct rec *y = *(const struct rec * const *)b;
  if (x->key != y->key) return x->key < y->key ? -1 : 1;
  return x->id - y->id;
}
int board[SIZE][SIZE];
int placed, solutions;
int safe(int r, int c) {
  for (int i = 0; i < SIZE; i++)
    for (int j = 0; j < SIZE; j++)
      if (board[i][j] && (i == r || j == c || i - j == r - c || i + j == r + c)) return 0;
  return 1;
}
void go(int from) {
  if (placed == SIZE) { solutions++; return; }
  for (int r = from / SIZE; r < SIZE; r++)
    for (int c = 0; c < SIZE; c++) {
      if (r * SIZE + c < from || !safe(r, c)) continue;
      board[r][c] = 1;
      placed++;
      go(r * SIZE + c + 1);
      placed--;
      board[r][c] = 0;
      /* Here placed counts the queens before this one. Since a row holds at most one, r > placed
         means a row was skipped and five no longer fit. */
      if (r > placed) return;
    }
}
signed char small;
int wide;
int chain(struct rec *p, int v) {
  p->key = p->id = v;
  /* wide receives the value after its conversion to signed char: 300 is stored as 44, so the
     result is 44 + 300 = 344. */
  wide = small = v;
  return wide + p->key;
}
int main() {
  struct rec pool[9];
  struct rec *order[9];
  for (int i = 0; i < 9; i++) {
    pool[i].key = (i * 7) % 4;
    pool[i].id = i;
    order[i] = &pool[i];
  }
  qsort(order, 9, sizeof order[0], bykey);
  for (int i = 0; i < 9; i++) printf("%d/%d ", order[i]->key, order[i]->id);
  printf("\n");
  go(0);
  int a = chain(&pool[0], 300), b = chain(order[1], -2);
  printf("%d %d %d %d\n", solutions, a, b, pool[0].id);
  return 0;
}
