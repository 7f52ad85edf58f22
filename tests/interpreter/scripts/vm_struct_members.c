#include <stdio.h>
/* Members of global structures and of arrays of them compile in loops; a bit field is left
   to the interpreter; an index out of range is reported as interpreted. */
struct point { int x; double y; char tag; unsigned short w; };
struct point pts[6], origin;
union num { int i; unsigned char b[4]; } u;
struct flags { unsigned lo : 3; int v; } fl[3];
int main() {
  int i, s = 0;
  for (i = 0; i < 6; i++) { pts[i].x = i * i; pts[i].y = i / 4.0; pts[i].tag = 'a' + i; pts[i].w = 65530 + i; }
  for (i = 0; i < 6; i++) { s += pts[i].x + pts[i].tag; origin.y += pts[i].y * pts[i].x; origin.x -= pts[i].w; }
  printf("%d %.3f %d %u\n", s, origin.y, origin.x, pts[5].w);
  for (i = 0; i < 5; i++) u.i = u.i * 7 + i;
  printf("%d\n", u.i);
  for (i = 0; i < 3; i++) { fl[i].v = i * 5; fl[i].lo = i + 6; }
  printf("%d %u\n", fl[2].v, fl[2].lo);
  for (i = 0; i < 8; i++) s += pts[i].x;
  printf("%d\n", s);
  return 0;
}
