/*
 * Throws an object that no handler catches, so the line after work() never prints.
 */
#include <stdio.h>
struct Problem { int code; ~Problem() { printf("~Problem\n"); } };
struct Guard { ~Guard() { printf("~Guard\n"); } };
void work() {
  Guard g;
  Problem p;
  p.code = 3;
  throw p;
}
int main() {
  printf("start\n");
  work();
  printf("never\n");
  return 0;
}
