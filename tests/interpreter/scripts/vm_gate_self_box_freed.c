#include <stdio.h>
/* A recursive call's large local array dies as it returns through its gate: the caller's read
   of it, by the same instruction of the same native code that read it in the callee, is
   refused (the check's cached range of the array does not outlive it). */
int *last;
int walk(int n) {
  int cell[4000] = {n + 1, n + 2};
  if (n > 0) walk(n - 1);
  int *p = n == 0 ? cell : last;
  int v = p[1];
  last = cell;
  return v;
}
int main(void) {
  printf("%d\n", walk(0));
  printf("%d\n", walk(1));
  printf("not reached\n");
  return 0;
}
