#include <stdio.h>
/* Recursion written with the conditional operator, one arm a call. */
int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
long steps(long n, long count) { return n == 1 ? count : steps(n % 2 ? 3 * n + 1 : n / 2, count + 1); }
int main() {
  long longest = 0, at = 0, n;
  for (n = 1; n < 30000; n++) {
    long s = steps(n, 0);
    if (s > longest) {
      longest = s;
      at = n;
    }
  }
  printf("%d %ld %ld\n", fib(27), at, longest);
  return 0;
}
