/* The restrict qualifier is refused; a variable named restrict is still a name. */
#include <stdio.h>
int restrict = 1;
void copy(int *restrict to, const int *restrict from) { *to = *from; }
int main() {
  int a = 1, b = 2;
  copy(&a, &b);
  printf("%d\n", a);
  return 0;
}
