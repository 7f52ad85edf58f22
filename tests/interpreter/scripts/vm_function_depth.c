#include <stdio.h>
/* A compiled recursion deeper than the call depth limit: the interpreter's report, at
   the same depth, and the run stops as it does. */
int down(int n) { if (n == 0) return 0; return down(n - 1) + 1; }
int main() {
  printf("shallow %d\n", down(100));
  printf("deep %d\n", down(200));
  printf("not reached\n");
  return 0;
}
