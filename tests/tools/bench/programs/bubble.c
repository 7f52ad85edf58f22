#include <stdio.h>
/* A bubble sort in a function taking an array and an int* counter. */
void tri_bulle(int t[], int n, int *swaps) {
  int i, j, tmp;
  for (i = 0; i < n - 1; i++)
    for (j = 0; j < n - 1 - i; j++)
      if (t[j] > t[j + 1]) {
        tmp = t[j];
        t[j] = t[j + 1];
        t[j + 1] = tmp;
        (*swaps)++;
      }
}
int data[3000];
int main() {
  unsigned seed = 1;
  int i, swaps = 0;
  for (i = 0; i < 3000; i++) {
    seed = seed * 1103515245u + 12345u;
    data[i] = (int)((seed >> 8) % 100000);
  }
  tri_bulle(data, 3000, &swaps);
  printf("%d %d %d %d\n", data[0], data[1500], data[2999], swaps);
  return 0;
}
