/* The value of a library call indexed in a compiled loop (strncpy(d, s, n)[2],
   strchr(s, c)[1], strrchr(s, c)[0]), in functions and in main's loop: every function
   compiles, and no statement stays interpreted. */
#include <stdio.h>
#include <string.h>
static long letters(const char *s, int n) {
  char buf[16];
  long acc = 0;
  for (int i = 0; i < n; i++) acc += strncpy(buf, s, 8)[i % 8] * (i + 1);
  return acc;
}
static int after(const char *s, int c) {
  int n = 0;
  for (const char *p = s; *p; p++)
    if (*p == c) n += strchr(p, c)[1] + strrchr(s, c)[0];
  return n;
}
int main(void) {
  const char *words[] = {"abcdefgh", "pointers", "arrays!!", "switches"};
  char dst[12];
  long sum = 0;
  for (int k = 0; k < 400; k++) {
    sum += letters(words[k % 4], k % 9) + after(words[k % 4], "aeiso"[k % 5]);
    sum += strcpy(dst, words[(k + 1) % 4])[k % 8] + strchr(words[k % 4], words[k % 4][k % 8])[0];
  }
  printf("%ld\n", sum);
  return 0;
}
