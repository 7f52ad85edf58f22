/* Members of structures named in parentheses, as macros with arguments write them
   (FIELD(s, a) is ((s).f_a), AT(s, i) is ((s).c[(i)])): assigned, stepped and read in
   functions compiled whole and in a loop of main. */
#include <stdio.h>
#define FIELD(s, n) ((s).f_##n)
#define AT(s, i) ((s).c[(i)])
struct rec { int f_a, f_b; double f_d; int c[4]; };
struct rec g = {1, 2, 0.5, {1, 2, 3, 4}};
int local(int k) {
  struct rec r = {3, 4, 1.5, {0, 0, 0, 0}};
  int i;
  for (i = 0; i < k; i++) {
    FIELD(r, a) += FIELD(r, b);
    FIELD(r, b) = (FIELD(r, b) * 3 + FIELD(r, a)) % 101;
    AT(r, i % 4) += i;
  }
  return FIELD(r, a) + FIELD(r, b) + AT(r, 1) + AT(r, 3);
}
double through(struct rec *p, int k) {
  int i;
  for (i = 0; i < k; i++) {
    FIELD(*p, d) += FIELD(*p, a) * 0.25;
    AT(*p, i % 4) -= 1;
  }
  return FIELD(*p, d) + AT(*p, 0);
}
int main(void) {
  int i;
  long s = 0;
  for (i = 0; i < 1000; i++) {
    FIELD(g, a) = (FIELD(g, a) + FIELD(g, b)) % 1000;
    s += FIELD(g, a) + AT(g, i % 4);
  }
  printf("%ld %d %d %.2f\n", s, local(50), FIELD(g, a), through(&g, 30));
  return 0;
}
