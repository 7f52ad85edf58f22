/* Unsigned long comparisons at and above 2^63, and a negative array index refused. */
#include <stdio.h>
#include <limits.h>

int main() {
  unsigned long top = ULONG_MAX, half = 9223372036854775808UL;
  int a[3] = {1, 2, 3};
  int i = -1;
  printf("%d %d %d %d\n", top > 1UL, half > 1UL, half < top, half - 1 < half);
  printf("%d\n", a[i + 1]);
  printf("%d\n", a[i]);
  printf("not reached\n");
  return 0;
}
