// A template whose instance names grow stops at the limit, whatever the names' length.
#include <stdio.h>

template<class T> struct Wrap { Wrap<Wrap<Wrap<Wrap<T> > > > inner; T v; };

int main() {
  Wrap<int> w;
  printf("%d\n", (int)sizeof(w));
  return 0;
}
