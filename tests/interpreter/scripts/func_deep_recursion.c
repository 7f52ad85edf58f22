/* With the security mask 0 there is no depth limit: deep recursion runs on the
   interpreter's large stack. */
/* Less deep where the interpreter runs with its sanitizers (SMALL_RUN): still far past the
   depth the security mask limits. */
#ifdef SMALL_RUN
#define DEPTH 3000
#else
#define DEPTH 10000
#endif
#include <stdio.h>

long total(long n) { return n == 0 ? 0 : n + total(n - 1); }

int main() {
  printf("%ld\n", total(DEPTH));
  return 0;
}
