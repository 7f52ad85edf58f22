#include <stdio.h>
/* do loops: the first pass interpreted, the rest compiled; continue goes to the
   condition, break leaves, a return inside leaves the function. */
int digits[12];
int count(long v) { int n = 0; do { n++; v /= 10; } while (v != 0); return n; }
int firstover(int limit) {
  int i = 0;
  do {
    if (digits[i] > limit) return i;
    i++;
  } while (i < 12);
  return -1;
}
int main() {
  int i = 0, odd = 0, sum = 0;
  do { digits[i] = i * i % 17; i++; } while (i < 12);
  i = 0;
  do {
    i++;
    if (i % 2 == 0) continue;
    odd += i;
    if (odd > 40) break;
  } while (i < 100);
  do sum += 3; while (sum < 10);
  printf("%d %d %d %d\n", odd, i, sum, digits[11]);
  printf("%d %d %d\n", count(0), count(1234567), count(-99));
  printf("%d %d\n", firstover(14), firstover(50));
  i = 0;
  do { i++; } while (0);
  printf("%d\n", i);
  return 0;
}
