/*
 * Hashes the results of arithmetic, bitwise, comparison, shift, compound-assignment and conversion
 * expressions for the built-in integer and floating types, and prints one number per group. main
 * feeds pairs from small tables of edge values to per-type functions, whose 64-bit results mix
 * folds into the global acc. It then repeats many of the operators inline on local variables,
 * updating acc directly. acc is cleared before each group and printed after it, so a differing
 * line points to one type and one path, except for the conversions, which share one line. The
 * hashes depend on order, so moving a term or a call changes the output.
 */
#include <stdio.h>
/* Every scalar type in every operator family, computed in a loop and in a function: both
   are compiled at the default level and interpreted at -O0, and must print the same. */
unsigned long long acc;
/* Multiplying before adding makes the result depend on the order of the calls as well as on their
   values. The arithmetic is unsigned and wraps modulo 2^64, so long runs of calls are well
   defined, and a negative argument arrives as its 64-bit two's complement value. */
void mix(unsigned long long v) { acc = acc * 1000003 + v; }

/* Holds both ends of the range, -128 and 127, with values around zero. The loops in main repeat
   the length 8 as a literal, so a change of size here must be made there too. */
signed char sc_v[8] = {(-127 - 1), -77, -1, 0, 1, 5, 99, 127};
/* Operands are promoted to int, so no result here is cut to 8 bits. Each term is folded in as r *
   7 plus the value, converted to unsigned 64 bits, so -1 adds 2^64 - 1. A term whose guard fails
   is left out together with its multiplication. The same body serves the other signed types, where
   the guards matter more. */
unsigned long long sc_arith(signed char x, signed char y) {
  unsigned long long r = 0;
  /* Operands of opposite sign can't overflow when added, so this one test covers every width,
     including int and the 64-bit types, where two large values of the same sign could overflow. */
  if ((x >= 0) != (y >= 0)) r = r * 7 + (x + y);
  if (x > -1000 && x < 1000) r = r * 7 + (x - y / 2);
  if (x > -100 && x < 100 && y > -100 && y < 100) r = r * 7 + (x * y);
  /* Skips division by zero, and division of a large negative value by -1, which would overflow for
     the minimum of int or a wider type. A signed char is never below -1000, so here only y != 0
     decides: -128 / -1 gives 128 in int and the remainder is 0. */
  if (y != 0 && !(y == -1 && x < -1000)) { r = r * 7 + (x / y); r = r * 7 + (x % y); }
  r = r * 7 + (x & y);
  r = r * 7 + (x | y);
  r = r * 7 + (x ^ y);
  r = r * 7 + (~x);
  if (x > -1000000) r = r * 7 + (-x);
  /* Packs the comparisons into bits: x < y adds 1 + 2 + 32 = 35, x == y adds 2 + 8 + 16 = 26, and
     x > y adds 4 + 8 + 32 = 44. A zero x adds 64 more. One wrong comparison therefore changes the
     sum. */
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  return r;
}
unsigned long long sc_shift(signed char x, int s) {
  unsigned long long r = 0;
  /* The left shift is kept to small non-negative values because shifting a negative or overflowing
     int is undefined. The largest case allowed, 99 << 23, is 830472192 and still fits in 31 bits. */
  if (x >= 0 && x < 100 && s < 24) r = r * 7 + (x << s);
  /* Counts of 0 to 31 are valid because x is promoted to a 32-bit int. A negative x relies on the
     usual arithmetic shift, which copies the sign bit, so -77 >> 31 is -1. */
  r = r * 7 + (x >> s);
  return r;
}
unsigned long long sc_compound(signed char x, signed char y) {
  signed char z = x;
  unsigned long long r = 0;
  /* Unlike the plain operators, each compound assignment narrows its int result back to signed
     char. With x = 127 and y = 5, z becomes 132, stored as -124; subtracting 5 gives -129, stored
     as 127 again; times 3 is 381, stored as 125. */
  z += y; r = r * 7 + z; z -= y; z *= 3; r = r * 7 + z;
  /* z is reloaded from x before each operation, so the remainder doesn't start from the quotient.
     The quotient is narrowed here: -128 / -1 is 128 in int but is stored as -128. */
  if (y != 0 && !(y == -1 && x < -1000)) { z = x; z /= y; r = r * 7 + z; z = x; z %= y; r = r * 7 + z; }
  z = x; z &= y; z |= 5; z ^= y; r = r * 7 + z;
  /* The range test leaves room for two increments, so 99 goes to 101 and back to 99 while -128 and
     127 are skipped. Postfix and prefix forms are both used as plain statements, and the second
     fold must see x again. */
  z = x; if (z < 100 && z > -100) { z++; ++z; r = r * 7 + z; z--; --z; r = r * 7 + z; }
  z = x; z >>= 1; r = r * 7 + z;
  return r;
}

unsigned char uc_v[6] = {0U, 1U, 7U, 128U, 200U, 255U};
/* Unsigned char also promotes to signed int, so subtraction, negation and complement can be
   negative: 0 - 255 is -255 and ~0 is -1, not 255. Those values are sign-extended when added to r.
   y can never equal -1 after promotion, so division is skipped only for y == 0. */
unsigned long long uc_arith(unsigned char x, unsigned char y) {
  unsigned long long r = 0;
  r = r * 7 + (x + y);
  r = r * 7 + (x - y);
  if (x < 256 && y < 256) r = r * 7 + (x * y);
  if (y != 0 && !(y == -1 && x < -1000)) { r = r * 7 + (x / y); r = r * 7 + (x % y); }
  r = r * 7 + (x & y);
  r = r * 7 + (x | y);
  r = r * 7 + (x ^ y);
  r = r * 7 + (~x);
  r = r * 7 + (-x);
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  return r;
}
unsigned long long uc_shift(unsigned char x, int s) {
  unsigned long long r = 0;
  /* The shift is done in int, where the largest case, 255 << 15, is 8355840. Nothing is cut to 8
     bits, unlike z <<= 3 in uc_compound. */
  if (s < 16) r = r * 7 + (x << s);
  r = r * 7 + (x >> s);
  return r;
}
unsigned long long uc_compound(unsigned char x, unsigned char y) {
  unsigned char z = x;
  unsigned long long r = 0;
  /* Storing into z reduces modulo 256. With x = 200 and y = 128 the sum 328 is stored as 72,
     subtracting 128 wraps back to 200, and 200 * 3 = 600 is stored as 88. */
  z += y; r = r * 7 + z; z -= y; z *= 3; r = r * 7 + z;
  if (y != 0 && !(y == -1 && x < -1000)) { z = x; z /= y; r = r * 7 + z; z = x; z %= y; r = r * 7 + z; }
  z = x; z &= y; z |= 5; z ^= y; r = r * 7 + z;
  /* Two increments are followed by three decrements, so the second fold sees x - 1. No range test
     is needed because unsigned storage wraps: x = 0 gives 2, then 255. */
  z = x; z++; ++z; r = r * 7 + z; z--; --z; z--; r = r * 7 + z;
  z = x; z >>= 1; r = r * 7 + z;
  /* The bits shifted past the eighth are lost on the store: 200 << 3 is 1600, kept as 64. */
  z = x; z <<= 3; r = r * 7 + z;
  return r;
}

