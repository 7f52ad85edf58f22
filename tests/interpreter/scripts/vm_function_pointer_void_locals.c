/* Locals that point to functions returning void: declared with a function's name, without
   a value then given one, several in one declaration, with no parameter, and chosen by a
   condition; every function compiles. */
#include <stdio.h>
static long total;
static int calls;
static void bump(int x) { total += x; }
static void twice(int x) { total += 2 * x; }
static void store(int x, long *to) { *to += x * 3; }
static void tick(void) { calls++; }
static long run(int k) {
  void (*g)(int) = bump;
  void (*h)(int, long *), (*t)(void) = tick;
  long local = 0;
  h = store;
  if (k & 1) g = twice;
  void (*c)(int) = k % 3 ? g : bump;
  for (int i = 0; i < 4; i++) {
    g(i + k);
    c(i);
    h(i, &local);
    t();
  }
  return local;
}
int main(void) {
  long s = 0;
  for (int k = 0; k < 1000; k++) s += run(k);
  printf("%ld %ld %d\n", s, total, calls);
  return 0;
}
