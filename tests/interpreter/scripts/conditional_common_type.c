/* The result of ?: has the type both arms convert to, whichever arm is taken. */
#include <stdio.h>

int main(void) {
  unsigned long big = 10;
  unsigned small = 3;
  int z = 0, k;
  long c = 1, r = 0;
  int q = -256, m1 = 0;
  unsigned u = 8;
  char ch = 'a';
  printf("%lu\n", c - (z ? big : small));
  printf("%d %d %d\n", (int)sizeof(z ? big : small), (int)sizeof(z ? ch : z), (int)sizeof(z ? 1.0f : 2));
  q /= (m1 ? m1 : u) & 8;
  printf("%d\n", q);
  printf("%g %g %g\n", z ? 1 : 2.5, 1 ? 1 : 2.5, (z ? -1 : small) / 2.0);
  printf("%d\n", (z ? -1 : small) > 0);
  /* the arm not taken is an operation or a cast: its type still counts */
  printf("%.6g %d %d\n", (double)(1 ? (short)-1 : (big * 2)), (int)sizeof(1 ? small : (long)small),
         (int)sizeof(1 ? ch : ch < small));
  for (k = 0; k < 4; k++) r += (long)(c - (k & 1 ? big : small));
  printf("%ld\n", r);
  return 0;
}
