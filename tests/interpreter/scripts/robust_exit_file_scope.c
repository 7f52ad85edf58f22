/* exit(n) at file scope ends the run with its code. */
#include <stdio.h>
#include <stdlib.h>
int shown() { printf("before exit\n"); return 1; }
int x = shown();
exit(5);
int main() {
  printf("not reached\n");
  return 0;
}
