#include <stdio.h>
/* A pointer to a local of a function compiled whole, kept after the call has ended, is refused. */
int *kept;
int next(int *p, int k) { return p[k]; }
void keep(int x) {
  int y = x * 2;
  kept = &y;
  printf("inside %d %d\n", *kept, next(&x, 0));
}
int beyond(int x) {
  int y = 7;
  return next(&y, x);
}
int main() {
  keep(3);
  printf("within %d\n", beyond(0));
  printf("after %d\n", *kept);
  return 0;
}
