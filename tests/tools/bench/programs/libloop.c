/*
 * Sums the results of character functions over a fixed text and tallies rand by its last digit.
 */
#include <stdio.h>
#include <stdlib.h>
#include <ctype.h>
/* Library calls in tight loops: character classes, abs and rand. */
int main(void) {
  static char text[4096];
  long letters = 0, upper = 0, dist = 0, hist[10] = {0};
  srand(11);
  for (int i = 0; i < 4095; i++) text[i] = (char)(32 + (i * 73) % 95);
  for (int r = 0; r < 100; r++) {
    /* The last byte of the static array stays zero, which ends this loop. */
    for (int i = 0; text[i]; i++) {
      if (isalpha(text[i])) letters++;
      upper += toupper(text[i]);
      dist += abs(text[i] - 'm');
    }
    for (int i = 0; i < 4000; i++) hist[rand() % 10]++;
  }
  printf("%ld %ld %ld", letters, upper, dist);
  /* Prints whether each digit came up, not how often, as the rand sequence differs between C
     libraries. */
  for (int i = 0; i < 10; i++) printf(" %ld", hist[i] > 0);
  printf("\n");
  return 0;
}
