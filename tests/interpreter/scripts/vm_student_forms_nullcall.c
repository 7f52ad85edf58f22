#include <stdio.h>
/* A compiled call through an element of a table of pointers to functions that designates
   no function: the interpreter's report, and the run stops. */
int add(int a, int b) { return a + b; }
int (*ops[3])(int, int) = { add, add };
int apply(int i) { int r = ops[i](i, 1); return r * 2; }
int main(void) {
  for (int i = 0; i < 3; i++) printf("%d\n", apply(i));
  return 0;
}
