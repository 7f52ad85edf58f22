/* Integer operations whose operands compiled code keeps in registers instead of its stack:
   a constant taken as an immediate, a local loaded beside the value below it, two locals
   loaded together, and members read at constant offsets through one pointer. Operand order
   matters for subtraction, shifts of the result and every comparison. */
#include <stdio.h>

struct rec { long a; int b, c; };

long mix(long x, long y, int k) {
  long s = 0;
  for (int i = 0; i < 40; i++) {
    long t = x * 3 - i;           /* constant after a local, then a local after a value */
    s += (t - y) ^ (i - 7);       /* a local beside a computed value */
    s += (x - y) * (y - x + 1);   /* two locals together, in both orders */
    s -= (t < 100) + (t >= -5) * 2 + (i != k) * 4 + ((unsigned)i < 3u) * 8;
    s += (i & 6) | (k ^ 9);
    x = x * 7 % 1000 - 300;
    y = -y + i;
  }
  return s;
}

long fields(struct rec *r, int n) {
  long s = 0;
  for (int i = 0; i < n; i++) {
    s += r->a - r->b * 2 + (r->c - r->b);   /* members after one check of the record */
    r->b = r->b + 3 - i;
    r->a = r->a - r->c + 1;
    r->c = (r->c < 50) ? r->c + 11 : r->c - 17;
  }
  return s;
}

int main(void) {
  long total = 0;
  for (int k = 0; k < 6; k++) total += mix(k * 5 - 12, 9 - k, k);
  printf("%ld\n", total);
  struct rec r = {1000, -4, 7};
  long f = fields(&r, 30);
  printf("%ld %ld %d %d\n", f, r.a, r.b, r.c);
  return 0;
}
