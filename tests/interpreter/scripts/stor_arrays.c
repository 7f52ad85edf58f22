/*
 * Exercises array initialisers, row-major layout and sizeof on global and local arrays.
 */
#include <stdio.h>

/* Cells left out of a short row are zero: the rows print 5 6 0 0 and 9 0 0 0. */
int grid[3][4] = {{1, 2, 3, 4}, {5, 6}, {9}};
/* Without inner braces the values fill row after row, so flat[1][2] is the one left at zero. */
int flat[2][3] = {1, 2, 3, 4, 5};
int open[] = {10, 20, 30, 40};
char word[] = "abc";
char names[][6] = {"un", "deux", "trois"};
/* The three characters fill the array and leave no room for a final zero, so it is printed with
   %c, never %s. */
char exact[3] = "xyz";
double cube[2][2][2];

int main() {
  int i, j, k;
  int local[5] = {1, 2};
  char copy[] = "abc";
  int *end = &local[5];
  for (i = 0; i < 3; i++) {
    for (j = 0; j < 4; j++) printf("%d ", grid[i][j]);
    printf("\n");
  }
  for (i = 0; i < 2; i++) printf("%d %d %d\n", flat[i][0], flat[i][1], flat[i][2]);
  for (i = 0; i < 2; i++)
    for (j = 0; j < 2; j++)
      for (k = 0; k < 2; k++) cube[i][j][k] = i * 4 + j * 2 + k + 0.5;
  /* 4 + 0 + 1 + 0.5 gives 5.5, and 0 + 2 + 1 + 0.5 gives 3.5. */
  printf("%.1f %.1f\n", cube[1][0][1], cube[0][1][1]);
  printf("%d %d %d %d\n", local[0], local[1], local[4], (int)(end - local));
  copy[0] = 'X';
  printf("%s %s %s %c%c%c\n", copy, word, names[2], exact[0], exact[1], exact[2]);
  printf("%d %d %d %d %d\n", (int)sizeof(grid), (int)sizeof(grid[1]), (int)sizeof(grid[1][2]), (int)sizeof(open),
         (int)(sizeof(open) / sizeof(open[0])));
  printf("%d %d %d %d\n", (int)sizeof(word), (int)sizeof(names), (int)sizeof(cube), (int)sizeof(cube[1]));
  return 0;
}
