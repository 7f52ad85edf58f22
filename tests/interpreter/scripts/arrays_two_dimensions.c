/* Two-dimensional arrays used as pointers: rows decay to pointers to their first element,
   pointers to arrays step by whole rows, and array parameters with several bounds take
   rows. */
#include <stdio.h>
#include <string.h>
/* Element access through -> and . on the rows of pts and on the array inside Grid is checked near
   the end of main. */
struct Pt { int x, y; };
struct Grid { int cells[2][3]; char name[8]; };
typedef int row[3];
int total(int (*m)[3], int n) {
  int s = 0, i, j;
  for (i = 0; i < n; i++) for (j = 0; j < 3; j++) s += m[i][j];
  return s;
}
/* The count is tested before it drops, so n of 0 gives 0; r walks on through memory without regard
   to row ends. */
int sumrow(int *r, int n) { int s = 0; while (n--) s += *r++; return s; }
void names_fill(char t[][6], int n) { int i; for (i = 0; i < n; i++) sprintf(t[i], "n%d", i); }
double trace(double a[3][3]) { return a[0][0] + a[1][1] + a[2][2]; }
int cube_sum(int c[][2][2]) { return c[1][1][1] + c[0][1][0]; }
int by_typedef(row r[], int n) { return r[n - 1][2]; }
int main() {
  int m[2][3] = {{1, 2, 3}, {4, 5, 6}};
  int c[2][2][2] = {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}};
  double d[3][3] = {{1.5, 0, 0}, {0, 2.5, 0}, {0, 0, 3}};
  char names[3][6];
  struct Pt pts[2][2];
  struct Grid g;
  struct Grid *pg = &g;
  int (*p)[3];
  int (*q[2])[3];
  int *r;
  int (*pc)[2][2] = c;
  printf("%d %d %d %d\n", **m, *(*(m + 1) + 2), *m[1], (*(m + 1))[1]);
  /* Here *m + 4 steps by int, not by row: past the three ints of row 0 it lands on m[1][1], which
     is 5. */
  printf("%d %d %d\n", *(m[1] + 2), m[1][0], *(*m + 4));
  printf("%d %d %d %d\n", (int)sizeof(m), (int)sizeof(m[0]), (int)sizeof(*m), (int)sizeof(**m));
  p = m;
  printf("%d %d %d\n", (int)sizeof(p), (int)sizeof(*p), (int)sizeof(p[0]));
  /* Each step of p is a whole row of three ints; m + 2, one past the last row, is only compared. */
  for (p = m; p < m + 2; p++) printf("[%d %d %d]", (*p)[0], p[0][1], *(*p + 2));
  printf("\n");
  p = m + 1;
  /* The difference of two row pointers counts rows, so p - m is 1, and p[-1][2] goes back to row 0
     for 3. */
  printf("%d %d %d\n", (int)(p - m), p[-1][2], p == &m[1]);
  q[0] = m; q[1] = m + 1;
  printf("%d %d\n", q[1][0][2], (*q[0])[1]);
  r = m[1];
  /* Six ints from *m run on from row 0 into row 1: 6 + 15 = 21. */
  printf("%d %d %d\n", sumrow(m[0], 3), sumrow(r, 3), sumrow(*m, 6));
  printf("%d %d\n", total(m, 2), total(m + 1, 1));
  /* For cube_sum, c[1][1][1] = 8 and c[0][1][0] = 3 give 11. */
  printf("%d %d %d %d\n", c[1][0][1], ***c, *(*(*(c + 1) + 1) + 1), cube_sum(c));
  printf("%d %d\n", pc[1][1][0], (*pc)[1][1]);
  printf("%.1f %.1f\n", trace(d), *(*(d + 1) + 1));
  names_fill(names, 3);
  /* Five letters and the terminating null fill the six bytes of the row exactly. */
  strcpy(names[2], "trois");
  printf("%s %s %s %c %c\n", names[0], *(names + 1), names[2], **names, *names[2]);
  pts[1][0].x = 7; pts[1][0].y = 8;
  printf("%d %d %d\n", pts[1]->x, (*(pts + 1))->y, (pts[1] + 0)->x);
  g.cells[1][2] = 42;
  printf("%d %d %d\n", pg->cells[1][2], *(*(g.cells + 1) + 2), by_typedef(m, 2));
  printf("%d %d\n", (int)sizeof(g.cells[0]), (int)sizeof(pg->cells));
  {
    row *rp = m;
    row r2 = {7, 8, 9};
    printf("%d %d %d\n", rp[1][1], r2[2], (int)sizeof(*rp));
  }
  {
    int *flat = (int *)m;
    /* The cast gives the flat pointer its row length of three again, so back[1][2] is flat[5],
       which is 6. */
    int (*back)[3] = (int (*)[3])flat;
    printf("%d %d %d\n", back[1][2], ((int (*)[3])flat)[1][0], (int)sizeof(int (*)[3]));
  }
  return 0;
}
