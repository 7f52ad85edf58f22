/* Macros that stand for statements, used as statements in functions compiled whole and in
   loops of main: a do ... while (0), a block, an if that returns (naming __LINE__), an if
   that breaks, a for loop written by a macro with its body; the last one stores past the end
   of an array. */
#include <stdio.h>
#define SWAP(x, y) do { int t_ = (x); (x) = (y); (y) = t_; } while (0)
#define SWAPB(x, y) { int t_ = (x); (x) = (y); (y) = t_; }
#define CHECK(c) if (!(c)) { printf("echec ligne %d\n", __LINE__); return -1; }
#define STOP_IF(c) if (c) break
#define UPTO(i, n) for (i = 0; i < n; i++)
#define PUT(a, i, v) do { (a)[i] = (v); } while (0)
static int sorted(int *a, int n) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j + 1 < n - i; j++)
      if (a[j] > a[j + 1]) SWAP(a[j], a[j + 1]);
  for (int i = 0; i + 1 < n; i++) CHECK(a[i] <= a[i + 1]);
  return a[0];
}
static int reversed(int *a, int n) {
  for (int i = 0, j = n - 1; i < j; i++, j--) SWAPB(a[i], a[j]);
  CHECK(n < 5);
  return a[0];
}
static int firstbig(const int *a, int n) {
  int i;
  for (i = 0; i < n; i++) STOP_IF(a[i] > 25);
  return i;
}
static int triangle(int n) {
  int k, s = 0;
  UPTO(k, n) s += k;
  return s;
}
int main(void) {
  int a[30], b[5];
  long s = 0;
  for (int r = 0; r < 50; r++) {
    for (int i = 0; i < 30; i++) a[i] = (i * 17 + r) % 31;
    s += sorted(a, 30) + reversed(a, 4) + firstbig(a, 30) + triangle(r % 7);
    SWAP(a[0], a[29]);
    s += a[0];
  }
  printf("%ld %d\n", s, reversed(a, 6));
  for (int i = 0; i < 6; i++) PUT(b, i, i * 2);
  printf("%d\n", b[4]);
  return 0;
}
