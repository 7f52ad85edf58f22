#include <stdio.h>
/* A checked index failing in a block whose variable shadows one the loop also names
   outside it: the interpreter, given the statement, sees the block's variable. */
int vals[4] = {1, 2, 3, 4};
int main() {
  int i, n = 10, total = 0;
  for (i = 0; i < 6; i++) {
    {
      int n = i + 1;
      total += vals[n];
    }
    printf("%d %d\n", n, total);
    n++;
  }
  printf("not reached %d\n", total);
  return 0;
}
