#include <stdio.h>
/* Compound assignments whose target calls (a bit macro given a hashed index, an element
   picked by a function): the value is computed first and the call made once, as the
   interpreter does; trace records the order of the calls. The loops and bits() compile
   with no statement left to the interpreter. */
#define CLR(a, i) ((a)[(i) >> 5] &= ~(1u << ((i) & 31)))
#define SETB(a, i) ((a)[(i) >> 5] |= (1u << ((i) & 31)))
unsigned trace;
unsigned mix(unsigned x) { x ^= x >> 7; x *= 2654435761u; return x ^ (x >> 13); }
int pick(int i) { trace = trace * 3 + i; return i % 5; }
int step(int i) { trace = trace * 7 + i; return i + 1; }
double scale(int i) { trace = trace * 5 + i; return 0.5 * i; }
struct box { int n[5]; double w[5]; };
unsigned bits(int n) {
  unsigned m[4] = {0, 0, 0, 0};
  for (int k = 0; k < n; k++) {
    SETB(m, mix(k) % 128);
    if (k % 3 == 0) CLR(m, mix(k + 1) % 128);
  }
  return m[0] ^ m[1] ^ m[2] ^ m[3];
}
int main(void) {
  unsigned mask[32] = {0};
  int a[5] = {0};
  double d[5] = {1, 1, 1, 1, 1};
  struct box b = {{0}, {1, 1, 1, 1, 1}};
  struct box *p = &b;
  for (int r = 0; r < 200; r++) {
    SETB(mask, mix(r) % 1024);
    if (r % 3 == 0) CLR(mask, mix(r + 1) % 1024);
    a[pick(r)] += step(r);
    a[pick(r)] -= step(r) & 7;
    a[pick(r)] %= step(r) + 50;
    d[pick(r)] *= 1.0 + 1.0 / (r + 1);
    d[pick(r + 1)] += scale(r);
    p->n[pick(r)] ^= step(r);
    b.w[pick(r)] /= scale(r) + 2;
  }
  unsigned x = 0;
  for (int i = 0; i < 32; i++) x ^= mask[i] * (unsigned)(i + 1);
  printf("%u %d %d %d %d %d %u\n", x, a[0], a[1], a[2], a[3], a[4], trace);
  printf("%.3f %.3f %.3f %d %d %g\n", d[0], d[1], d[2], b.n[1], b.n[3], b.w[2]);
  printf("%u\n", bits(500));
  return 0;
}
