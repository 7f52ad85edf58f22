#include <stdio.h>
/* sizeof of array members of several dimensions (whole, a row, an element), reached
   through a structure, a pointer, an element of an array of structures or a nested
   structure, in a loop of main and in a function compiled whole: constants of the code. */
struct pt { short x, y; };
struct grid { int m[3][4]; char c[5][2]; struct pt p[2][3]; double d[2][2][2]; int one[7]; };
struct outer { long k; struct grid g; };
long rows(const struct grid *q, int n) {
  struct grid local;
  long t = 0;
  for (int r = 0; r < n; r++)
    t += sizeof q->m / sizeof q->m[0] + sizeof local.c[1] + sizeof q->d[1] + sizeof(q->p[0]);
  return t;
}
int main(void) {
  struct grid v;
  struct grid *p = &v;
  struct grid many[4];
  struct outer o;
  long t = 0;
  int i = 0;
  for (int r = 0; r < 5; r++) {
    t += sizeof v.m + sizeof v.m[0] + sizeof(v.m[1]) + sizeof v.m[0][0];
    t += sizeof p->m[2] * 2 + sizeof v.c[1] + sizeof p->c;
    t += sizeof v.p + sizeof v.p[1] + sizeof v.p[1][2] + sizeof v.d[0][1];
    t += sizeof many[r % 4].m[i++] + sizeof o.g.m[1] + sizeof o.g.one + sizeof(p->one);
    t += sizeof v.m / sizeof v.m[0][0];
  }
  printf("%ld %d %ld\n", t, i, rows(p, 3));
  return 0;
}
