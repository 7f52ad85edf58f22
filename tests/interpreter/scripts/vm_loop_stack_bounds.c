/* A push past the end of an array member of a structure the loop declares: reported as
   interpreted, with the access named. */
#include <stdio.h>
struct stack { int items[4]; int top; };
int main(void) {
  long acc = 0;
  for (int r = 0; r < 2000; r++) {
    struct stack s;
    s.top = 0;
    for (int k = 0; k < 3 + (r == 1500) * 2; k++) s.items[s.top++] = k * r;
    acc += s.items[--s.top] + s.top;
  }
  printf("%ld\n", acc);
  return 0;
}
