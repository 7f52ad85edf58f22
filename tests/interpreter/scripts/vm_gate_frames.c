#include <stdio.h>
/* Frames made by the entry of calls native code makes itself: a function with many scalars,
   each call starting with them zeroed (some read before any store), locals whose address
   is taken made by their declarations (a call may return before them), and a structure
   parameter whose array member is passed on, its copy a block of its own at every call:
   reading past the copy's end is refused (a call made after others of the same run of
   native code, through its gate). */
struct pack { int n; int c[4]; };
int wide(int k) {
  int a, b, c, d, e, f, g, h, i, j, m, z;
  if (k & 1) a = k;
  if (k & 2) j = k;
  if (k & 4) z = k;
  b = c = d = e = f = g = h = i = m = 0;
  return a + j + z + b + c + d + e + f + g + h + i + m;
}
int peek(const int *p) { return *p; }
int early(int k) {
  if (k % 3 == 0) return k;
  int own = k * 2;
  int s = peek(&own);
  for (int i = 0; i < 2; i++) {
    int t = i + k;
    s += peek(&t);
  }
  return s;
}
int total(const int *c, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += c[i];
  return s;
}
int weigh(struct pack p) { return total(p.c, p.n) * p.n; }
int main(void) {
  long s = 0;
  for (int k = 0; k < 16; k++) s = s * 3 + wide(k);
  printf("%ld\n", s);
  long e = 0;
  for (int k = 0; k < 30; k++) e = e * 2 + early(k);
  printf("%ld\n", e);
  struct pack p = {3, {1, 2, 3, 4}};
  long acc = 0;
  for (int k = 0; k < 1000; k++) {
    p.c[k % 4] = k & 7;
    acc += weigh(p);
  }
  printf("%ld\n", acc);
  for (int n = 2; n <= 6; n++) {
    p.n = n;
    acc = acc * 100 + weigh(p);
  }
  printf("not reached %ld\n", acc);
  return 0;
}
