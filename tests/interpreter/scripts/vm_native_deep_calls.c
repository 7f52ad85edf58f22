#include <stdio.h>
/* Without a depth limit (security mask 0), recursion from a compiled loop far deeper than
   native code nests its calls on the host's stack: the machine takes the deeper calls. */
/* Less deep where the interpreter runs with its sanitizers (SMALL_RUN): still past the calls
   native code nests. */
#ifdef SMALL_RUN
#define DEPTH 4600
#else
#define DEPTH 20000
#endif
int down(int n) { return n == 0 ? 0 : n + down(n - 1); }
int main() {
  long total = 0;
  for (int i = 0; i < 3; i++) total += down(DEPTH + i);
  printf("%ld\n", total);
  return 0;
}
