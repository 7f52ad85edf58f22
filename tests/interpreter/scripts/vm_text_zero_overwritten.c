/* Texts a compiled loop checks again after the script wrote over their final zero: a zero
   further on still ends the text, one earlier shortens it, and a text left without any
   is refused as the interpreter refuses it. */
#include <stdio.h>
#include <string.h>
int main() {
  char buf[8] = "abc";
  long n = 0;
  int k;
  for (k = 0; k < 3; k++) {
    n = n * 10 + strlen(buf);
    if (k == 0) buf[3] = 'd';
    if (k == 1) buf[1] = 0;
  }
  printf("%ld\n", n);
  memcpy(buf, "abcdefg", 8);
  for (k = 0; k < 2; k++) {
    printf("k %d\n", k);
    n += strlen(buf + 4);
    buf[7] = 'x';
  }
  printf("not reached %ld\n", n);
  return 0;
}
