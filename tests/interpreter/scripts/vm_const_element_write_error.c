#include <stdio.h>
/* An element of a const array written in a compiled function's loop: refused as
   interpreted, on its line, and the run ends. */
const int limits[3] = {1, 2, 3};
int total(int n) {
  const int scale = 2;
  int t = 0;
  for (int i = 0; i < n; i++) {
    t += limits[i] * scale;
    if (i == 2) limits[i] = t;
  }
  return t;
}
int main() {
  printf("%d\n", total(2));
  printf("%d\n", total(3));
  return 0;
}
