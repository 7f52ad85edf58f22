#include <stdio.h>
/* A function compiled whole whose statement indexes a two-dimension array after a call:
   the function stays compiled, the call is made once, and the failing check reports as the
   interpreter does, from the function's line. */
int grid[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
int say(int v) { printf("say %d\n", v); return v; }
int cell(int r, int c) {
  int v = grid[r][say(c)];
  return v + grid[r % 3][say(c) / 2];
}
int main() {
  int k, s = 0;
  for (k = 0; k < 6; k++) {
    s += cell(k % 3, k);
    printf("%d %d\n", k, s);
  }
  printf("not reached\n");
  return 0;
}
