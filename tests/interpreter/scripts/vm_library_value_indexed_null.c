/* The null value of a library call indexed in a compiled loop: the run ends on the
   interpreter's report, at the third round. */
#include <stdio.h>
#include <string.h>
int main(void) {
  long acc = 0;
  for (int k = 0; k < 5; k++) {
    acc += strchr("abc", 'a' + k)[0];
    printf("%d %ld\n", k, acc);
  }
  return 0;
}
