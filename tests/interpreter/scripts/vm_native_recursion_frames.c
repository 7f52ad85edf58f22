#include <stdio.h>
/* Recursion from native code whose frames are large: the calls that no longer fit the
   machine's stack are made outside it, and each call starts with its scalars zeroed (one
   read before any store) and with a box of its own for its addressed local. Run with the
   security mask 2: errors still end the run, and interpreted calls have no depth limit. */
long deep(int n) {
  long a[60], b[60], c[60], d[60], e[60];
  long unset;
  a[0] = n + unset;
  e[59] = n * 2;
  unset = 5;
  if (n == 0) return e[59] - a[0];
  return e[59] - a[0] + deep(n - 1);
}
int addressed(int n, int *total) {
  int own;
  own = n;
  *total += own;
  if (n == 0) return 0;
  return 1 + addressed(n - 1, &own);
}
int main() {
  int t = 0;
  printf("%ld\n", deep(900));
  printf("%d %d\n", addressed(2000, &t), t);
  return 0;
}
