#include <stdio.h>
/* Double divisions made after a call of their statement (a divisor never zero here): the
   loops and functions compile whole, with no statement left to the interpreter. */
int calls;
double weight(int i) { calls++; return (i % 17) * 0.25 + 1.0; }
float half(int i) { calls++; return 0.5f * (float)(i + 1); }
double mean(int n) {
  double t = 0;
  for (int r = 0; r < n; r++) t += weight(r) / (r + 1) + r / weight(r);
  return t / n;
}
int main(void) {
  double total = 0;
  int above = 0;
  for (int r = 0; r < 40; r++) {
    total += weight(r) / (r + 1) + r / weight(r);
    total -= half(r) / (r + 2.5f);
    if (weight(r) / half(r) > 1.0) above++;
  }
  printf("%.6f %d %d\n", total, above, calls);
  const double m = mean(25);
  printf("%.6f %d\n", m, calls);
  return 0;
}
