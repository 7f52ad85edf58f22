#include <stdio.h>
/* A backtracking search that recurses from inside two nested loops: pieces on a board
   where no two share a row, a column or a diagonal. */
#define SIZE 9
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
      if (r * SIZE + c < from) continue;
      if (!safe(r, c)) continue;
      board[r][c] = 1;
      placed++;
      go(r * SIZE + c + 1);
      placed--;
      board[r][c] = 0;
      if (r > placed) return;
    }
}
int main() {
  go(0);
  printf("%d\n", solutions);
  return 0;
}
