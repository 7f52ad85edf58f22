/* A typedef of a pointer to arrays is refused with a limitation. */
#include <stdio.h>

typedef int (*rows3)[3];

int main() {
  printf("not reached\n");
  return 0;
}
