#include <stdio.h>
int main() {
  int a[3] = {1, 2, 3};
  int *p = a;
  printf("%d\n", *p);
  p = p + 1;
  printf("%d\n", *p);
  return 0;
}
