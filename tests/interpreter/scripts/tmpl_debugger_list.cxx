// The debugger lists the templates with their instances, all or by name.
#include <stdio.h>

template<class T, int N = 4> class Buf { public: T a[N]; };
template<class T> T twice(T v, int k) { return v * k; }

int main() {
  Buf<char> b;
  printf("%d %d\n", twice(21, 2), (int)sizeof(b));
  G__pause();
  return 0;
}
