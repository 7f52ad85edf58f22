#include <stdio.h>
#include <stdlib.h>
/* Block variables shadowing outer ones in loop bodies: compiled where the loop names the
   outer one nowhere outside the block, interpreted otherwise (-v names both). */
int g = 100;
int main() {
  int i, n = 7, total = 0;
  long sum = 0;
  for (i = 0; i < 5; i++) {
    int n = i * 3;
    int g = n + 1;
    total += n + g;
    if (n > 3) sum += strtol("2", NULL, 10) * n + g;
  }
  for (i = 0; i < 4; i++) {
    {
      int n = i;
      total += n * 10;
    }
    total += n;
  }
  for (i = 0; i < 3; i++) {
    total += n;
    {
      double n = i / 2.0;
      sum += (long)(n * 4);
    }
  }
  printf("%d %d %ld %d\n", n, total, sum, g);
  return 0;
}
