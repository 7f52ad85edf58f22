/* Sieve of Eratosthenes: primes below 200, their count and sum, and twin primes. */
#include <stdio.h>

#define LIMIT 200

char composite[LIMIT];

/* Relies on composite starting as all zeros, and leaves it marked for main, which must call this
   before reading the table. */
int sieve(int limit) {
  int i, j, count = 0;
  for (i = 2; i < limit; i++) {
    if (composite[i]) continue;
    count++;
    /* Smaller multiples of i already have a smaller prime factor: for 7, marking starts at 49
       because 14 to 42 are done. */
    for (j = i * i; j < limit; j += i) composite[j] = 1;
  }
  return count;
}

int main() {
  int i, sum = 0, shown = 0;
  int count = sieve(LIMIT);
  for (i = 2; i < LIMIT; i++) {
    if (composite[i]) continue;
    sum += i;
    printf("%4d", i);
    if (++shown % 10 == 0) printf("\n");
  }
  printf("\ncount=%d sum=%d\n", count, sum);
  printf("twins:");
  for (i = 3; i + 2 < LIMIT; i += 2)
    if (!composite[i] && !composite[i + 2]) printf(" (%d,%d)", i, i + 2);
  printf("\n");
  return 0;
}
