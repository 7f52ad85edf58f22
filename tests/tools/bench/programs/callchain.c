/* A call chain whose leaf stores into bit fields of a local structure and reads them back,
   called from a loop every sixteenth pass. */
#include <stdio.h>

struct packed {
  unsigned lo : 4;
  unsigned hi : 4;
};

int scaled(int a) {
  struct packed p;
  p.lo = a;
  p.hi = a >> 2;
  return p.lo * 3 + p.hi / 2;
}

int score(int i) { return (i * 7919) % 1009; }

long chain(int n) {
  long s = 0;
  for (int i = 0; i < n; i++) s += score(i) + (i % 16 == 0 ? scaled(i % 13) : 0);
  return s;
}

int main(void) {
  long s = 0;
  for (int r = 0; r < 10; r++) s += chain(200000);
  printf("%ld\n", s);
  return 0;
}
