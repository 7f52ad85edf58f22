#include <stdio.h>
#include <string.h>
/* Listings of compiled code, optimised: an integer loop, a floating loop over a global array with an
   index check, a loop calling the library, and a function compiled whole. */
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
