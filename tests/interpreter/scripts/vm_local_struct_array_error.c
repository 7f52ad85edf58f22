#include <stdio.h>
/* A local array of structures in a function compiled whole: an index past its end is
   refused as interpreted. */
struct pt { int x, y; };
struct pt *kept;
int fill(int n) {
  struct pt p[3];
  for (int i = 0; i < n; i++) p[i].x = i;
  kept = &p[1];
  return p[n - 1].x;
}
int main() {
  int s = 0;
  for (int k = 0; k < 3; k++) s += fill(3);
  printf("%d\n", s);
  printf("%d\n", fill(4));
  return 0;
}
