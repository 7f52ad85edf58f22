/*
 * Makes two random texts of four letters, fills table row by row and adds its last cell to a
 * total, 36 times over. table[i][j] is the answer for the first i letters of a and the first j of
 * b. Row and column 0 stand for an empty text.
 */
#include <stdio.h>
#include <string.h>
/* Dynamic programming in a 2D table: the longest common subsequence of two texts. */
#define LEN 400
int table[LEN + 1][LEN + 1];
char a[LEN + 1], b[LEN + 1];
int main() {
  unsigned seed = 3;
  int total = 0;
  for (int round = 0; round < 36; round++) {
    for (int i = 0; i < LEN; i++) {
      seed = seed * 1103515245u + 12345u;
      a[i] = "ACGT"[(seed >> 16) & 3];
      seed = seed * 1103515245u + 12345u;
      b[i] = "ACGT"[(seed >> 16) & 3];
    }
    a[LEN] = b[LEN] = 0;
    for (int i = 0; i <= LEN; i++) table[i][0] = table[0][i] = 0;
    for (int i = 1; i <= LEN; i++)
      for (int j = 1; j <= LEN; j++) {
        /* A match extends the diagonal; otherwise the better result of leaving out one letter is
           kept. */
        if (a[i - 1] == b[j - 1]) table[i][j] = table[i - 1][j - 1] + 1;
        else table[i][j] = table[i - 1][j] > table[i][j - 1] ? table[i - 1][j] : table[i][j - 1];
      }
    total += table[LEN][LEN];
  }
  printf("%d %d\n", total, (int)strlen(a));
  return 0;
}
