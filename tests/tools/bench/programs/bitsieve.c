/* A sieve over a bit set written with macros: SET and TEST expand to compound
   assignments and masks in parentheses, used as statements and conditions. */
#include <stdio.h>
#include <stdlib.h>

#define SET(a, i) ((a)[(i) >> 5] |= (1u << ((i) & 31)))
#define TEST(a, i) ((a)[(i) >> 5] & (1u << ((i) & 31)))
#define CLEAR(a, i) ((a)[(i) >> 5] &= ~(1u << ((i) & 31)))

int count_primes(unsigned *comp, int n) {
  int count = 0;
  for (int i = 2; i < n; i++) {
    if (!TEST(comp, i)) {
      count++;
      for (int k = i * 2; k < n; k += i) SET(comp, k);
    }
  }
  return count;
}

int main(void) {
  int n = 3000000;
  unsigned *comp = calloc(n / 32 + 1, sizeof(unsigned));
  int total = 0;
  for (int r = 0; r < 3; r++) {
    for (int i = 0; i < n; i++) CLEAR(comp, i);
    total += count_primes(comp, n - r * 1000);
  }
  printf("%d\n", total);
  free(comp);
  return 0;
}
