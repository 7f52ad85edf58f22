/* Large local tables: a counting sort whose table of counts (100000 ints) is a local array
   of the function, and a sieve of Eratosthenes over a local array of 300000 chars. Each is
   called several times; the tables start at zero on every call. */
#include <stdio.h>

#define RANGE 100000
#define LIMIT 300000

/* Sorts n numbers below RANGE by counting them; returns a checksum of the sorted order. */
long counting_sort(int *a, int n) {
  int count[RANGE];
  int i, v, k = 0;
  long check = 0;
  for (i = 0; i < RANGE; i++) count[i] = 0;
  for (i = 0; i < n; i++) count[a[i]]++;
  for (v = 0; v < RANGE; v++)
    while (count[v]-- > 0) a[k++] = v;
  for (i = 0; i < n; i++) check = (check * 31 + a[i]) % 1000003;
  return check;
}

/* Counts the primes below limit. */
int sieve(int limit) {
  char composite[LIMIT];
  int i, j, primes = 0;
  for (i = 0; i < limit; i++) composite[i] = 0;
  for (i = 2; i < limit; i++) {
    if (composite[i]) continue;
    primes++;
    for (j = 2 * i; j < limit; j += i) composite[j] = 1;
  }
  return primes;
}

int main(void) {
  static int numbers[50000];
  unsigned seed = 12345;
  long total = 0;
  int round, i, primes = 0;
  for (round = 0; round < 60; round++) {
    for (i = 0; i < 50000; i++) {
      seed = seed * 1103515245u + 12345u;
      numbers[i] = (seed >> 8) % RANGE;
    }
    total += counting_sort(numbers, 50000);
    primes += sieve(LIMIT - round * 100);
  }
  printf("checksums %ld, primes %d\n", total, primes);
  return 0;
}
