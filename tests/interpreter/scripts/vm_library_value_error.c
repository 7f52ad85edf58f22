#include <stdio.h>
#include <stdlib.h>
/* sprintf's value used in a compiled loop, its text outgrowing the buffer on the fifth
   round: the call reports as interpreted and the run ends there. */
char small[8];
int main() {
  int i, total = 0;
  for (i = 0; i < 6; i++) {
    total += sprintf(small, "%d", i * 3000000) + (int)strtol(small, NULL, 10);
    printf("%d %s\n", total, small);
  }
  printf("not reached %d\n", total);
  return 0;
}
