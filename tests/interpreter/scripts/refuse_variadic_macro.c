/* A macro with a variable number of arguments is refused where it is defined. */
#include <stdio.h>
#define SHOW(format, ...) printf(format, __VA_ARGS__)
int main() {
  SHOW("%d\n", 3);
  return 0;
}
