// In C++ a conditional of two arms of one type keeps that type and designates the arm;
// the operators still promote.
#include <stdio.h>
#define CH 'x'
int main() {
  char c = 'a', d = 'b';
  short s = 1;
  int x = 1, y = 2, k;
  (k = 0) ? x : y;
  (c == 'a' ? x : y) = 9;
  printf("%d %d %d %d %d %d %d %d\n", (int)sizeof(1 ? c : d), (int)sizeof(1 ? c : s), (int)sizeof(!c), (int)sizeof(+c),
         (int)sizeof(-c), (int)sizeof(CH), x, y);
  return 0;
}
