// In C++ a conditional of two arms of one type keeps that type and designates the arm;
// the operators still promote.
#include <stdio.h>
#define CH 'x'
int main() {
  char c = 'a', d = 'b';
  short s = 1;
  bool b = true;
  int x = 1, y = 2, k;
  (k = 0) ? x : y;
  (c == 'a' ? x : y) = 9;
  printf("%d %d %d %d %d %d %d %d\n", (int)sizeof(1 ? c : d), (int)sizeof(1 ? c : s), (int)sizeof(!c), (int)sizeof(+c),
         (int)sizeof(-c), (int)sizeof(CH), x, y);
  /* the arm not taken is an operation: a shift has its left operand's promoted type, a
     comparison or a logical operation a bool */
  printf("%d %d %d %d %d %d\n", (int)sizeof(1 ? c : (c >> x)), (int)sizeof(1 ? b : (c < d)), (int)sizeof(1 ? b : (c && d)),
         (int)sizeof(1 ? b : !c), (int)sizeof(1 ? c : (c + c)), (int)sizeof(0 ? (c << x) : c));
  return 0;
}
