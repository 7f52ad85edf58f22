/* Forward gotos past blocks, loops and declarations whose scopes closed before the label:
   the clean-up pattern of C courses, from the body and from inside nested loops. */
#include <stdio.h>
#include <stdlib.h>
static int cleanup(int k) {
  int *a = malloc(8 * sizeof *a), *b = NULL, r = -1;
  if (!a) goto out;
  b = malloc(8 * sizeof *b);
  if (!b || k % 5 == 0) goto out;
  for (int i = 0; i < 8; i++) { a[i] = i * k; b[i] = a[i] ^ k; }
  r = a[7] + b[3];
out:
  free(b);
  free(a);
  return r;
}
static int search(int target) {
  int found = -1;
  for (int i = 0; i < 10; i++) {
    int row = i * 10;
    for (int j = 0; j < 10; j++) {
      int v = row + j;
      if (v * v == target) { found = v; goto done; }
    }
  }
  { int miss = -2; found = miss; }
done:
  return found;
}
static int skip(int k) {
  int r = k;
  if (k & 1) goto odd;
  { int h = k / 2; r += h; }
  while (r > 100) { int d = r / 3; r -= d; }
odd:
  r *= 2;
  if (r > 50) goto end;
  r += 7;
end:
  return r;
}
int main(void) {
  long s = 0;
  for (int k = 0; k < 400; k++) s += cleanup(k) + search(k) + skip(k);
  printf("%ld %d %d %d\n", s, search(49), search(50), skip(9));
  return 0;
}
