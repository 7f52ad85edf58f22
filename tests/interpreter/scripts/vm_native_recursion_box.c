#include <stdio.h>
/* A recursive function whose local lives in a box, called from its own native code: the
   inner call's box is made at its start and freed at its end, so the pointer to it that
   the outer call reads after the inner one returned is refused. */
int *kept;
int depthsum(int n) {
  int mine = n * 3;
  if (n == 0) {
    kept = &mine;
    return mine;
  }
  int below = depthsum(n - 1);
  return below + mine + *kept;
}
int main() {
  printf("%d\n", depthsum(3));
  printf("not reached\n");
  return 0;
}
