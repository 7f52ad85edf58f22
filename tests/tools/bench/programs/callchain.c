/* A call chain whose leaf stays interpreted (it computes in float): its callers and their
   loops still run compiled, calling it through the interpreter. */
#include <stdio.h>

int scaled(int a) {
  float f = a;
  f = f * 1.5;
  return (int)f;
}

int score(int i) { return (i * 7919) % 1009; }

long chain(int n) {
  long s = 0;
  for (int i = 0; i < n; i++) s += score(i) + (i % 16 == 0 ? scaled(i % 13) : 0);
  return s;
}

int main(void) {
  long s = 0;
  for (int r = 0; r < 10; r++) s += chain(200000);
  printf("%ld\n", s);
  return 0;
}
