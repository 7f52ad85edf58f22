#include <stdio.h>
#include <stdlib.h>
/* A large block freed while a callee's native code kept its range from earlier calls: the
   next call native code makes itself refreshes the callee first, and its read is refused. */
int *keep;
int get(int i) { return keep[i]; }
void drop(int k) {
  if (k == 3) free(keep);
}
int sum(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += get(i % 4);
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
