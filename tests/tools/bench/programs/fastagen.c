/*
 * Turns each random draw into a letter with a single array read. main first spreads the weights
 * over lookup, then fills lines from it, hashing them all and printing one in 2500.
 */
#include <stdio.h>
/* A pseudo-random sequence generator: a linear congruential sequence picks characters
   through a cumulative lookup table, written out in lines. */
#define IM 139968
#define IA 3877
#define IC 29573
#define WIDTH 60
static const char letters[] = "acgtBDHKMNRSVWY";
static double weights[] = { 0.27, 0.12, 0.12, 0.27, 0.02, 0.02, 0.02, 0.02, 0.02,
                            0.02, 0.02, 0.02, 0.02, 0.02, 0.02 };
/* next() stays below 139968, so the index next() / 16 is at most 8747. */
char lookup[IM / 16 + 1];
int last = 42;
int next(void) { last = (last * IA + IC) % IM; return last; }
int main() {
  double cumulative = 0;
  int k = 0;
  for (int i = 0; i < 15; i++) {
    /* The first weight reaches 2361.96, giving entries 0 to 2361 the letter a. */
    cumulative += weights[i];
    while (k <= IM / 16 && k < cumulative * (IM / 16)) lookup[k++] = letters[i];
  }
  while (k <= IM / 16) lookup[k++] = letters[14];
  char line[WIDTH + 1];
  unsigned long hash = 0;
  for (int n = 0; n < 90000; n++) {
    for (int j = 0; j < WIDTH; j++) line[j] = lookup[next() / 16];
    line[WIDTH] = 0;
    for (int j = 0; j < WIDTH; j++) hash = hash * 31 + line[j];
    if (n % 2500 == 0) puts(line);
  }
  printf("%lu\n", hash);
  return 0;
}
