/* A goto whose label is nowhere in the function is reported and stops the run; gotos that
   find their label, forwards, backwards and out of nested loops, run on. */
#include <stdio.h>

int find(int n) {
  int i, j;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++)
      if (i * j == n) goto found;
  return -1;
found:
  return i * 10 + j;
}

int count(int n) {
  int k = 0;
again:
  k++;
  if (k < n) goto again;
  return k;
}

int broken(int n) {
  if (n > 0) {
    goto nowhere;
  }
  return n;
}

int main() {
  printf("%d %d %d\n", find(6), find(100), count(4));
  printf("%d\n", broken(1));
  printf("not reached\n");
  return 0;
}
