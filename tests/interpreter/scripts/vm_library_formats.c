#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <limits.h>
/* Plain decimals and texts written by the printf family from compiled loops, at the ends of
   their ranges and beside conversions with flags, widths and lengths; then a freed text
   compared inside a loop. */
int main() {
  char buf[128];
  char *p;
  int ints[4] = {INT_MIN, -1, 0, INT_MAX};
  long longs[4] = {LONG_MIN, -7, 0, LONG_MAX};
  int i, same = 0;
  for (i = 0; i < 4; i++) {
    sprintf(buf, "%d|%i|%ld|%li|%s|%5d|%-3d|%+d|%hd|%.3s|%%", ints[i], ints[i], longs[i], longs[i], "t", i, i, ints[i],
            ints[i], "abcdef");
    printf("%s %d\n", buf, (int)strlen(buf));
  }
  p = malloc(8);
  strcpy(p, "mot");
  for (i = 0; i < 5; i++) {
    if (strcmp(p, "mot") == 0) same++;
    if (i == 2) free(p);
  }
  printf("not reached %d\n", same);
  return 0;
}