short ss_v[7] = {(-32767 - 1), -1234, -1, 0, 3, 999, 32767};
unsigned long long ss_arith(short x, short y) {
  unsigned long long r = 0;
  if ((x >= 0) != (y >= 0)) r = r * 7 + (x + y);
  if (x > -1000 && x < 1000) r = r * 7 + (x - y / 2);
  if (x > -100 && x < 100 && y > -100 && y < 100) r = r * 7 + (x * y);
  /* The second test now has an effect: -32768 and -1234 are not divided by -1, while -1 / -1 still
     runs and gives 1. */
  if (y != 0 && !(y == -1 && x < -1000)) { r = r * 7 + (x / y); r = r * 7 + (x % y); }
  r = r * 7 + (x & y);
  r = r * 7 + (x | y);
  r = r * 7 + (x ^ y);
  r = r * 7 + (~x);
  if (x > -1000000) r = r * 7 + (-x);
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  return r;
}
unsigned long long ss_shift(short x, int s) {
  unsigned long long r = 0;
  if (x >= 0 && x < 100 && s < 24) r = r * 7 + (x << s);
  r = r * 7 + (x >> s);
  return r;
}
unsigned long long ss_compound(short x, short y) {
  short z = x;
  unsigned long long r = 0;
  /* The sum is computed in int and narrowed to 16 bits. For x = 32767 and y = 3, 32770 is stored
     as -32766, the subtraction restores 32767, and 98301 is stored as 32765. */
  z += y; r = r * 7 + z; z -= y; z *= 3; r = r * 7 + z;
  if (y != 0 && !(y == -1 && x < -1000)) { z = x; z /= y; r = r * 7 + z; z = x; z %= y; r = r * 7 + z; }
  z = x; z &= y; z |= 5; z ^= y; r = r * 7 + z;
  z = x; if (z < 100 && z > -100) { z++; ++z; r = r * 7 + z; z--; --z; r = r * 7 + z; }
  z = x; z >>= 1; r = r * 7 + z;
  return r;
}

unsigned short us_v[5] = {0U, 1U, 40000U, 65535U, 777U};
unsigned long long us_arith(unsigned short x, unsigned short y) {
  unsigned long long r = 0;
  r = r * 7 + (x + y);
  r = r * 7 + (x - y);
  /* This guard is needed although the type is unsigned, because unsigned short promotes to signed
     int. 65535 * 65535 is 4294836225, beyond the int maximum, so products are limited to operands
     below 256. */
  if (x < 256 && y < 256) r = r * 7 + (x * y);
  if (y != 0 && !(y == -1 && x < -1000)) { r = r * 7 + (x / y); r = r * 7 + (x % y); }
  r = r * 7 + (x & y);
  r = r * 7 + (x | y);
  r = r * 7 + (x ^ y);
  r = r * 7 + (~x);
  r = r * 7 + (-x);
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  return r;
}
unsigned long long us_shift(unsigned short x, int s) {
  unsigned long long r = 0;
  /* The bound of 16 is tight: 65535 << 15 is 2147450880, just inside the int range, and one more
     place would overflow. */
  if (s < 16) r = r * 7 + (x << s);
  r = r * 7 + (x >> s);
  return r;
}
unsigned long long us_compound(unsigned short x, unsigned short y) {
  unsigned short z = x;
  unsigned long long r = 0;
  /* Tripling is defined even for the largest value, since 65535 * 3 = 196605 fits in int before
     the store reduces it to 65533. */
  z += y; r = r * 7 + z; z -= y; z *= 3; r = r * 7 + z;
  if (y != 0 && !(y == -1 && x < -1000)) { z = x; z /= y; r = r * 7 + z; z = x; z %= y; r = r * 7 + z; }
  z = x; z &= y; z |= 5; z ^= y; r = r * 7 + z;
  z = x; z++; ++z; r = r * 7 + z; z--; --z; z--; r = r * 7 + z;
  z = x; z >>= 1; r = r * 7 + z;
  z = x; z <<= 3; r = r * 7 + z;
  return r;
}

/* The end values are large enough that adding two of the same sign would overflow: 2000000000 +
   2000000000 exceeds 2147483647. From this type on there is no wider promotion to absorb such
   results, so the guards in the signed functions are what keep them defined. */
int si_v[7] = {-2000000000, -70000, -1, 0, 1, 12345, 2000000000};
unsigned long long si_arith(int x, int y) {
  unsigned long long r = 0;
  if ((x >= 0) != (y >= 0)) r = r * 7 + (x + y);
  /* Halving y and keeping x within 1000 of zero bounds the result: the extreme table value
     contributes 1000000000, well inside int. */
  if (x > -1000 && x < 1000) r = r * 7 + (x - y / 2);
  if (x > -100 && x < 100 && y > -100 && y < 100) r = r * 7 + (x * y);
  if (y != 0 && !(y == -1 && x < -1000)) { r = r * 7 + (x / y); r = r * 7 + (x % y); }
  r = r * 7 + (x & y);
  r = r * 7 + (x | y);
  r = r * 7 + (x ^ y);
  r = r * 7 + (~x);
  /* Negation overflows only for the minimum int, but the limit is much wider, so -2000000000 is
     skipped and -70000 is negated. */
  if (x > -1000000) r = r * 7 + (-x);
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  return r;
}
unsigned long long si_shift(int x, int s) {
  unsigned long long r = 0;
  if (x >= 0 && x < 100 && s < 24) r = r * 7 + (x << s);
  r = r * 7 + (x >> s);
  return r;
}
unsigned long long si_compound(int x, int y) {
  int z = x;
  unsigned long long r = 0;
  /* Unlike the char and short versions, the addition and tripling need a range test, because int
     operands are not promoted and signed overflow is undefined. From the table only -1, 0 and 1
     pass, so pairs with a larger value leave this step out. */
  if (x > -1000 && x < 1000 && y > -1000 && y < 1000) { z += y; r = r * 7 + z; z -= y; z *= 3; r = r * 7 + z; }
  if (y != 0 && !(y == -1 && x < -1000)) { z = x; z /= y; r = r * 7 + z; z = x; z %= y; r = r * 7 + z; }
  z = x; z &= y; z |= 5; z ^= y; r = r * 7 + z;
  z = x; if (z < 100 && z > -100) { z++; ++z; r = r * 7 + z; z--; --z; r = r * 7 + z; }
  z = x; z >>= 1; r = r * 7 + z;
  return r;
}

