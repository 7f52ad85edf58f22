/* A function written without its return type returns an int. */
#include <stdio.h>

twice(int a) { return 2 * a; }
static int count;

main() {
  count = twice(4) + twice(-1);
  printf("%d\n", count);
  return 0;
}
