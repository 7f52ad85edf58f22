/* #pragma push_macro is refused; other pragmas are passed over. */
#include <stdio.h>
#pragma once
#define N 1
#pragma push_macro("N")
#undef N
#define N 2
#pragma pop_macro("N")
int main() {
  printf("%d\n", N);
  return 0;
}
