/*
 * Calls small functions that exercise C's conversion, scope and call rules, and main prints the
 * results in labelled groups. Order matters in main: bump accumulates into counter before it is
 * printed, and scaled reads scale as last assigned.
 */
#include <stdio.h>
#include <stdbool.h>
/* Functions compiled whole: recursion, conversions at calls and returns, locals in
   blocks, globals, void functions, and calls to functions that stay interpreted. */
int counter;
double scale = 1.5;
int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }
int iseven(unsigned n);
int isodd(unsigned n) { if (n == 0) return 0; return iseven(n - 1); }
int iseven(unsigned n) { if (n == 0) return 1; return isodd(n - 1); }
/* Returning converts to char, which keeps the low byte: 300 becomes 44. */
char narrow(int v) { return v; }
unsigned char unarrow(int v) { return v; }
short half(long v) { return v / 2; }
unsigned int wrap(int v) { return v; }
/* r is already long when multiplied, so 100000 * 100000 gives 10000000000 instead of overflowing
   int. */
long widen(int a, int b) { long r = a; r = r * b; return r; }
double mean(double a, int b) { return (a + b) / 2; }
int truncate(double d) { return d; }
bool truth(int v) { return v; }
/* Calls with 0, 6 and 12 take counter to 1, 8 and 20; the last returns before the extra increment. */
void bump(int by) { counter += by; if (by > 10) return; counter++; }
int blocks(int x) {
  int y = x * 2, z;
  z = y + 1;
  {
    /* Hides the outer y until the brace closes: blocks(5) adds 100 here but returns 106 + 10. */
    int y = 100;
    z += y;
  }
  if (x > 3) { int w = z - x; z = w; } else z = -z;
  return z + y;
}
int loops(int n) { int s = 0, i; for (i = 0; i < n; i++) s += i; return s; }
int useloops(int n) { return loops(n) + loops(n - 1); }
int shown(int v) { printf("shown %d\n", v); return v + 1; }
int callsshown(int v) { return shown(v) * 2; }
int ternaryfree(int a, int b) { if (a > b && b > 0 || a == -1) return a % 7; else return b / 3; }
double scaled(int v) { return v * scale; }
int main() {
  int i;
  printf("fib %d %d\n", fib(20), fib(1));
  printf("parity %d %d %d\n", iseven(10), isodd(7), iseven(3));
  printf("narrow %d %d %d %u\n", narrow(300), unarrow(-1), half(-7), wrap(-1));
  printf("widen %ld %ld\n", widen(100000, 100000), widen(-3, 7));
  printf("double %.3f %d %d %d\n", mean(2.5, 4), truncate(-2.75), truncate(9.99), truth(5));
  for (i = 0; i < 3; i++) bump(i * 6);
  printf("counter %d\n", counter);
  printf("blocks %d %d\n", blocks(5), blocks(2));
  printf("loops %d\n", useloops(10));
  printf("shown %d\n", callsshown(4));
  printf("logic %d %d %d\n", ternaryfree(9, 2), ternaryfree(-1, 5), ternaryfree(1, 9));
  scale = 2.25;
  printf("scaled %.2f\n", scaled(4));
  return 0;
}
