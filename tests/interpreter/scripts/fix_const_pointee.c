/* Storing through a pointer to const is refused and stops the run. */
#include <stdio.h>

int main() {
  char buffer[4] = "abc";
  const char *p = buffer;
  printf("%c\n", *p);
  *p = 'x';
  printf("%s\n", buffer);
  return 0;
}
