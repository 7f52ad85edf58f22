/* With the security mask 0 there is no depth limit: deep recursion runs on the
   interpreter's large stack. */
#include <stdio.h>

long total(long n) { return n == 0 ? 0 : n + total(n - 1); }

int main() {
  printf("%ld\n", total(10000));
  return 0;
}
