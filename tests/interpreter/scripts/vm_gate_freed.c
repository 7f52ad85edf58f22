#include <stdio.h>
#include <stdlib.h>
/* A large block freed by a callee that native code called itself: the caller's next read
   of it is refused, though its checks had met the block, and kept its range, before the call. */
int *keep;
void drop(int k) {
  if (k == 3) free(keep);
}
int sum(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += keep[i % 4];
    drop(i);
  }
  return s;
}
int main() {
  keep = malloc(1000 * sizeof(int));
  for (int i = 0; i < 1000; i++) keep[i] = i + 1;
  printf("%d\n", sum(3));
  printf("%d\n", sum(10));
  return 0;
}
