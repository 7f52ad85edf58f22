/*
 * Builds lines by cycling through a fixed text or by drawing letters against cumulative weights,
 * and hands each to put_line, which updates the checksum and line count. The generator state and
 * both totals are global, so the order of calls in main affects the checksum.
 */
#include <stdio.h>
#include <string.h>
/* A fasta-like generator: lines of 60 letters drawn from weighted tables, checksummed. */
#define IM 139968
#define IA 3877
#define IC 29573
unsigned last = 42;
double gen(double max) {
  last = (last * IA + IC) % IM;
  return max * last / IM;
}
long sum;
int lines;
void put_line(char *line, int n) {
  int i;
  for (i = 0; i < n; i++) sum = (sum * 31 + line[i]) % 1000000007;
  lines++;
}
void random_lines(const char *letters, const double *cumul, int count, int n) {
  char line[61];
  int i, k;
  while (n > 0) {
    int m = n < 60 ? n : 60;
    for (i = 0; i < m; i++) {
      double r = gen(1.0);
      /* Stops at the first bound not below r: with 0.3 and 0.5, r = 0.4 picks letter 1. The last
         letter needs no test, so k stays in range. */
      for (k = 0; k < count - 1 && cumul[k] < r; k++) {
      }
      line[i] = letters[k];
    }
    line[m] = 0;
    put_line(line, m);
    n -= m;
  }
}
void repeat_lines(const char *alu, int len, int n) {
  char line[61];
  int pos = 0, i;
  while (n > 0) {
    int m = n < 60 ? n : 60;
    for (i = 0; i < m; i++) {
      line[i] = alu[pos];
      /* The position carries over from one line to the next. */
      pos = pos + 1 == len ? 0 : pos + 1;
    }
    put_line(line, m);
    n -= m;
  }
}
int main() {
  const char *alu = "GGCCGGGCGCGGTGGCTCACGCCTGTAATCCCAGCACTTTGGGAGGCCGAGGCGGGCGGATCACCTGAGGTCAGGAGTTCGAGACCAGCCTGGCCAACATGGTGAAACCCCGTCTCTACTAAAAATACAAAAATTAGCCGGG";
  double cumul[4] = {0.3, 0.5, 0.7, 1.0};
  double cumul2[15];
  int i;
  for (i = 0; i < 15; i++) cumul2[i] = (i + 1) / 15.0;
  repeat_lines(alu, (int)strlen(alu), 200000);
  random_lines("acgt", cumul, 4, 150000);
  random_lines("acgtBDHKMNRSVWY", cumul2, 15, 100000);
  printf("%d %ld\n", lines, sum);
  return 0;
}
