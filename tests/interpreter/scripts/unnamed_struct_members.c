/* Members of one structure whose types are unnamed structures, each of its own body: a
   tagged union of shapes reaches the members of each (they were all taken for the first
   body's), and two members of one unnamed body of text each keep their values. */
#include <stdio.h>
enum kind { CIRCLE, RECT, TRI };
struct shape {
  enum kind k;
  union {
    struct { double r; } c;
    struct { double w, h; } rc;
    struct { double b, h; int twice; } t;
  } u;
  struct { int x, y; } from, to;
};
double area(const struct shape *s) {
  switch (s->k) {
  case CIRCLE: return 3 * s->u.c.r * s->u.c.r;
  case RECT: return s->u.rc.w * s->u.rc.h;
  default: return s->u.t.twice ? s->u.t.b * s->u.t.h : 0.5 * s->u.t.b * s->u.t.h;
  }
}
int main(void) {
  struct shape sh[3];
  double total = 0;
  int i;
  for (i = 0; i < 3; i++) {
    sh[i].k = (enum kind)i;
    sh[i].from.x = i; sh[i].from.y = 2 * i; sh[i].to.x = 10 + i; sh[i].to.y = 20;
  }
  sh[0].u.c.r = 2;
  sh[1].u.rc.w = 3; sh[1].u.rc.h = 4;
  sh[2].u.t.b = 5; sh[2].u.t.h = 6; sh[2].u.t.twice = 1;
  for (i = 0; i < 3; i++) total += area(&sh[i]) + sh[i].to.x - sh[i].from.y;
  printf("%g %d %d %d\n", total, (int)sizeof sh[0].u, (int)sizeof sh[0].u.t, sh[2].to.y);
  return 0;
}
