/* A const pointer to a function keeps its function: calls through it and through pointers
   const by their typedef run, stores through a const pointer typedef are allowed, and
   assigning to the const pointer itself is refused and stops the run. */
#include <stdio.h>

struct flag { int on; };
typedef long (*binop)(long, long);
typedef int *intref;
typedef struct flag *flagref;

static long add(long a, long b) { return a + b; }
static long sub(long a, long b) { return a - b; }

int main(void) {
  long (*const f)(long, long) = add;
  const binop g = sub;
  int x = 1;
  const intref p = &x;
  struct flag fl = {0};
  flagref const fp = &fl;
  *p = 5;
  fp->on = 7;
  printf("%ld %ld %d %d\n", f(3, 2), g(3, 2), x, fl.on);
  f = sub;
  printf("%ld\n", f(3, 2));
  return 0;
}
