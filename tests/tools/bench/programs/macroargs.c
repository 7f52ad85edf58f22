/* Macros with arguments: SQUARE, MAX, MIN, ABS and CLAMP with their arguments in
   parentheses, a SWAP written as a block, BIT and IS_SET for masks, ARRAY_SIZE,
   a stringizing PRINT_INT and a token-pasting accessor. */
#include <stdio.h>

#define SQUARE(x) ((x) * (x))
#define CUBE(x) ((x) * (x) * (x))
#define MAX(a, b) ((a) > (b) ? (a) : (b))
#define MIN(a, b) ((a) < (b) ? (a) : (b))
#define ABS(x) ((x) < 0 ? -(x) : (x))
#define CLAMP(x, lo, hi) (MIN(MAX((x), (lo)), (hi)))
#define SWAP(t, a, b) { t tmp_ = (a); (a) = (b); (b) = tmp_; }
#define BIT(n) (1u << (n))
#define IS_SET(v, n) (((v) & BIT(n)) != 0)
#define ARRAY_SIZE(a) ((int)(sizeof(a) / sizeof((a)[0])))
#define PRINT_INT(e) printf(#e " = %d\n", (e))
#define FIELD(s, n) ((s).f_##n)
#define IS_EVEN(n) ((n) % 2 == 0)

struct rec {
  int f_a, f_b, f_c;
};

int main(void) {
  int data[] = {17, -4, 99, 23, -56, 8, 42, -1, 77, 3, 64, -20};
  int n = ARRAY_SIZE(data), i, r;
  long sq = 0, cubes = 0, clamped = 0, spread = 0, bits = 0;
  struct rec s = {1, 2, 3};
  for (r = 0; r < 1200000; r++) {
    int hi = data[0], lo = data[0];
    for (i = 0; i < n; i++) {
      int v = data[i] + r % 13;
      sq += SQUARE(v);
      cubes += CUBE(v % 10);
      clamped += CLAMP(v, -10, 50);
      hi = MAX(hi, v);
      lo = MIN(lo, v);
      bits += IS_SET((unsigned)ABS(v), r % 7) + IS_EVEN(v);
    }
    spread += hi - lo;
    SWAP(int, data[r % n], data[(r * 7 + 3) % n]);
    FIELD(s, a) += FIELD(s, b);
    FIELD(s, b) = (FIELD(s, b) + FIELD(s, c)) % 1000;
  }
  printf("squares %ld cubes %ld clamped %ld spread %ld bits %ld\n", sq, cubes, clamped, spread, bits);
  PRINT_INT(SQUARE(3 + 1));
  PRINT_INT(MAX(data[0], data[1]));
  PRINT_INT(FIELD(s, a) % 1000);
  return 0;
}
