#include <stdio.h>
#include <string.h>
/* A loop of library calls (strlen, strcmp, strchr) in a function left interpreted (its
   pointer to printf), reached again by recursion while it runs: each run of the loop, the
   copies' too, makes the calls with the texts of its own round. */
const char *words[] = {"alpha", "be", "gamma", "delta", "epsilon"};
long walk(int depth, const char *tail) {
  int (*say)(const char *, ...) = printf;
  long n = 0;
  for (int i = 0; i < 5; i++) {
    n += (long)strlen(words[i]) * 3 + (strcmp(words[i], tail) > 0) + (strchr(words[i], tail[0]) != 0);
    if (depth > 0 && i == 2) n += walk(depth - 1, words[(depth + i) % 5]);
  }
  say("%d %s %ld\n", depth, tail, n);
  return n;
}
int main() {
  long t = 0;
  for (int r = 0; r < 3; r++) t += walk(3, r == 1 ? "delta" : "c");
  printf("%ld\n", t);
  return 0;
}
