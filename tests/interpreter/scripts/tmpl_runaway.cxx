// A template that instantiates itself with a growing argument stops at the limit.
#include <stdio.h>

template<int N> struct Count { static const int value = Count<N + 1>::value; };

int main() {
  printf("%d\n", Count<0>::value);
  return 0;
}
