/* The 0/1 knapsack by dynamic programming: the table dp[i][c] (best value with the first i
   objects and a capacity c) is a variable-length array sized by the problem, and the
   objects taken are found again by walking the table back into a second one. */
#include <stdio.h>

int knapsack(int n, int cap, const int *w, const int *v, int *taken) {
  int dp[n + 1][cap + 1];
  int chosen[n];
  int i, c, count = 0;
  for (i = 0; i <= n; i++) {
    for (c = 0; c <= cap; c++) {
      if (i == 0 || c == 0)
        dp[i][c] = 0;
      else if (w[i - 1] <= c && v[i - 1] + dp[i - 1][c - w[i - 1]] > dp[i - 1][c])
        dp[i][c] = v[i - 1] + dp[i - 1][c - w[i - 1]];
      else
        dp[i][c] = dp[i - 1][c];
    }
  }
  /* Walk back: an object was taken where the value changes from the row above. */
  c = cap;
  for (i = n; i > 0; i--) {
    chosen[i - 1] = dp[i][c] != dp[i - 1][c];
    if (chosen[i - 1]) c -= w[i - 1];
  }
  for (i = 0; i < n; i++) count += chosen[i];
  *taken = count;
  return dp[n][cap];
}

int main(void) {
  int w[40], v[40];
  int round, i, taken, total = 0, items = 0;
  unsigned seed = 7;
  for (round = 0; round < 6000; round++) {
    int n = 10 + round % 30;
    int cap = 50 + (round * 37) % 250;
    for (i = 0; i < n; i++) {
      seed = seed * 1103515245u + 12345u;
      w[i] = 1 + (seed >> 16) % 40;
      seed = seed * 1103515245u + 12345u;
      v[i] = 1 + (seed >> 16) % 100;
    }
    total += knapsack(n, cap, w, v, &taken);
    items += taken;
  }
  printf("best values %d, objects taken %d\n", total, items);
  return 0;
}
