/* A %s without width into a char array: a word that fits is taken, a longer one is
   refused, never cut silently. */
#include <stdio.h>
int main() {
  char b[4];
  printf("%d %s\n", sscanf("abc", "%s", b), b);
  sscanf("abcd", "%s", b);
  printf("not reached\n");
  return 0;
}
