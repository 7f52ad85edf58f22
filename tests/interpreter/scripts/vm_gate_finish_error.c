#include <stdio.h>
/* A check failing two calls below a loop of a compiled function, the calls made by native
   code itself after the first of the loop: the interpreter's report, from the callee's
   line, and the run ends. */
int table[8];
int leaf(int i) { return table[i] * 2; }
int middle(int i) { return leaf(i + 1) + 1; }
int top(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += middle(i);
  return s;
}
int main() {
  for (int i = 0; i < 8; i++) table[i] = i;
  printf("%d\n", top(5));
  printf("%d\n", top(10));
  printf("not reached\n");
  return 0;
}
