/* sizeof of a dereferenced pointer, with or without parentheses, is measured from the
   types: the pointer is not followed (it may hold no address yet), and a pointer to arrays
   measures a whole row. */
#include <stdio.h>
#include <stdlib.h>

struct Pt { int x; double y; };

int main() {
  int *q;
  double **dd;
  char c[5];
  int m[2][3];
  struct Pt *ps;
  int (*rows)[3] = malloc(2 * sizeof *rows);
  printf("%d %d %d %d %d\n", (int)sizeof *q, (int)sizeof **dd, (int)sizeof(*dd), (int)sizeof c, (int)sizeof **m);
  printf("%d %d %d\n", (int)sizeof *ps, (int)sizeof *rows, (int)sizeof(**rows));
  rows[1][2] = 42;
  printf("%d\n", rows[1][2]);
  free(rows);
  return 0;
}
