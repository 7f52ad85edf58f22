/* __attribute__ is refused. */
#include <stdio.h>
static int twice(int x) __attribute__((unused));
static int twice(int x) { return 2 * x; }
int main() {
  printf("%d\n", twice(2));
  return 0;
}
