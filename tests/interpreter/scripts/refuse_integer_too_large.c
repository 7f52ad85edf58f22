/* A decimal constant beyond 64 bits is an error, not a clamped value; the largest that
   fits is accepted. */
#include <stdio.h>
int main() {
  unsigned long long top = 18446744073709551615ULL;
  unsigned long long hex = 0xFFFFFFFFFFFFFFFF;
  printf("%llu %llx\n", top, hex);
  long long x = 99999999999999999999999;
  printf("%lld\n", x);
  return 0;
}
