#include <stdio.h>
/* A compiled function whose returned expression fails its index check: the expression is
   evaluated by the interpreter, which reports it, and the function returns no value. */
int squares[5] = {0, 1, 4, 9, 16};
int square(int i) { return squares[i]; }
double half(int i) { int k = i * 2; return squares[k / 2] / 2.0; }
int main() {
  int i, s = 0;
  for (i = 0; i < 5; i++) s += square(i);
  printf("%d %.1f\n", s, half(3));
  printf("%d\n", square(5) + 1);
  printf("not reached\n");
  return 0;
}
