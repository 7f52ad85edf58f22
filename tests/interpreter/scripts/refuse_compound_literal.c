/* A compound literal is refused, here as an initialiser (it left the variable undefined). */
#include <stdio.h>
struct point { int x, y; };
int main() {
  printf("start\n");
  struct point p = (struct point){3, 4};
  printf("%d\n", p.x);
  return 0;
}
