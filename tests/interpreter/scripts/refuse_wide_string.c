/* Wide string literals are refused. */
#include <stdio.h>
int main() {
  const void *s = L"abc";
  printf("%p\n", s);
  return 0;
}
