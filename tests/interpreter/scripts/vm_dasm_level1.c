#include <stdio.h>
#include <string.h>
/* The listings at level 1: the same loops compiled but not optimised, and no function
   compiled whole (that needs level 4). */
double g[8];
char text[16];
int half(int v) { if (v < 0) return -v / 2; return v / 2; }
int main()
{
  int i, n = 0;
  for (i = 0; i < 10; i++) n += i * 3;
  for (i = 0; i < 8; i++) g[i] = g[i] * 0.5 + i;
  for (i = 0; i < 3; i++) { sprintf(text, "%d", i); n += strlen(text); }
  n = half(n);
  printf("%d %.1f\n", n, g[7]);
  return 0;
}
