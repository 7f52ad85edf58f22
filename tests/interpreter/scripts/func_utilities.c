/* Script utilities: splitting a line into words (quotes and escapes, a word table that
   bounds the count), and filling and comparing test arrays under a mask. */
#include <stdio.h>
#include <string.h>
int main() {
  char line[80], copy[80];
  char* words[4];
  int n = 0, i;
  short a[6], b[6];
  strcpy(line, "alpha \"two words\" gam\\ ma delta epsilon\nignored");
  strcpy(copy, line);
  G__split(line, copy, &n, words);
  printf("n=%d line=%s\n", n, words[0]);
  for (i = 1; i <= n; i++) printf("[%s]", words[i]);
  printf("\n");
  G__setarray(a, 6, 0xff, "inc");
  G__setarray(b, 6, 0xff, "inc");
  b[4] = 0x104;
  printf("%d\n", G__cmparray(a, b, 6, 0xff));
  b[2] = 9;
  printf("%d\n", G__cmparray(a, b, 6, 0xffff));
  G__setarray(a, 5, 0xffff, "check1");
  printf("%x %x %x\n", a[0] & 0xffff, a[1] & 0xffff, a[5]);
  return 0;
}
