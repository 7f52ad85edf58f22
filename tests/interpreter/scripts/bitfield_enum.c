/* An enumeration without negative constants is unsigned: its bit fields hold values up to
   their full width; one with a negative constant keeps the sign. */
#include <stdio.h>

enum colour { RED = 1, DEEP = 200 };
enum level { LOW = -1, HIGH = 3 };

struct packed {
  enum colour c : 8;
  enum level l : 3;
  int s : 4;
  unsigned u : 4;
};

int main() {
  struct packed p;
  p.c = DEEP;
  p.l = LOW;
  p.s = 9;
  p.u = 9;
  printf("%d %d %d %d\n", p.c, p.l, p.s, p.u);
  return 0;
}
