#include <stdio.h>
/* Statements no way reaches (after a return, a break after a return in a switch) and
   expressions cast to void: the functions compile whole. A label in the dead part can
   still be reached by a goto: that function falls off its end and is not compiled. */
int sign(int a) {
  if (a > 0) return 1;
  else if (a < 0) return -1;
  else return 0;
  a++;
}
int apply(int op, int a, int b, int n) {
  (void)n;
  switch (op) {
  case '+': return a + b; break;
  case '-': return a - b; break;
  default: return 0;
  }
  (void)printf("never\n");
}
int skip(int a) {
  goto mid;
  return 5;
mid:
  if (a) return 3;
}
int main(void) {
  long t = 0;
  for (int k = -3; k < 4; k++) {
    (void)k;
    t += sign(k) + apply(k & 1 ? '+' : '-', k, 2, 9);
  }
  (void)printf("%ld %d\n", t, skip(1));
  return 0;
}
