/*
 * Applies delete to the address of a local variable, which did not come from new.
 */
#include <stdio.h>
int main() {
  int x = 3;
  int* p = &x;
  delete p;
  printf("never %d\n", x);
  return 0;
}
