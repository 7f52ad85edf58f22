// An error inside a function template's body names the template's own line.
#include <stdio.h>

template<class T>
T half(T v)
{
  T r = v / 2;
  return r + missing;
}

int main() {
  printf("%d\n", half(8));
  return 0;
}
