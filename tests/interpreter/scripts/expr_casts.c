/*
 * One object is viewed through several pointer types, and integers are narrowed or turned into
 * enumerators by casts.
 */
#include <stdio.h>
/* Casts by type name: typedefs, structure pointers through void pointers, enumerations. */
typedef unsigned char byte;
typedef int* intptr;
struct point {
  int x;
  int y;
};
typedef struct point point_t;
enum color { RED, GREEN = 5, BLUE };

int main() {
  struct point p;
  void* any;
  struct point* pp;
  point_t* qq;
  int n = 300;
  intptr ip;
  enum color c;
  p.x = 3;
  p.y = 4;
  any = &p;
  pp = (struct point*)any;
  qq = (point_t*)any;
  printf("%d %d %d\n", pp->x, qq->y, (int)((struct point*)any)->y);
  /* Conversion to byte keeps the value modulo 256: 300 gives 44 and 301 gives 45. */
  printf("%d %d\n", (byte)n, (int)(byte)(n + 1));
  ip = (intptr)&n;
  printf("%d\n", *ip);
  c = (enum color)6;
  printf("%d %d\n", c, (int)(enum color)BLUE);
  /* Casting to char pointers measures the step of pp + 1 in bytes, the size of the structure. */
  printf("%ld\n", (long)((char*)(pp + 1) - (char*)pp));
  return 0;
}
