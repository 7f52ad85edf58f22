#include <stdio.h>
/* A negative index in a function compiled whole, called from a compiled loop: refused as
   the interpreter refuses it, after the same output. */
int data[6] = {1, 2, 3, 4, 5, 6};
int pick(int k) { return data[k] * 10; }
int main() {
  int k, s = 0;
  for (k = 5; k >= -1; k--) {
    s += pick(k);
    printf("%d %d\n", k, s);
  }
  return 0;
}
