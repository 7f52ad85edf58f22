/* Compound assignments whose value is used (while (g >>= 1), (x /= 2) != 0, t += (s += v),
   r = (p->n += 1)) in functions compiled whole and in loops: the value is the one stored,
   of the target's type. */
#include <stdio.h>

struct acc { long total; int n; double mean; };

/* XORs together all right shifts of g, stopping when the shifted value is zero: 6 gives 6 ^ 3 ^ 1
   = 4. */
unsigned from_gray(unsigned g) { unsigned x = g; while (g >>= 1) x ^= g; return x; }
int halvings(int x) { int n = 0; while ((x /= 2) != 0) n++; return n; }
/* Only an exact zero ends the loop condition, so 30 gives 9. A start that is not a multiple of 3
   steps past zero and leaves through the n > 100 limit. */
int countdown(int x) { int n = 0; while (x -= 3) { n++; if (n > 100) break; } return n; }
long sums(const int *a, int n) { long s = 0, t = 0; int i; for (i = 0; i < n; i++) t += (s += a[i]); return t; }
double scaled(double x) { double y = 1.0; int k = 0; while ((y *= x) < 1000.0) k++; return y + k; }
char bump(char c) { char d; d = (c += 3); return d + c; }
int elems(int *a, int n) { int i, s = 0; for (i = 0; i < n; i++) s += (a[i] *= 2) + (a[i] %= 7); return s; }
/* n is raised before the division, so a count starting at 0 divides by 1. The second call in main
   gives 15 / 2 = 7.5. */
int member(struct acc *p, int v) { int r = (p->n += 1); p->mean = (p->total += v) / (double)p->n; return r; }
const char *skip(const char *p, int k) { const char *q = p; if ((q += k) > p + 3) return p; return q; }
/* The sum is narrowed before it is used: 100 + 200 = 300 is stored and returned as 44. */
unsigned char wrap(unsigned char c) { unsigned char r = (c += 200); return r; }
/* The test sees the mask with bit b already set: 55 with b = 6 becomes 119, so bit 0 is cleared
   and 118 returned. */
int flags(unsigned *m, int b) { return (*m |= 1u << b) > 100 ? (*m &= ~1u) : (*m ^= 8u); }

int main(void) {
  int a[6] = {5, 1, 7, 2, 9, 4}, i, k = 0, n = 37;
  struct acc st = {0, 0, 0.0};
  unsigned m = 0;
  long tot = 0;
  double d = 3.0;
  printf("%u %d %d %ld %.2f %d\n", from_gray(123456u), halvings(1000), countdown(30), sums(a, 6), scaled(1.7), bump('a'));
  printf("%d", elems(a, 6));
  printf(" %d", member(&st, 10));
  printf(" %d", member(&st, 5));
  printf(" %.3f\n", st.mean);
  printf("%s %d\n", skip("abcdef", 2), wrap(100));
  for (i = 0; i < 8; i++) tot += flags(&m, i);
  printf("%ld %u\n", tot, m);
  for (i = 0; i < 10; i++) {
    while ((n -= 4) > 0) k++;
    /* The inner loop leaves n between -3 and 0, so each later round starts from 38 to 41. */
    n += 41;
    tot += (d *= 1.5) > 10 ? (d /= 4) : d;
    k += (m <<= 1) & 3;
  }
  printf("%d %d %ld %.4f %u\n", k, n, tot, d, m);
  return 0;
}
