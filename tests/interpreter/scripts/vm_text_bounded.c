#include <stdio.h>
#include <string.h>
/* strncpy in compiled loops: a count past the text fills the rest with zeros, a count within
   it leaves the copy unended (ended by the loop), a literal source, its value used. */
const char *words[] = {"pear", "fig", "banana", "kiwi"};
int main() {
  char d[12], fields[4][6];
  long sum = 0;
  int k, i;
  for (k = 0; k < 4; k++) {
    memset(d, 'x', sizeof d);
    strncpy(d, words[k], sizeof d);
    for (i = 0; i < 12; i++) sum = sum * 3 + (d[i] ? 1 : 0);
    strncpy(fields[k], words[k], 5);
    fields[k][5] = 0;
    sum += strlen(strncpy(d, "lemon", k + 2));
  }
  for (k = 0; k < 4; k++) printf("%s|", fields[k]);
  printf("%ld %c\n", sum, d[4]);
  return 0;
}
