/*
 * Scans a fixed text 2000 times with one pointer, then prints the tallies and the sum of the
 * numbers read.
 */
#include <stdio.h>
/* A tokenizer walking a char*: words, numbers and other characters counted. */
char text[] = "int main ( ) { return 42 + x1 * (y - 7) ; } /* some words 123 and 4567 */ ";
int main() {
  int words = 0, numbers = 0, others = 0, round;
  long digits = 0;
  char *p;
  for (round = 0; round < 2000; round++) {
    p = text;
    while (*p) {
      if (*p == ' ') { p++; continue; }
      /* Tested before digits, so x1 is one word and its 1 is not added to digits. */
      if ((*p >= 'a' && *p <= 'z') || *p == '_') {
        while ((*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '_') p++;
        words++;
      } else if (*p >= '0' && *p <= '9') {
        long v = 0;
        while (*p >= '0' && *p <= '9') { v = v * 10 + (*p - '0'); p++; }
        digits += v;
        numbers++;
      } else {
        others++;
        p++;
      }
    }
  }
  printf("%d %d %d %ld\n", words, numbers, others, digits);
  return 0;
}
