/* A library call's value indexed past the end of the object it points into, in a compiled
   function's loop: the read reports as interpreted at the fourth round of the second call. */
#include <stdio.h>
#include <string.h>
static long letters(const char *s, int n) {
  char buf[6];
  long acc = 0;
  for (int i = 0; i < n; i++) {
    acc += strncpy(buf, s, 6)[i * 2];
    printf("%d %ld\n", i, acc);
  }
  return acc;
}
int main(void) {
  printf("%ld\n", letters("course", 3));
  printf("%ld\n", letters("course", 5));
  return 0;
}
