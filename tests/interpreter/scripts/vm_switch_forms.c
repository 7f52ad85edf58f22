/*
 * Runs small functions built on switch, loops and goto over chosen values and prints what they
 * return; a last loop in main puts a switch inside a loop and gathers its result in the global g.
 */
#include <stdio.h>
/* Switch forms in compiled functions and loops: default first, enumerators, character and
   negative labels, unsigned values, nested switches, loops inside cases; do, goto back. */
enum color { RED = 3, GREEN = 7, BLUE = -2 };
int g;
int sw1(int v) {
  int r = 0;
  switch (v) {
    /* Falls through to RED, so a value without a label gives 101; GREEN likewise runs on into BLUE
       and gives 5. */
    default: r = 100;
    case RED: r += 1; break;
    case GREEN: r += 2;
    case BLUE: r += 3; break;
    case 'a': r = 50; break;
    case -5: r = -5;
  }
  return r;
}
unsigned usw(unsigned u) {
  /* The label -1 is converted to unsigned, so it matches 0xffffffff. */
  switch (u) { case -1: return 1; case 0: return 2; default: return 3; }
}
int nested(int a, int b) {
  int t = 0;
  switch (a) {
    case 0:
      switch (b) { case 0: t = 1; break; case 1: t = 2; break; }
      t += 10;
      break;
    case 1:
      for (int i = 0; i < b; i++) { if (i == 3) break; t += i; }
      break;
  }
  return t;
}
int dw(int n) {
  int k = 0, s = 0;
  /* continue goes to the loop's test, so dw(1) ends after one pass with s = 0. */
  do { k++; if (k % 2) continue; s += k; } while (k < n);
  return s;
}
int back(int n) {
  int k = 0;
top:
  k += 2;
  if (k < n) goto top;
  return k;
}
long lsum(long n) { long s = 0; for (long i = 0; i < n; i++) s += i * i; return s; }
double dloop(int n) { double x = 1; while (n-- > 0) x = x * 1.5 - 0.25; return x; }
int shadow(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) { int i2 = i * 2; s += i2; }
  for (int i = n; i > 0; i--) s -= i;
  return s;
}
int main() {
  int i;
  for (i = -6; i < 9; i++) printf("%d ", sw1(i));
  printf("%d\n", sw1('a'));
  printf("%u %u %u\n", usw(0xffffffffu), usw(0), usw(5));
  for (i = 0; i < 3; i++) printf("%d %d ", nested(0, i), nested(1, i + 3));
  printf("\n%d %d %d\n", dw(10), dw(1), back(9));
  printf("%ld %.4f %d\n", lsum(1000), dloop(10), shadow(7));
  for (i = 0; i < 5; i++) {
    /* continue skips the doubling at i = 2, while break leaves only the switch: g goes 0, 2, 2,
       10, 20. */
    switch (i) { case 2: continue; case 4: break; default: g += i; }
    g *= 2;
  }
  printf("%d\n", g);
  return 0;
}