unsigned int ui_v[5] = {0U, 1U, 3000000000U, 4294967295U, 65536U};
unsigned long long ui_arith(unsigned int x, unsigned int y) {
  unsigned long long r = 0;
  /* Unsigned int is not promoted, so the sum wraps at 32 bits before it is widened for r:
     3000000000 + 3000000000 gives 1705032704. Doing the addition in 64 bits would give another
     hash. */
  r = r * 7 + (x + y);
  r = r * 7 + (x - y);
  r = r * 7 + (x * y);
  /* The constants convert to unsigned here, so y == -1 matches 4294967295 and x < -1000 means x <
     4294966296. Division by 4294967295 is therefore skipped for every table value except
     4294967295 itself, which gives quotient 1 and remainder 0. */
  if (y != 0 && !(y == -1 && x < -1000)) { r = r * 7 + (x / y); r = r * 7 + (x % y); }
  r = r * 7 + (x & y);
  r = r * 7 + (x | y);
  r = r * 7 + (x ^ y);
  r = r * 7 + (~x);
  /* The result stays unsigned and is zero-extended: -1U adds 4294967295 to r. For unsigned char
     the same expression gives int -1, which adds 2^64 - 1. */
  r = r * 7 + (-x);
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  return r;
}
unsigned long long ui_shift(unsigned int x, int s) {
  unsigned long long r = 0;
  /* No guard on x is needed, since an unsigned left shift discards the high bits: 3000000000 << 1
     is 1705032704. The count must stay below 32, which the loop in main ensures. */
  r = r * 7 + (x << s);
  r = r * 7 + (x >> s);
  return r;
}
unsigned long long ui_compound(unsigned int x, unsigned int y) {
  unsigned int z = x;
  unsigned long long r = 0;
  z += y; r = r * 7 + z; z -= y; z *= 3; r = r * 7 + z;
  if (y != 0 && !(y == -1 && x < -1000)) { z = x; z /= y; r = r * 7 + z; z = x; z %= y; r = r * 7 + z; }
  z = x; z &= y; z |= 5; z ^= y; r = r * 7 + z;
  z = x; z++; ++z; r = r * 7 + z; z--; --z; z--; r = r * 7 + z;
  z = x; z >>= 1; r = r * 7 + z;
  z = x; z <<= 3; r = r * 7 + z;
  return r;
}

/* These values need a 64-bit long. Those beyond 32 bits show whether an operation keeps the upper
   half, and two values of 9000000000000000000 would overflow if added. */
long sl_v[7] = {-9000000000000000000LL, -5000000000LL, -1LL, 0LL, 2LL, 8000000000LL, 9000000000000000000LL};
unsigned long long sl_arith(long x, long y) {
  unsigned long long r = 0;
  if ((x >= 0) != (y >= 0)) r = r * 7 + (x + y);
  if (x > -1000 && x < 1000) r = r * 7 + (x - y / 2);
  if (x > -100 && x < 100 && y > -100 && y < 100) r = r * 7 + (x * y);
  if (y != 0 && !(y == -1 && x < -1000)) { r = r * 7 + (x / y); r = r * 7 + (x % y); }
  r = r * 7 + (x & y);
  r = r * 7 + (x | y);
  r = r * 7 + (x ^ y);
  r = r * 7 + (~x);
  if (x > -1000000) r = r * 7 + (-x);
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  return r;
}
unsigned long long sl_shift(long x, int s) {
  unsigned long long r = 0;
  /* The count limit is 56 for 64-bit operands. The largest case allowed by the test, 99 << 55, is
     still below 2^63. */
  if (x >= 0 && x < 100 && s < 56) r = r * 7 + (x << s);
  r = r * 7 + (x >> s);
  return r;
}
unsigned long long sl_compound(long x, long y) {
  long z = x;
  unsigned long long r = 0;
  /* The test keeps signed 64-bit addition and tripling far from overflow; from the table only -1,
     0 and 2 pass. */
  if (x > -1000 && x < 1000 && y > -1000 && y < 1000) { z += y; r = r * 7 + z; z -= y; z *= 3; r = r * 7 + z; }
  if (y != 0 && !(y == -1 && x < -1000)) { z = x; z /= y; r = r * 7 + z; z = x; z %= y; r = r * 7 + z; }
  z = x; z &= y; z |= 5; z ^= y; r = r * 7 + z;
  z = x; if (z < 100 && z > -100) { z++; ++z; r = r * 7 + z; z--; --z; r = r * 7 + z; }
  z = x; z >>= 1; r = r * 7 + z;
  return r;
}

