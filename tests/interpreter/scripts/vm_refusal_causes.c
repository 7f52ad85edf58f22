/* -v names what keeps a statement or a function interpreted, and why. */
#include <stdio.h>

struct grid {
  int cell[3][3];
};
struct grid board;
int cube[2][3][4];

int comma(int n) {
  int k, s = 0;
  /* The comma operator discards k and yields n, so s grows by n each pass: comma(3) returns 9. */
  for (k = 0; k < n; k++) s += (k, n);
  return s;
}

int rows(int n) {
  int k, s = 0;
  for (k = 0; k < n; k++) s += sizeof(*(cube + k));
  return s;
}

int member(int n) {
  int k, s = 0;
  /* k indexes both dimensions, so n must not exceed 3; board is a zeroed global, so member(3)
     gives 0. */
  for (k = 0; k < n; k++) s += board.cell[k][k];
  return s;
}

int local_union(int n) {
  union {
    int i;
    float f;
  } u;
  u.i = n;
  return u.i;
}

int no_value(int a) {
  if (a) return 3;
}

int main(void) {
  printf("%d %d %d %d %d\n", comma(3), rows(2) > 0, member(3), local_union(4), no_value(1));
  return 0;
}
