/*
 * Gives three brace groups to an array of two structures, more than C lets it take.
 */
#include <stdio.h>

struct pair { int a, b; };

int main() {
  struct pair ps[2] = {{1, 2}, {3, 4}, {5, 6}};
  printf("%d\n", ps[1].b);
  return 0;
}
