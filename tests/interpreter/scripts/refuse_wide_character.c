/* Wide character literals are refused. */
#include <stdio.h>
int main() {
  printf("start\n");
  printf("%d\n", (int)L'a');
  return 0;
}
