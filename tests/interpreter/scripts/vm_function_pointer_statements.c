/* Calls through pointers to functions made as statements (their values dropped), through
   a parameter and through a local given a function later: every function compiles. */
#include <stdio.h>
typedef void (*visit_t)(int);
static long total;
static void bump(int x) { total += x; }
static void twice(int x) { total += 2 * x; }
static void each(void (*f)(int), int n) {
  for (int i = 0; i < n; i++) f(i);
}
static void run(int k) {
  visit_t g = bump;
  if (k & 1) g = twice;
  g(k);
  each(g, 3);
}
int main(void) {
  for (int k = 0; k < 1000; k++) run(k);
  printf("%ld\n", total);
  return 0;
}
