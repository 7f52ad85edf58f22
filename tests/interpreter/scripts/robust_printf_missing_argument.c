/* A conversion without its argument is refused: it would print whatever the call left
   where the argument should be. */
#include <stdio.h>
int main() {
  printf("%d %s\n", 1, "one");
  printf("%s %s %d\n", "two");
  return 0;
}
