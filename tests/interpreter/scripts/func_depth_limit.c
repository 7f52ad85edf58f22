/* Run interpreted (-O0): the 129th nested interpreted body still runs (main and 128
   calls); the 130th is refused with the depth message, and, the input being no terminal, the
   run ends there as a failure (exit code 1) without reading commands. */
#include <stdio.h>

int depth(int n) { return n == 0 ? 0 : 1 + depth(n - 1); }

int main() {
  printf("%d\n", depth(127));
  printf("%d\n", depth(128));
  printf("not reached\n");
  return 0;
}
