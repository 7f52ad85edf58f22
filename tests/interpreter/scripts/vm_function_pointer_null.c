/* A call through a local pointer to a function left null. */
#include <stdio.h>
typedef int (*op_t)(int, int);
static int add(int a, int b) { return a + b; }
static int apply(int k) {
  op_t f;
  f = NULL;
  if (k < 900) f = add;
  return f(k, 1);
}
int main(void) {
  long s = 0;
  for (int k = 0; k < 1000; k++) s += apply(k);
  printf("%ld\n", s);
  return 0;
}
