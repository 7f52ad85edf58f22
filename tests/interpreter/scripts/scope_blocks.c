/* Each block has its own variables: an inner declaration hides the outer one until the
   block ends, sibling blocks may use one name with different types, and the variable of
   a for statement belongs to the loop. */
#include <stdio.h>

int x = 100;

int shadow(int n) {
  int x = 1;
  {
    int x = 2;
    x += n;
    printf("inner %d\n", x);
    {
      double x = 0.5;
      printf("innermost %g\n", x);
    }
    printf("inner again %d\n", x);
  }
  return x;
}

int main() {
  int i = 7, total = 0;
  printf("outer %d\n", shadow(10));
  { double v = 1.5; printf("%g\n", v); }
  { char *v = "text"; printf("%s\n", v); }
  for (int i = 0; i < 4; i++) {
    int square = i * i;
    total += square;
  }
  printf("i %d total %d\n", i, total);
  while (total > 0) {
    int x = total;
    total -= 2;
    if (x == 8) break;
  }
  printf("x %d total %d\n", x, total);
  return 0;
}
