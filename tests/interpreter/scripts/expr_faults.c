#include <stdio.h>
#include <limits.h>
/* Operations that must not trap and stores through bool; then a remainder by zero, which
   is reported (at the line that #line gives) and ends the run. */
int main() {
  int low = INT_MIN;
  int minus = -1;
  long lowl = LONG_MIN;
  long minusl = -1;
  bool flag;
  bool* pf = &flag;
  int zero = 0;
  printf("%d %d\n", low / minus, low % minus);
  printf("%ld %ld\n", lowl / minusl, lowl % minusl);
  low /= minus;
  printf("%d\n", low);
  flag = 256;
  printf("%d\n", flag);
  *pf = 2;
  printf("%d\n", flag);
  *pf = 0.25;
  printf("%d\n", flag);
  flag = 0;
  flag += 7;
  printf("%d\n", flag);
#line 200
  printf("%d\n", 7 % zero);
  printf("not reached\n");
  return 0;
}
