#include <stdio.h>
#include <stdlib.h>
/* A library call made from native code (realloc, which moves the block) frees the block the
   loop's checks met just before: the next read through the old pointer is refused, though
   the call kept the checks' registers as they were. */
int main() {
  int *p = malloc(4 * sizeof(int));
  for (int i = 0; i < 4; i++) p[i] = i + 1;
  long s = 0;
  for (int i = 0; i < 10; i++) {
    s += p[i % 4];
    if (i == 5) {
      int *q = realloc(p, 4000 * sizeof(int));
      printf("%ld %d\n", s, q != p);
      s += p[1];
    }
  }
  printf("%ld\n", s);
  return 0;
}
