#include <stdio.h>
/* An increment inside an index that runs out of range: the statement is left to the
   interpreter whole, so the variable is incremented once, as interpreted. */
int g[5];
int main() {
  int i = 0, j;
  for (j = 0; j < 8; j++) g[i++] = j;
  printf("%d\n", i);
  return 0;
}
