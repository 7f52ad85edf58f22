/* A do body must be followed by while: any other word stops the run as a failure. */
#include <stdio.h>
int main() {
  int i = 0;
  do { i++; printf("in %d\n", i); } until (i > 3);
  printf("after %d\n", i);
  return 0;
}
