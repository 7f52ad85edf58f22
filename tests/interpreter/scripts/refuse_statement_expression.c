/* A statement expression is refused. */
#include <stdio.h>
int main() {
  int x = ({ int t = 3; t * 2; });
  printf("%d\n", x);
  return 0;
}