unsigned long ul_v[5] = {0ULL, 1ULL, 18000000000000000000ULL, 18446744073709551615ULL, 4294967296ULL};
unsigned long long ul_arith(unsigned long x, unsigned long y) {
  unsigned long long r = 0;
  r = r * 7 + (x + y);
  r = r * 7 + (x - y);
  /* The product keeps its low 64 bits: 4294967296 * 4294967296 is exactly 2^64 and gives 0. */
  r = r * 7 + (x * y);
  /* As for unsigned int, -1 converts to the maximum, here 18446744073709551615, so that divisor is
     used only when x is the same value. */
  if (y != 0 && !(y == -1 && x < -1000)) { r = r * 7 + (x / y); r = r * 7 + (x % y); }
  r = r * 7 + (x & y);
  r = r * 7 + (x | y);
  r = r * 7 + (x ^ y);
  r = r * 7 + (~x);
  r = r * 7 + (-x);
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  return r;
}
unsigned long long ul_shift(unsigned long x, int s) {
  unsigned long long r = 0;
  /* Defined for counts up to 63, which is as far as main goes: 4294967296 << 32 moves its only set
     bit out and gives 0. */
  r = r * 7 + (x << s);
  r = r * 7 + (x >> s);
  return r;
}
unsigned long long ul_compound(unsigned long x, unsigned long y) {
  unsigned long z = x;
  unsigned long long r = 0;
  z += y; r = r * 7 + z; z -= y; z *= 3; r = r * 7 + z;
  if (y != 0 && !(y == -1 && x < -1000)) { z = x; z /= y; r = r * 7 + z; z = x; z %= y; r = r * 7 + z; }
  z = x; z &= y; z |= 5; z ^= y; r = r * 7 + z;
  z = x; z++; ++z; r = r * 7 + z; z--; --z; z--; r = r * 7 + z;
  z = x; z >>= 1; r = r * 7 + z;
  z = x; z <<= 3; r = r * 7 + z;
  return r;
}

/* long long is a separate type even where long has the same width, so it has its own table and
   functions. The large values here pass 32 bits but stay well below the 64-bit limits. */
long long sll_v[5] = {-123456789012345LL, -1LL, 0LL, 7LL, 987654321098765LL};
unsigned long long sll_arith(long long x, long long y) {
  unsigned long long r = 0;
  if ((x >= 0) != (y >= 0)) r = r * 7 + (x + y);
  if (x > -1000 && x < 1000) r = r * 7 + (x - y / 2);
  if (x > -100 && x < 100 && y > -100 && y < 100) r = r * 7 + (x * y);
  if (y != 0 && !(y == -1 && x < -1000)) { r = r * 7 + (x / y); r = r * 7 + (x % y); }
  r = r * 7 + (x & y);
  r = r * 7 + (x | y);
  r = r * 7 + (x ^ y);
  r = r * 7 + (~x);
  if (x > -1000000) r = r * 7 + (-x);
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  return r;
}
unsigned long long sll_shift(long long x, int s) {
  unsigned long long r = 0;
  if (x >= 0 && x < 100 && s < 56) r = r * 7 + (x << s);
  r = r * 7 + (x >> s);
  return r;
}
unsigned long long sll_compound(long long x, long long y) {
  long long z = x;
  unsigned long long r = 0;
  if (x > -1000 && x < 1000 && y > -1000 && y < 1000) { z += y; r = r * 7 + z; z -= y; z *= 3; r = r * 7 + z; }
  if (y != 0 && !(y == -1 && x < -1000)) { z = x; z /= y; r = r * 7 + z; z = x; z %= y; r = r * 7 + z; }
  z = x; z &= y; z |= 5; z ^= y; r = r * 7 + z;
  z = x; if (z < 100 && z > -100) { z++; ++z; r = r * 7 + z; z--; --z; r = r * 7 + z; }
  z = x; z >>= 1; r = r * 7 + z;
  return r;
}

/* Includes 2^63, the top bit alone: adding it to itself wraps to 0 and negating it gives the same
   value. It would be negative if treated as signed, which affects comparison, division and right
   shift. */
unsigned long long ull_v[5] = {0ULL, 3ULL, 18446744073709551615ULL, 9223372036854775808ULL, 1000000007ULL};
unsigned long long ull_arith(unsigned long long x, unsigned long long y) {
  unsigned long long r = 0;
  r = r * 7 + (x + y);
  r = r * 7 + (x - y);
  r = r * 7 + (x * y);
  if (y != 0 && !(y == -1 && x < -1000)) { r = r * 7 + (x / y); r = r * 7 + (x % y); }
  r = r * 7 + (x & y);
  r = r * 7 + (x | y);
  r = r * 7 + (x ^ y);
  r = r * 7 + (~x);
  r = r * 7 + (-x);
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  return r;
}
unsigned long long ull_shift(unsigned long long x, int s) {
  unsigned long long r = 0;
  r = r * 7 + (x << s);
  r = r * 7 + (x >> s);
  return r;
}
unsigned long long ull_compound(unsigned long long x, unsigned long long y) {
  unsigned long long z = x;
  unsigned long long r = 0;
  z += y; r = r * 7 + z; z -= y; z *= 3; r = r * 7 + z;
  if (y != 0 && !(y == -1 && x < -1000)) { z = x; z /= y; r = r * 7 + z; z = x; z %= y; r = r * 7 + z; }
  z = x; z &= y; z |= 5; z ^= y; r = r * 7 + z;
  z = x; z++; ++z; r = r * 7 + z; z--; --z; z--; r = r * 7 + z;
  z = x; z >>= 1; r = r * 7 + z;
  z = x; z <<= 3; r = r * 7 + z;
  return r;
}

/* Each value is a multiple of 1/8 and is exact in float, so the double literals lose nothing when
   stored. */
float f_v[5] = {-1.5, -0.25, 0.0, 2.75, 100.125};
unsigned long long f_arith(float x, float y) {
  unsigned long long r = 0;
  long long q;
  /* Scaling keeps fractions that the conversion to long long would drop, as it truncates toward
     zero. Sums of table values are multiples of 1/8, so 2.75 + -0.25 gives exactly 20. */
  q = (x + y) * 8; r = r * 7 + q;
  q = (x - y) * 8; r = r * 7 + q;
  q = x * y / 1000; r = r * 7 + q;
  /* Division by zero would give an infinity or NaN, whose conversion to an integer is undefined,
     so that term is left out. Otherwise -1.5 / -0.25 * 1000 gives 6000. */
  if (y != 0) { q = x / y * 1000; r = r * 7 + q; }
  q = -x; r = r * 7 + q;
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  { float z = x; z += y; z *= 2; z -= 1; if (y != 0) z /= y; q = z * 16; r = r * 7 + q; }
  return r;
}

/* 0.1 has no exact binary form, so rounding enters the sums and quotients before they are scaled
   and truncated: (0.1 + 0.1) * 8 is about 1.6 and folds in as 1. The largest scaled quotient, from
   100000 / 0.1, is about 1000000000 and fits easily in q. */
