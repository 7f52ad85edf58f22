#include <stdio.h>
#include <stdlib.h>
/* A recursive call, made from the native code of its own function, frees the large block
   its caller read just before the call: the caller's next read through it is refused. */
int *cells;
long walk(int *p, int depth) {
  long s = p[depth];
  if (depth == 2) {
    free(cells);
    return s;
  }
  s = s * 10 + walk(p, depth + 1);
  return s + p[depth];
}
int main() {
  cells = malloc(4000 * sizeof(int));
  for (int i = 0; i < 4000; i++) cells[i] = i + 1;
  printf("%ld\n", walk(cells, 0));
  printf("not reached\n");
  return 0;
}
