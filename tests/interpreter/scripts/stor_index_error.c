/*
 * Forming the address one past the end is valid and gives 5; reading that element is not.
 */
#include <stdio.h>

int a[5] = {1, 2, 3, 4, 5};

int main() {
  int *end = &a[5];
  printf("%d\n", (int)(end - a));
  printf("%d\n", a[5]);
  return 0;
}
