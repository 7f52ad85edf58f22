// Function templates: deduction from the arguments, explicit arguments, a pointer
// parameter, a default function argument, and an ordinary function preferred when it
// takes the arguments exactly.
#include <stdio.h>

template<class T> T mymax(T a, T b) { return a > b ? a : b; }
template<class T> T twice(T v) { return v + v; }
template<class T> int deref(T* p) { return (int)*p; }
template<class T> T add(T a, T b = 10) { return a + b; }
template<class T, class U> double mix(T a, U b) { return a * 2 + b; }
int twice(int v) { return -v; }

int main() {
  char c = 'A';
  printf("%d %g %c\n", mymax(3, 7), mymax(2.5, 1.5), mymax('a', 'z'));
  printf("%d %g %g %d\n", twice(21), twice(1.25), twice<double>(1) / 4, deref(&c));
  printf("%d %g\n", add(5), add(0.5, 0.25));
  printf("%g %g\n", mymax<double>(3, 2.5), mix(1, 0.5));
  long big = 5000000000L;
  printf("%ld\n", mymax(big, 7L));
  return 0;
}
