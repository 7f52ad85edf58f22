/* A row is an array: storing into what a pointer to arrays points to is refused. */
#include <stdio.h>

int main() {
  int m[2][3];
  int (*p)[3] = m;
  *p = 0;
  printf("not reached\n");
  return 0;
}
