/* An index past the end of a row reached through a pointer to arrays is refused. */
#include <stdio.h>

int main() {
  int m[2][3] = {{1, 2, 3}, {4, 5, 6}};
  int (*p)[3] = m + 1;
  printf("%d\n", p[0][2]);
  p[0][3] = 1;
  printf("not reached\n");
  return 0;
}
