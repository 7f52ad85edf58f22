/* A function returning a pointer to arrays is refused with a limitation. */
#include <stdio.h>

int g[2][3];

int (*rows(void))[3] {
  return g;
}

int main() {
  printf("%d\n", rows()[1][1]);
  return 0;
}
