#include <stdio.h>
#include <stdlib.h>
/* Block variables shadowing outer ones in loop bodies: compiled, the outer one named
   outside the block too, as in a grid's generations (two blocks declaring the same name,
   a checked index inside them); interpreted where a text naming the outer one could be
   handed to the interpreter, a checked index (-v names it). */
int g = 100;
int vals[8] = {5, 6, 7, 8, 9, 10, 11, 12};
char cells[4][6];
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
  for (i = 0; i < 3; i++) {
    int y, x;
    for (y = 0; y < 4; y++)
      for (x = 0; x < 5; x++) {
        int n = vals[(x + y + i) % 8];
        cells[y][x] = n % 3 == 0 || (n == 5 && cells[y][x] == '#') ? '#' : '.';
      }
    for (y = 0; y < 4; y++) {
      int n = 0;
      for (x = 0; x < 5; x++)
        if (cells[y][x] == '#') n++;
      total += n * (y + 1);
    }
    n++;
  }
  for (i = 0; i < 3; i++) {
    {
      int n = i + 1;
      total += vals[n];
    }
    total += vals[n - 3 - i];
  }
  printf("%d %d %ld %d %s\n", n, total, sum, g, cells[2]);
  return 0;
}
