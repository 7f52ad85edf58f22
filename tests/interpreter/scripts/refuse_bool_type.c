/* The _Bool type is refused. */
#include <stdio.h>
int main() {
  printf("start\n");
  _Bool b = 5;
  printf("%d\n", b);
  return 0;
}
