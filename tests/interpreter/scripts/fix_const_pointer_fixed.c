/* A const pointer keeps its target: assigning to it is refused and stops the run, while
   storing through it is allowed. */
#include <stdio.h>

int main() {
  char buffer[4] = "abc";
  char *const q = buffer;
  *q = 'x';
  printf("%s\n", buffer);
  q = buffer + 1;
  printf("%s\n", q);
  return 0;
}
