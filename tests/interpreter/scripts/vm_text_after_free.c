/* A text checked in a compiled loop is checked again once a block was freed: the text of a
   freed block is refused as the interpreter refuses it. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main() {
  char *p = (char *)malloc(16);
  long n = 0;
  int k;
  strcpy(p, "abcdef");
  for (k = 0; k < 3; k++) {
    n += strlen(p);
    if (k == 1) free(p);
  }
  printf("not reached %ld\n", n);
  return 0;
}
