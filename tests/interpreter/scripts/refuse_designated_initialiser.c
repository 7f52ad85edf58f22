/* Designated initialisers are refused at their line. */
#include <stdio.h>
struct point { int x, y; };
int main() {
  printf("start\n");
  struct point p = { .y = 2, .x = 1 };
  printf("%d %d\n", p.x, p.y);
  return 0;
}
