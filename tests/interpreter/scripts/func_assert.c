/* A failed assertion prints its text; with the input no terminal, no debugger prompt
   opens and the run ends there as a failure. */
#include <stdio.h>
#include <assert.h>

int main() {
  int n = 3;
  assert(n == 3);
  printf("first assertion held\n");
  assert(n > 5 && n != 0);
  printf("not reached\n");
  return 0;
}
