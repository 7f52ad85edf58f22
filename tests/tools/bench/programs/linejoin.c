/* Lines built word by word with strcat from the rows of a table of words, emptied with
   strcpy, then measured with strlen and searched with strchr. */
#include <stdio.h>
#include <string.h>

char words[8][8] = {"alpha", "beta", "gamma", "delta", "eps", "zeta", "eta", "theta"};

int main(void) {
  char line[80];
  long total = 0;
  for (int r = 0; r < 100000; r++) {
    strcpy(line, "");
    for (int k = 0; k < 8; k++) {
      strcat(line, words[(k + r) & 7]);
      strcat(line, " ");
    }
    total += strlen(line) + (strchr(line, 'z') - line);
  }
  printf("%ld\n", total);
  return 0;
}
