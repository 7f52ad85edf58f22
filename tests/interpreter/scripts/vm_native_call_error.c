#include <stdio.h>
/* A check failing three calls below a compiled loop, the calls made by native code: the
   interpreter's report, from the callee's line, and the run ends. */
int table[8];
int leaf(int i) { return table[i] * 2; }
int middle(int i) { return leaf(i + 1) + 1; }
int top(int i) { return middle(i) - 1; }
int main() {
  long s = 0;
  for (int i = 0; i < 10; i++) {
    table[i % 8] = i;
    s += top(i);
    printf("%d %ld\n", i, s);
  }
  printf("not reached\n");
  return 0;
}
