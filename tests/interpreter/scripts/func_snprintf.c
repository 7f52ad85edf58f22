/* snprintf writes at most size - 1 bytes of its text and the final zero, gives the length
   of the whole text, and takes a null destination with the size 0; a size larger than
   the destination is refused. */
#include <stdio.h>
#include <string.h>
int label(char *out, int size, int k) { return snprintf(out, size, "item-%03d/%s", k, k % 2 ? "odd" : "even"); }
int main() {
  char b[8];
  int k, n;
  for (k = 0; k < 4; k++) {
    n = snprintf(b, 2 + 2 * k, "%d:%s", k * 1111, "xyz");
    printf("%d [%s]\n", n, b);
  }
  printf("%d ", snprintf(NULL, 0, "%5.1f%%", 99.44));
  n = snprintf(b, 0, "untouched");
  printf("%d [%s] ", n, b);
  n = snprintf(b, 1, "x");
  printf("%d [%s]\n", n, b);
  for (k = 0; k < 2; k++) {
    n = label(b, sizeof b, k);
    printf("%d [%s] %d\n", n, b, (int)strlen(b));
  }
  for (k = 7; k < 12; k++) {
    n = snprintf(b, k, "%d", k * 1000001);
    printf("%d [%s]\n", n, b);
  }
  return 0;
}
