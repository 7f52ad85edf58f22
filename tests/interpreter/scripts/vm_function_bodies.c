/*
 * Small integer and floating routines are run by main over ranges of arguments, and their printed
 * results expose a wrong branch, index or loop exit. They share no changing state, since table is
 * only read, so call order does not matter.
 */
#include <stdio.h>
/* Functions with loops, switch, goto and local arrays, called many times. */
int table[8] = {5, 3, 9, 1, 7, 2, 8, 6};
int sum(int n) { int s = 0, i; for (i = 1; i <= n; i++) s += i * i; return s; }
int collatz(long v) { int steps = 0; while (v != 1) { if (v % 2) v = 3 * v + 1; else v /= 2; steps++; } return steps; }
int digitsum(int v) { int s = 0; do { s += v % 10; v /= 10; } while (v); return s; }
/* The remainder keeps the sign of v: -3 matches no case and returns 3 through default, while 1
   falls into case 2 and returns 2. */
int classify(int v) {
  switch (v % 4) {
    case 0: return 10;
    case 1:
    case 2: v *= 2; break;
    default: v = -v;
  }
  return v;
}
int firstabove(int limit) {
  int i;
  for (i = 0; i < 8; i++)
    if (table[i] > limit) goto done;
  return -1;
done:
  return i;
}
/* n must not exceed 200, the size of composite. */
int sieve(int n) {
  char composite[200];
  int i, j, count = 0;
  for (i = 0; i < 200; i++) composite[i] = 0;
  for (i = 2; i < n; i++) {
    if (composite[i]) continue;
    count++;
    /* Smaller multiples of i were already marked by a smaller prime factor. */
    for (j = i * i; j < n; j += i) composite[j] = 1;
  }
  return count;
}
double poly(double x) {
  double c[4];
  double r = 0;
  int i;
  c[0] = 1; c[1] = -2; c[2] = 0.5; c[3] = 3;
  /* Horner's scheme from the highest coefficient: for x = 0.5, r goes 3, 2, -1, 0.5. */
  for (i = 3; i >= 0; i--) r = r * x + c[i];
  return r;
}
int nested(int n) {
  int i, j, t = 0;
  for (i = 0; i < n; i++) {
    for (j = 0; j < n; j++) {
      if (j > i) break;
      if ((i + j) % 3 == 0) continue;
      t += i ^ j;
    }
  }
  return t;
}
int main() {
  int k, a = 0, b = 0;
  for (k = 0; k < 50; k++) { a += sum(k % 10); b += collatz(k + 1); }
  printf("sum %d collatz %d\n", a, b);
  printf("digits %d %d %d\n", digitsum(0), digitsum(98765), digitsum(1000001));
  for (k = -3; k < 9; k++) printf("%d ", classify(k));
  printf("\n");
  printf("above %d %d %d\n", firstabove(4), firstabove(8), firstabove(9));
  printf("sieve %d %d\n", sieve(100), sieve(200));
  printf("poly %.3f %.3f\n", poly(0.5), poly(-2));
  for (k = 0; k < 3; k++) printf("nested %d\n", nested(10 + k));
  return 0;
}