double d_v[6] = {-10000.0, -3.5, 0.0, 0.1, 42.0, 100000.0};
unsigned long long d_arith(double x, double y) {
  unsigned long long r = 0;
  long long q;
  q = (x + y) * 8; r = r * 7 + q;
  q = (x - y) * 8; r = r * 7 + q;
  q = x * y / 1000; r = r * 7 + q;
  if (y != 0) { q = x / y * 1000; r = r * 7 + q; }
  q = -x; r = r * 7 + q;
  r = r * 7 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y) + 64 * !x;
  { double z = x; z += y; z *= 2; z -= 1; if (y != 0) z /= y; q = z * 16; r = r * 7 + q; }
  return r;
}

/* Assigns x to a variable of each integer type and folds that back in, so both the conversion and
   the later widening count. For -128, c_uc is 128, c_us is 65408 and c_ui is 4294967168, while
   c_ul is sign-extended to 18446744073709551488. */
unsigned long long conv_sc(signed char x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  c_sc = x; r = r * 7 + c_sc;
  c_uc = x; r = r * 7 + c_uc;
  c_ss = x; r = r * 7 + c_ss;
  c_us = x; r = r * 7 + c_us;
  c_si = x; r = r * 7 + c_si;
  c_ui = x; r = r * 7 + c_ui;
  c_sl = x; r = r * 7 + c_sl;
  c_ul = x; r = r * 7 + c_ul;
  c_sll = x; r = r * 7 + c_sll;
  c_ull = x; r = r * 7 + c_ull;
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
/* The conversion passes through a float variable and a float return value; main divides the result
   by 1024 and truncates it before mixing. */
float conv_sc_float(signed char x) { float c; c = x; return c; }
unsigned long long conv_uc(unsigned char x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  c_sc = x; r = r * 7 + c_sc;
  c_uc = x; r = r * 7 + c_uc;
  c_ss = x; r = r * 7 + c_ss;
  c_us = x; r = r * 7 + c_us;
  c_si = x; r = r * 7 + c_si;
  c_ui = x; r = r * 7 + c_ui;
  c_sl = x; r = r * 7 + c_sl;
  c_ul = x; r = r * 7 + c_ul;
  c_sll = x; r = r * 7 + c_sll;
  c_ull = x; r = r * 7 + c_ull;
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
float conv_uc_float(unsigned char x) { float c; c = x; return c; }
unsigned long long conv_ss(short x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  /* Narrowing keeps the low bits: 999 leaves 231, which reads as -25 in signed char and 231 in
     unsigned char. */
  c_sc = x; r = r * 7 + c_sc;
  c_uc = x; r = r * 7 + c_uc;
  c_ss = x; r = r * 7 + c_ss;
  c_us = x; r = r * 7 + c_us;
  c_si = x; r = r * 7 + c_si;
  c_ui = x; r = r * 7 + c_ui;
  c_sl = x; r = r * 7 + c_sl;
  c_ul = x; r = r * 7 + c_ul;
  c_sll = x; r = r * 7 + c_sll;
  c_ull = x; r = r * 7 + c_ull;
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
float conv_ss_float(short x) { float c; c = x; return c; }
unsigned long long conv_us(unsigned short x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  c_sc = x; r = r * 7 + c_sc;
  c_uc = x; r = r * 7 + c_uc;
  c_ss = x; r = r * 7 + c_ss;
  /* The same 16 bits are read as signed: 40000 becomes -25536 and 65535 becomes -1, while c_us
     keeps the value. */
  c_us = x; r = r * 7 + c_us;
  c_si = x; r = r * 7 + c_si;
  c_ui = x; r = r * 7 + c_ui;
  c_sl = x; r = r * 7 + c_sl;
  c_ul = x; r = r * 7 + c_ul;
  c_sll = x; r = r * 7 + c_sll;
  c_ull = x; r = r * 7 + c_ull;
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
float conv_us_float(unsigned short x) { float c; c = x; return c; }
unsigned long long conv_si(int x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  c_sc = x; r = r * 7 + c_sc;
  c_uc = x; r = r * 7 + c_uc;
  /* -70000 is outside 16 bits and becomes -4464 here, then 61072 in c_us. Both hold the same low
     bits but widen differently when folded into r. */
  c_ss = x; r = r * 7 + c_ss;
  c_us = x; r = r * 7 + c_us;
  c_si = x; r = r * 7 + c_si;
  c_ui = x; r = r * 7 + c_ui;
  c_sl = x; r = r * 7 + c_sl;
  c_ul = x; r = r * 7 + c_ul;
  c_sll = x; r = r * 7 + c_sll;
  c_ull = x; r = r * 7 + c_ull;
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
float conv_si_float(int x) { float c; c = x; return c; }
unsigned long long conv_ui(unsigned int x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  c_sc = x; r = r * 7 + c_sc;
  c_uc = x; r = r * 7 + c_uc;
  c_ss = x; r = r * 7 + c_ss;
  c_us = x; r = r * 7 + c_us;
  /* 3000000000 becomes -1294967296 in int, but the 64-bit variables below keep 3000000000 because
     they convert from x and not from c_si. */
  c_si = x; r = r * 7 + c_si;
  c_ui = x; r = r * 7 + c_ui;
  c_sl = x; r = r * 7 + c_sl;
  c_ul = x; r = r * 7 + c_ul;
  c_sll = x; r = r * 7 + c_sll;
  c_ull = x; r = r * 7 + c_ull;
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
/* Float has 24 significant bits, so 4294967295 rounds up to 4294967296. Divided by 1024 in main
   that is 4194304, while the double path in conv_ui truncates to 4194303. */
float conv_ui_float(unsigned int x) { float c; c = x; return c; }
unsigned long long conv_sl(long x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  c_sc = x; r = r * 7 + c_sc;
  c_uc = x; r = r * 7 + c_uc;
  c_ss = x; r = r * 7 + c_ss;
  c_us = x; r = r * 7 + c_us;
  /* Drops the upper half: 8000000000 becomes -589934592 here and 3705032704 in c_ui. */
  c_si = x; r = r * 7 + c_si;
  c_ui = x; r = r * 7 + c_ui;
  c_sl = x; r = r * 7 + c_sl;
  c_ul = x; r = r * 7 + c_ul;
  c_sll = x; r = r * 7 + c_sll;
  c_ull = x; r = r * 7 + c_ull;
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
float conv_sl_float(long x) { float c; c = x; return c; }
unsigned long long conv_ul(unsigned long x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  c_sc = x; r = r * 7 + c_sc;
  c_uc = x; r = r * 7 + c_uc;
  c_ss = x; r = r * 7 + c_ss;
  c_us = x; r = r * 7 + c_us;
  c_si = x; r = r * 7 + c_si;
  c_ui = x; r = r * 7 + c_ui;
  /* 18000000000000000000 is above the signed maximum and becomes -446744073709551616. Adding it to
     r converts it back modulo 2^64, so it contributes the same as c_ul. */
  c_sl = x; r = r * 7 + c_sl;
  c_ul = x; r = r * 7 + c_ul;
  c_sll = x; r = r * 7 + c_sll;
  c_ull = x; r = r * 7 + c_ull;
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
float conv_ul_float(unsigned long x) { float c; c = x; return c; }
unsigned long long conv_sll(long long x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  c_sc = x; r = r * 7 + c_sc;
  c_uc = x; r = r * 7 + c_uc;
  c_ss = x; r = r * 7 + c_ss;
  c_us = x; r = r * 7 + c_us;
  c_si = x; r = r * 7 + c_si;
  c_ui = x; r = r * 7 + c_ui;
  c_sl = x; r = r * 7 + c_sl;
  c_ul = x; r = r * 7 + c_ul;
  c_sll = x; r = r * 7 + c_sll;
  c_ull = x; r = r * 7 + c_ull;
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
/* Floats near 987654321098765 are 67108864 apart, so this result differs from the double path,
   which holds the value exactly. */
float conv_sll_float(long long x) { float c; c = x; return c; }
unsigned long long conv_ull(unsigned long long x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  c_sc = x; r = r * 7 + c_sc;
  c_uc = x; r = r * 7 + c_uc;
  c_ss = x; r = r * 7 + c_ss;
  c_us = x; r = r * 7 + c_us;
  c_si = x; r = r * 7 + c_si;
  c_ui = x; r = r * 7 + c_ui;
  c_sl = x; r = r * 7 + c_sl;
  c_ul = x; r = r * 7 + c_ul;
  c_sll = x; r = r * 7 + c_sll;
  c_ull = x; r = r * 7 + c_ull;
  /* The division brings the largest values into range of long long: 18446744073709551615 rounds to
     2^64 as a double, which could not be converted directly, but 2^64 / 1024 is 18014398509481984. */
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
float conv_ull_float(unsigned long long x) { float c; c = x; return c; }
unsigned long long conv_f(float x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  /* Converting a floating value outside the target's range is undefined, unlike integer narrowing,
     so each assignment is guarded. Signed targets take values between -100 and 100, unsigned ones
     from 0 up to 128. Thus -1.5 is folded as -1 by the signed targets only, and 100.125 as 100 by
     the unsigned ones only. */
  if (x > -100 && x < 100) { c_sc = x; r = r * 7 + c_sc; }
  if (x >= 0 && x < 128) { c_uc = x; r = r * 7 + c_uc; }
  if (x > -100 && x < 100) { c_ss = x; r = r * 7 + c_ss; }
  if (x >= 0 && x < 128) { c_us = x; r = r * 7 + c_us; }
  if (x > -100 && x < 100) { c_si = x; r = r * 7 + c_si; }
  if (x >= 0 && x < 128) { c_ui = x; r = r * 7 + c_ui; }
  if (x > -100 && x < 100) { c_sl = x; r = r * 7 + c_sl; }
  if (x >= 0 && x < 128) { c_ul = x; r = r * 7 + c_ul; }
  if (x > -100 && x < 100) { c_sll = x; r = r * 7 + c_sll; }
  if (x >= 0 && x < 128) { c_ull = x; r = r * 7 + c_ull; }
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
float conv_f_float(float x) { float c; c = x; return c; }
unsigned long long conv_d(double x) {
  unsigned long long r = 0;
  long long q;
  signed char c_sc;
  unsigned char c_uc;
  short c_ss;
  unsigned short c_us;
  int c_si;
  unsigned int c_ui;
  long c_sl;
  unsigned long c_ul;
  long long c_sll;
  unsigned long long c_ull;
  double c_d;
  /* -10000 and 100000 fail both kinds of range test, so for them r holds just the final double
     term, -9 and 97 after truncation. */
  if (x > -100 && x < 100) { c_sc = x; r = r * 7 + c_sc; }
  if (x >= 0 && x < 128) { c_uc = x; r = r * 7 + c_uc; }
  if (x > -100 && x < 100) { c_ss = x; r = r * 7 + c_ss; }
  if (x >= 0 && x < 128) { c_us = x; r = r * 7 + c_us; }
  if (x > -100 && x < 100) { c_si = x; r = r * 7 + c_si; }
  if (x >= 0 && x < 128) { c_ui = x; r = r * 7 + c_ui; }
  if (x > -100 && x < 100) { c_sl = x; r = r * 7 + c_sl; }
  if (x >= 0 && x < 128) { c_ul = x; r = r * 7 + c_ul; }
  if (x > -100 && x < 100) { c_sll = x; r = r * 7 + c_sll; }
  if (x >= 0 && x < 128) { c_ull = x; r = r * 7 + c_ull; }
  c_d = x; q = c_d / 1024; r = r * 7 + q;
  return r;
}
float conv_d_float(double x) { float c; c = x; return c; }

int main() {
  int i, j, s;
  long long q;
  acc = 0;
  /* Runs every ordered pair, including each value with itself, so non-commutative operators see
     both orders and equality is covered. */
  for (i = 0; i < 8; i++)
    for (j = 0; j < 8; j++) { mix(sc_arith(sc_v[i], sc_v[j])); mix(sc_compound(sc_v[i], sc_v[j])); }
  /* Goes through all counts valid for a 32-bit promoted operand; the 64-bit types below go to 63. */
  for (i = 0; i < 8; i++)
    for (s = 0; s < 32; s++) mix(sc_shift(sc_v[i], s));
  printf("signed char functions %llu\n", acc);
  acc = 0;
  {
  signed char x, y, w;
  for (i = 0; i < 8; i++)
    for (j = 0; j < 8; j++) {
      /* x, y and w have the tested type, so storing x + 1 narrows it: 127 + 1 becomes -128. In the
         later blocks 255 + 1 becomes 0 for unsigned char and the unsigned maxima wrap to 0, while
         the tables of int and the wider signed types leave room for the addition. */
      x = sc_v[i]; y = sc_v[j]; w = x + 1;
      acc = acc * 31 + (x & y); acc = acc * 3 + (x | y); acc = acc * 5 + (x ^ y);
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
      if (y != 0 && !(y == -1 && x < -1000)) { acc = acc * 31 + (x / y); acc = acc * 7 + (x % y); }
      /* The shift count changes with j and stays below 8. The terms are added left to right in
         unsigned 64-bit arithmetic, so a negative shift result or w wraps in without signed
         overflow. */
      acc = acc * 31 + (x >> (j % 8)) + w;
    }
  }
  printf("signed char loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 6; i++)
    for (j = 0; j < 6; j++) { mix(uc_arith(uc_v[i], uc_v[j])); mix(uc_compound(uc_v[i], uc_v[j])); }
  for (i = 0; i < 6; i++)
    for (s = 0; s < 32; s++) mix(uc_shift(uc_v[i], s));
  printf("unsigned char functions %llu\n", acc);
  acc = 0;
  {
  unsigned char x, y, w;
  for (i = 0; i < 6; i++)
    for (j = 0; j < 6; j++) {
      x = uc_v[i]; y = uc_v[j]; w = x + 1;
      acc = acc * 31 + (x & y); acc = acc * 3 + (x | y); acc = acc * 5 + (x ^ y);
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
      if (y != 0 && !(y == -1 && x < -1000)) { acc = acc * 31 + (x / y); acc = acc * 7 + (x % y); }
      acc = acc * 31 + (x >> (j % 8)) + w;
    }
  }
  printf("unsigned char loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 7; i++)
    for (j = 0; j < 7; j++) { mix(ss_arith(ss_v[i], ss_v[j])); mix(ss_compound(ss_v[i], ss_v[j])); }
  for (i = 0; i < 7; i++)
    for (s = 0; s < 32; s++) mix(ss_shift(ss_v[i], s));
  printf("short functions %llu\n", acc);
  acc = 0;
  {
  short x, y, w;
  for (i = 0; i < 7; i++)
    for (j = 0; j < 7; j++) {
      x = ss_v[i]; y = ss_v[j]; w = x + 1;
      acc = acc * 31 + (x & y); acc = acc * 3 + (x | y); acc = acc * 5 + (x ^ y);
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
      if (y != 0 && !(y == -1 && x < -1000)) { acc = acc * 31 + (x / y); acc = acc * 7 + (x % y); }
      acc = acc * 31 + (x >> (j % 8)) + w;
    }
  }
  printf("short loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) { mix(us_arith(us_v[i], us_v[j])); mix(us_compound(us_v[i], us_v[j])); }
  for (i = 0; i < 5; i++)
    for (s = 0; s < 32; s++) mix(us_shift(us_v[i], s));
  printf("unsigned short functions %llu\n", acc);
  acc = 0;
  {
  unsigned short x, y, w;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) {
      x = us_v[i]; y = us_v[j]; w = x + 1;
      acc = acc * 31 + (x & y); acc = acc * 3 + (x | y); acc = acc * 5 + (x ^ y);
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
      if (y != 0 && !(y == -1 && x < -1000)) { acc = acc * 31 + (x / y); acc = acc * 7 + (x % y); }
      acc = acc * 31 + (x >> (j % 8)) + w;
    }
  }
  printf("unsigned short loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 7; i++)
    for (j = 0; j < 7; j++) { mix(si_arith(si_v[i], si_v[j])); mix(si_compound(si_v[i], si_v[j])); }
  for (i = 0; i < 7; i++)
    for (s = 0; s < 32; s++) mix(si_shift(si_v[i], s));
  printf("int functions %llu\n", acc);
  acc = 0;
  {
  int x, y, w;
  for (i = 0; i < 7; i++)
    for (j = 0; j < 7; j++) {
      x = si_v[i]; y = si_v[j]; w = x + 1;
      acc = acc * 31 + (x & y); acc = acc * 3 + (x | y); acc = acc * 5 + (x ^ y);
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
      if (y != 0 && !(y == -1 && x < -1000)) { acc = acc * 31 + (x / y); acc = acc * 7 + (x % y); }
      acc = acc * 31 + (x >> (j % 8)) + w;
    }
  }
  printf("int loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) { mix(ui_arith(ui_v[i], ui_v[j])); mix(ui_compound(ui_v[i], ui_v[j])); }
  for (i = 0; i < 5; i++)
    for (s = 0; s < 32; s++) mix(ui_shift(ui_v[i], s));
  printf("unsigned int functions %llu\n", acc);
  acc = 0;
  {
  unsigned int x, y, w;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) {
      x = ui_v[i]; y = ui_v[j]; w = x + 1;
      acc = acc * 31 + (x & y); acc = acc * 3 + (x | y); acc = acc * 5 + (x ^ y);
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
      /* The unsigned comparison applies here as in ui_arith: dividing by 4294967295 happens only
         when x is 4294967295 too. */
      if (y != 0 && !(y == -1 && x < -1000)) { acc = acc * 31 + (x / y); acc = acc * 7 + (x % y); }
      acc = acc * 31 + (x >> (j % 8)) + w;
    }
  }
  printf("unsigned int loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 7; i++)
    for (j = 0; j < 7; j++) { mix(sl_arith(sl_v[i], sl_v[j])); mix(sl_compound(sl_v[i], sl_v[j])); }
  for (i = 0; i < 7; i++)
    for (s = 0; s < 64; s++) mix(sl_shift(sl_v[i], s));
  printf("long functions %llu\n", acc);
  acc = 0;
  {
  long x, y, w;
  for (i = 0; i < 7; i++)
    for (j = 0; j < 7; j++) {
      x = sl_v[i]; y = sl_v[j]; w = x + 1;
      acc = acc * 31 + (x & y); acc = acc * 3 + (x | y); acc = acc * 5 + (x ^ y);
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
      if (y != 0 && !(y == -1 && x < -1000)) { acc = acc * 31 + (x / y); acc = acc * 7 + (x % y); }
      acc = acc * 31 + (x >> (j % 8)) + w;
    }
  }
  printf("long loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) { mix(ul_arith(ul_v[i], ul_v[j])); mix(ul_compound(ul_v[i], ul_v[j])); }
  for (i = 0; i < 5; i++)
    for (s = 0; s < 64; s++) mix(ul_shift(ul_v[i], s));
  printf("unsigned long functions %llu\n", acc);
  acc = 0;
  {
  unsigned long x, y, w;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) {
      x = ul_v[i]; y = ul_v[j]; w = x + 1;
      acc = acc * 31 + (x & y); acc = acc * 3 + (x | y); acc = acc * 5 + (x ^ y);
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
      if (y != 0 && !(y == -1 && x < -1000)) { acc = acc * 31 + (x / y); acc = acc * 7 + (x % y); }
      acc = acc * 31 + (x >> (j % 8)) + w;
    }
  }
  printf("unsigned long loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) { mix(sll_arith(sll_v[i], sll_v[j])); mix(sll_compound(sll_v[i], sll_v[j])); }
  for (i = 0; i < 5; i++)
    for (s = 0; s < 64; s++) mix(sll_shift(sll_v[i], s));
  printf("long long functions %llu\n", acc);
  acc = 0;
  {
  long long x, y, w;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) {
      x = sll_v[i]; y = sll_v[j]; w = x + 1;
      acc = acc * 31 + (x & y); acc = acc * 3 + (x | y); acc = acc * 5 + (x ^ y);
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
      if (y != 0 && !(y == -1 && x < -1000)) { acc = acc * 31 + (x / y); acc = acc * 7 + (x % y); }
      acc = acc * 31 + (x >> (j % 8)) + w;
    }
  }
  printf("long long loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) { mix(ull_arith(ull_v[i], ull_v[j])); mix(ull_compound(ull_v[i], ull_v[j])); }
  for (i = 0; i < 5; i++)
    for (s = 0; s < 64; s++) mix(ull_shift(ull_v[i], s));
  printf("unsigned long long functions %llu\n", acc);
  acc = 0;
  {
  unsigned long long x, y, w;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) {
      x = ull_v[i]; y = ull_v[j]; w = x + 1;
      acc = acc * 31 + (x & y); acc = acc * 3 + (x | y); acc = acc * 5 + (x ^ y);
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
      if (y != 0 && !(y == -1 && x < -1000)) { acc = acc * 31 + (x / y); acc = acc * 7 + (x % y); }
      acc = acc * 31 + (x >> (j % 8)) + w;
    }
  }
  printf("unsigned long long loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) mix(f_arith(f_v[i], f_v[j]));
  printf("float functions %llu\n", acc);
  acc = 0;
  {
  float x, y;
  /* This q hides the one declared at the top of main, which is used only by the conversions at the
     end. */
  long long q;
  for (i = 0; i < 5; i++)
    for (j = 0; j < 5; j++) {
      x = f_v[i]; y = f_v[j];
      /* The whole expression is truncated once, after the subtraction. For x = y = 100.125 it is
         801 minus about 156.64, so q is 644. */
      q = (x + y) * 4 - x * y / 64; acc = acc * 31 + q;
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
    }
  }
  printf("float loop %llu\n", acc);
  acc = 0;
  for (i = 0; i < 6; i++)
    for (j = 0; j < 6; j++) mix(d_arith(d_v[i], d_v[j]));
  printf("double functions %llu\n", acc);
  acc = 0;
  {
  double x, y;
  long long q;
  for (i = 0; i < 6; i++)
    for (j = 0; j < 6; j++) {
      x = d_v[i]; y = d_v[j];
      /* Here the product dominates for large values: with x = y = 100000 it is 800000 - 156250000,
         so q is -155450000 and wraps when added to acc. */
      q = (x + y) * 4 - x * y / 64; acc = acc * 31 + q;
      acc = acc * 31 + (x < y) + 2 * (x <= y) + 4 * (x > y) + 8 * (x >= y) + 16 * (x == y) + 32 * (x != y);
    }
  }
  printf("double loop %llu\n", acc);
  acc = 0;
  /* Each value is mixed twice, first as the hash of its integer and double conversions, then as
     its float conversion divided by 1024. For signed char the second is 0, as no value reaches
     1024, but the call to mix still changes acc. The tables of wider types give non-zero
     quotients. */
  for (i = 0; i < 8; i++) { mix(conv_sc(sc_v[i])); q = conv_sc_float(sc_v[i]) / 1024; mix(q); }
  for (i = 0; i < 6; i++) { mix(conv_uc(uc_v[i])); q = conv_uc_float(uc_v[i]) / 1024; mix(q); }
  for (i = 0; i < 7; i++) { mix(conv_ss(ss_v[i])); q = conv_ss_float(ss_v[i]) / 1024; mix(q); }
  for (i = 0; i < 5; i++) { mix(conv_us(us_v[i])); q = conv_us_float(us_v[i]) / 1024; mix(q); }
  for (i = 0; i < 7; i++) { mix(conv_si(si_v[i])); q = conv_si_float(si_v[i]) / 1024; mix(q); }
  for (i = 0; i < 5; i++) { mix(conv_ui(ui_v[i])); q = conv_ui_float(ui_v[i]) / 1024; mix(q); }
  for (i = 0; i < 7; i++) { mix(conv_sl(sl_v[i])); q = conv_sl_float(sl_v[i]) / 1024; mix(q); }
  for (i = 0; i < 5; i++) { mix(conv_ul(ul_v[i])); q = conv_ul_float(ul_v[i]) / 1024; mix(q); }
  for (i = 0; i < 5; i++) { mix(conv_sll(sll_v[i])); q = conv_sll_float(sll_v[i]) / 1024; mix(q); }
  for (i = 0; i < 5; i++) { mix(conv_ull(ull_v[i])); q = conv_ull_float(ull_v[i]) / 1024; mix(q); }
  for (i = 0; i < 5; i++) { mix(conv_f(f_v[i])); q = conv_f_float(f_v[i]) / 1024; mix(q); }
  for (i = 0; i < 6; i++) { mix(conv_d(d_v[i])); q = conv_d_float(d_v[i]) / 1024; mix(q); }
  /* A single total covers the conversions from all twelve source types, so a difference here
     doesn't show which type caused it. */
  printf("conversions %llu\n", acc);
  return 0;
}
