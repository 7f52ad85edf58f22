/* Bit manipulation: bits counted by clearing the lowest set bit, a word reversed bit by
   bit, the Gray code and back, powers of two, parity, rotation and a bit printed as
   binary text. */
#include <stdio.h>

int count_bits(unsigned int x) {
  int n = 0;
  while (x) {
    x &= x - 1;
    n++;
  }
  return n;
}

unsigned int reverse_bits(unsigned int x) {
  unsigned int r = 0;
  int i;
  for (i = 0; i < 32; i++) {
    r = (r << 1) | (x & 1u);
    x >>= 1;
  }
  return r;
}

unsigned int gray(unsigned int x) { return x ^ (x >> 1); }

unsigned int from_gray(unsigned int g) {
  unsigned int x = g;
  while (g >>= 1)
    x ^= g;
  return x;
}

int is_power_of_two(unsigned int x) { return x != 0 && (x & (x - 1)) == 0; }

int parity(unsigned int x) {
  x ^= x >> 16;
  x ^= x >> 8;
  x ^= x >> 4;
  x ^= x >> 2;
  x ^= x >> 1;
  return (int)(x & 1u);
}

unsigned int rotate_left(unsigned int x, int k) { return (x << k) | (x >> (32 - k)); }

void to_binary(unsigned int x, char *out) {
  int i;
  for (i = 31; i >= 0; i--)
    *out++ = (x >> i) & 1u ? '1' : '0';
  *out = '\0';
}

int main(void) {
  unsigned int i, x = 12345u;
  long bits = 0, powers = 0, par = 0, grayok = 0;
  unsigned int mix = 0;
  char text[33];
  for (i = 0; i < 3000000u; i++) {
    x = x * 2654435761u + i;
    bits += count_bits(x);
    mix ^= reverse_bits(x);
    if (from_gray(gray(x)) == x)
      grayok++;
    powers += is_power_of_two(i);
    par += parity(x);
    mix = rotate_left(mix, (int)(i % 31) + 1);
  }
  to_binary(mix, text);
  printf("bits=%ld gray=%ld powers=%ld parity=%ld\n", bits, grayok, powers, par);
  printf("mix=%08x %s\n", mix, text);
  return 0;
}
