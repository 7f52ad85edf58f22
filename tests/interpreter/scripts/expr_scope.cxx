#include <stdio.h>
// The global scope operator reaches a global hidden by a local of the same name.
int level = 1;

int main() {
  int level = 2;
  printf("%d %d\n", level, ::level);
  ::level = 10;
  ::level += level;
  printf("%d %d\n", level, ::level);
  return 0;
}
