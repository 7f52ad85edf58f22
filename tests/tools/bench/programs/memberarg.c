/* A structure parameter whose array member is passed on to another function (total(p.c,
   p.n)): the callee's copy of the structure is a block of its own at every call, since its
   address is given away. */
#include <stdio.h>
struct pack { int n; int c[8]; };
static int total(const int *c, int n) { int s = 0; for (int i = 0; i < n; i++) s += c[i]; return s; }
static int weigh(struct pack p) { return total(p.c, p.n) * p.n; }
int main(void) {
  struct pack p = {5, {1, 2, 3, 4, 5}};
  long acc = 0;
  for (int k = 0; k < 3000000; k++) { p.c[k % 5] = k & 7; acc += weigh(p); }
  printf("%ld\n", acc);
  return 0;
}
