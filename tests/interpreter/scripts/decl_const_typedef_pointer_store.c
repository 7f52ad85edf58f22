/* A pointer to a function made const with its typedef's name cannot be assigned. */
#include <stdio.h>

typedef long (*binop)(long, long);

static long add(long a, long b) { return a + b; }
static long sub(long a, long b) { return a - b; }

int main(void) {
  binop const g = add;
  printf("%ld\n", g(4, 1));
  g = sub;
  printf("%ld\n", g(4, 1));
  return 0;
}
