/* Shifts by constant counts in compiled functions and loops, at each width and sign, from 0
   to the last count the width allows; the operand is narrowed to its type before and after. */
#include <stdio.h>

long ints(int v) { return (v >> 0) + (v >> 1) + (v >> 7) + (v >> 31) + ((v & 0xff) << 3) + ((v & 1) << 30); }
unsigned long uints(unsigned v) { return (v >> 0) + (v >> 1) + (v >> 31) + (v << 1) + (v << 17) + (v << 31); }
long longs(long v) { return (v >> 0) + (v >> 9) + (v >> 32) + (v >> 63) + ((v & 0xffff) << 20) + ((v & 1) << 62); }
unsigned long ulongs(unsigned long v) { return (v >> 1) + (v >> 33) + (v >> 63) + (v << 0) + (v << 32) + (v << 63); }
int narrowed(short s, unsigned char c) { return (s << 4) + (s >> 2) + (c << 9) + (c >> 3); }

int main(void) {
  static const long values[] = {0, 1, -1, 2, 5, -7, 255, 256, 0x7fffffffL, -0x80000000L, 0x12345678L,
                                0x123456789abL, -0x123456789abL, 0x7fffffffffffffffL};
  int n = sizeof values / sizeof values[0], k;
  unsigned long sum = 0;
  for (k = 0; k < n; k++) {
    const long v = values[k];
    printf("%ld %ld %lu %ld %lu %d\n", v, ints((int)v), uints((unsigned)v), longs(v), ulongs((unsigned long)v),
           narrowed((short)v, (unsigned char)v));
  }
  for (k = 0; k < 1000; k++) sum += ((unsigned long)k << 40) + ((unsigned)k << 28) + (k >> 3) + ((long)-k >> 5);
  printf("%lu\n", sum);
  return 0;
}
