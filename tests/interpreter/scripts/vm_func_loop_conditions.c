#include <stdio.h>
/* Loop conditions computed from a function's locals and constants alone: differences,
   products, masks, negation, complement and sums. */
int count(int n, int k) {
  int i, j, c = 0;
  for (i = 0; i < n; i++)
    for (j = 0; j < n * k - 1 - i; j++) c++;
  for (i = 0; (i & 7) != ((n ^ 5) & 7); i++) c += 2;
  for (i = -n; -i > ~k; i++) c += 3;
  for (i = 0; (i | 1) * k <= n + k - 3; i += 2) c += 5;
  return c;
}
int main() {
  int n;
  for (n = 1; n < 6; n++) printf("%d %d\n", count(n, 3), count(n + 70, 2));
  return 0;
}
