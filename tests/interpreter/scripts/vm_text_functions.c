#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Library functions of texts whose value compiled loops use: strtok keeps its place between
   compiled and interpreted calls, the others give the library's values, and a text without
   its final zero is refused as the interpreter refuses it. */
const char *words[] = {"alpha", "beta", "gamma"};
int main() {
  char line[64], bad[4];
  long total = 0;
  int k, n = 0;
  for (k = 0; k < 3; k++) {
    strcpy(line, "12 abc 7.5 x=3 -4");
    for (char *w = strtok(line, " "); w != NULL; w = strtok(NULL, " ")) {
      n++;
      total += atoi(w) + atol(w) + (long)(atof(w) * 10) + strlen(w);
      if (strchr(w, '=')) total += 100;
      if (strrchr(w, 'b') == w + 1) total += 1000;
    }
  }
  printf("%d %ld\n", n, total);
  char *start = line;
  for (k = 0; k < 3; k++) {
    char *s = strstr(words[k], "ta");
    char *p = strpbrk(line, "0123456789");
    total += (s ? s - words[k] : -1) + (p ? p - start : -1) + strspn(words[k], "abelp") * 7 +
             strcspn(words[k], "m") * 11 + (strcmp(words[k], "beta") < 0);
  }
  printf("%ld\n", total);
  strcpy(line, "one two three four");
  char *first = 0;
  for (k = 0; k < 2; k++) first = strtok(k ? NULL : line, " ");
  printf("%s %s\n", first, strtok(NULL, " "));
  memcpy(bad, "abcd", 4);
  for (k = 0; k < 2; k++) {
    printf("k %d\n", k);
    total += strlen(k ? bad : words[k]);
  }
  printf("not reached %ld\n", total);
  return 0;
}
