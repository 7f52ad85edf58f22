#include <stdio.h>
/* -v names the statement that keeps a function or a loop interpreted (a construct, or the
   line where the compiler stopped); the functions calling it still compile, and call it
   through the interpreter. */
#define SWAP(x, y) { int t_ = x; x = y; y = t_; }
#define UPTO(i, n) for (i = 0; i < n; i++)

int ordered(int a, int b) {
  if (a > b)
    SWAP(a, b);
  return a * 100 + b;
}

int total(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += ordered(i % 5, 2);
  return s;
}

int shared = 4;

int withshared(int n) {
  extern int shared;
  return n + shared;
}

int twice(int n) { return 2 * total(n) + withshared(n); }

int main(void) {
  int s = 0;
  for (int r = 0; r < 3; r++) s += twice(10);
  for (int r = 0; r < 3; r++) {
    int a = r, b = 1;
    SWAP(a, b);
    s += a;
  }
  for (int r = 0; r < 3; r++) {
    int **rows[2] = {0, 0};
    s += rows[1] == 0;
  }
  for (int r = 0; r < 3; r++) {
    int k, m = 1;
    UPTO(k, r)
      m += k;
    s += m;
  }
  printf("%d\n", s);
  return 0;
}
