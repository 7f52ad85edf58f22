/* sizeof of a row taken with *: the row is an array, measured whole; a row moved on by an
   addition after the star is a pointer again. */
#include <stdio.h>
int t[2][3][4];
int g[3][4];
double d[5][7];
char w[3][9];
struct s {
  int a;
  double b;
} ss[4][2];
int main(void) {
  int i = 1;
  int (*r)[4] = g;
  int *p = *g;
  char *n[3];
  printf("%d %d %d %d %d\n", (int)sizeof(*t), (int)sizeof(**t), (int)sizeof(*(t + i)), (int)sizeof(*(g + i)),
         (int)sizeof(*(r + 1)));
  printf("%d %d %d %d %d\n", (int)sizeof *(d + i), (int)sizeof(*(w + 2)), (int)sizeof(*(ss + 1)), (int)sizeof(*p),
         (int)sizeof(*(n + 1)));
  printf("%d %d %d %d\n", (int)sizeof(*(r + i) + 1), (int)sizeof(**(t + 1)), (int)sizeof(*t[1]), (int)sizeof(*(t[1] + 2)));
  return 0;
}
