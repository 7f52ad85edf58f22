// A member function called through a pointer past its object (or outside every object) writes
// nothing: the call is refused where it is made.
#include <stdio.h>

struct Counter {
  int n;
  void add(int v) { n += v; }
};

int main() {
  Counter c;
  c.n = 1;
  Counter* p = &c;
  p->add(2);
  printf("%d\n", c.n);
  Counter* wild = &c + 1;
  for (int i = 0; i < 3; ++i) wild->add(i);
  printf("jamais\n");
  return 0;
}
