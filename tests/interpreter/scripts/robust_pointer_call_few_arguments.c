/* A function called through a pointer cast to a type with fewer parameters: the missing
   arguments have no value, so the call is refused (in a loop too). */
#include <stdio.h>
int add(int a, int b) { return a + b; }
int main() {
  int (*f)(int) = (int (*)(int))add;
  int (*g)(int, int) = add;
  int i;
  for (i = 0; i < 2; ++i) printf("%d\n", g(i, 1));
  for (i = 0; i < 2; ++i) printf("%d\n", f(i));
  return 0;
}
