/* "->" on the name of an array of structures reaches its first element, also for an
   array that is itself a member. */
#include <stdio.h>

struct P { int x; int y; };
struct Poly { int n; struct P pts[3]; };

int main() {
  struct P a[3];
  struct Poly poly;
  struct Poly *pp = &poly;
  a[0].x = 5;
  a->y = 7;
  a->x += 1;
  printf("%d %d %d\n", a->x, a[0].y, (a + 1)->x = 9);
  poly.pts->x = 11;
  pp->pts->y = 12;
  printf("%d %d %d\n", poly.pts[0].x, pp->pts[0].y, a[1].x);
  return 0;
}
