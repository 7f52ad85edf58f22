/* Rows reached through a pointer to rows (char (*rows)[W]) given the value of a call, in a
   function compiled whole; the last call indexes past a row's end, after the call. */
#include <stdio.h>
#define W 6
static unsigned hash(unsigned k) { return k * 2654435761u; }
static void fill(char (*rows)[W], int n, int last) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j < last; j++) rows[i][j] = 'a' + (hash(i * 7 + j) >> 7) % 26;
}
int main(void) {
  char r[4][W];
  fill(r, 4, W);
  for (int i = 0; i < 4; i++) printf("%.*s\n", W, r[i]);
  fill(r, 4, W + 1);
  printf("not reached\n");
  return 0;
}
