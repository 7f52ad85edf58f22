/* Shifts in compiled loops: every count from below 0 to past the width, on signed and
   unsigned values of int and long width, both directions; the compiled code gives what
   the interpreter gives, counts out of range included. */
#include <stdio.h>

int main(void) {
  int iv[] = {1, -1, 0x40000001, -123456789, 77};
  unsigned uv[] = {1u, 0xffffffffu, 0x80000001u, 123456789u, 77u};
  long lv[] = {1L, -1L, 0x4000000000000001L, -1234567890123L, 77L};
  unsigned long kv[] = {1UL, ~0UL, 0x8000000000000001UL, 1234567890123UL, 77UL};
  unsigned long sum = 0;
  for (int v = 0; v < 5; v++)
    for (int s = -3; s < 70; s++) {
      int i = iv[v];
      unsigned u = uv[v];
      long l = lv[v];
      unsigned long k = kv[v];
      sum = sum * 31 + (unsigned long)(i << s);
      sum = sum * 31 + (unsigned long)(i >> s);
      sum = sum * 31 + (u << s);
      sum = sum * 31 + (u >> s);
      sum = sum * 31 + (unsigned long)(l << s);
      sum = sum * 31 + (unsigned long)(l >> s);
      sum = sum * 31 + (k << s);
      sum = sum * 31 + (k >> s);
      i <<= s & 7;
      u >>= s & 15;
      sum = sum * 31 + (unsigned long)i + u;
      if (s == 5 || s == 31 || s == 32 || s == 63 || s == 64)
        printf("%d %d: %d %d %u %u %ld %ld %lu %lu\n", v, s, iv[v] << s, iv[v] >> s, uv[v] << s,
               uv[v] >> s, lv[v] << s, lv[v] >> s, kv[v] << s, kv[v] >> s);
    }
  printf("%lu\n", sum);
  return 0;
}
