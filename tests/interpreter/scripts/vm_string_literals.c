#include <stdio.h>
#include <string.h>
/* String literals as values in compiled loops: chosen by ?:, joined, indexed, compared,
   passed to the C library; then a write into one is refused as the interpreter refuses it. */
int main() {
  const char *p = 0;
  long n = 0;
  for (int i = 0; i < 6; i++) {
    p = i % 2 ? "odd\t\"q\"" : "ev" "en\n";
    n += strlen(p) + p[i % 3] + "ACGT"[i % 4];
    if (p == "x") n += 1000;
    n += strcmp(p, "even\n") == 0;
    n += strcmp("abc", i % 3 ? "abc" : "abd") == 0;
  }
  printf("%ld %s\n", n, p);
  char *w = 0;
  for (int i = 0; i < 3; i++) {
    w = "abc";
    n += w[i];
    if (i == 2) w[0] = 0;
  }
  printf("not reached %ld\n", n);
  return 0;
}
