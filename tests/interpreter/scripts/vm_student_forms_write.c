#include <stdio.h>
/* A compiled loop condition that stores through a post-incremented pointer writes past
   its buffer: the interpreter's report, at the line of the loop, and the run stops. */
void upper(char *d, const char *s) { while ((*d++ = (*s >= 'a' && *s <= 'z') ? *s - 32 : *s)) s++; }
int main(void) {
  char big[8], small[4];
  upper(big, "abc");
  printf("%s\n", big);
  upper(small, "abcd");
  printf("not reached %s\n", small);
  return 0;
}
