#include <stdio.h>
/* A local incremented inside a call's argument, with a check on the element it indexes:
   the function compiles whole, and a failing check still reports as interpreted. */
int seen;
void put(char c) {
  seen++;
  putchar(c);
}
int twice(int v) { return 2 * v; }
void digits(int v) {
  char d[12];
  int n = 0;
  if (v == 0) put('0');
  while (v > 0) {
    d[n++] = '0' + v % 10;
    v /= 10;
  }
  while (n > 0) put(d[--n]);
}
int a[4] = {1, 2, 3, 4};
int sum(int k) {
  int i = 0, s = 0;
  while (i < k) s += twice(a[i++]);
  return s;
}
int main() {
  digits(40213);
  digits(0);
  put('\n');
  printf("%d %d\n", sum(4), seen);
  printf("%d\n", sum(5));
  return 0;
}
