#include <stdio.h>
/* A fault in a function that a compiled function calls: the callee stays interpreted
   (its loop), so the caller is interpreted too and the reports are the interpreter's. */
int zero;
int divide(int v) { int i; for (i = 0; i < 1; i++) v = v / zero; return v; }
int outer(int v) { return divide(v) + 1; }
int twice(int v) { return 2 * v; }
int main() {
  printf("before %d\n", twice(4));
  printf("fault %d\n", outer(5));
  printf("not reached\n");
  return 0;
}
