/* Elements pushed in loops of main through a member of a structure of main (v.d[v.len++] = x),
   the value made of other variables, or of the member the target moves (left to the
   interpreter's order); the last push passes the block's end. */
#include <stdio.h>
#include <stdlib.h>
struct vec { int *d; int len, cap; };
int main(void) {
  struct vec v = {NULL, 0, 0};
  long s = 0;
  int k = 3;
  for (int r = 0; r < 50; r++) {
    v.len = 0;
    for (int i = 0; i < 200; i++) {
      if (v.len == v.cap) {
        v.cap = v.cap ? v.cap * 2 : 4;
        v.d = realloc(v.d, v.cap * sizeof *v.d);
      }
      v.d[v.len++] = i * r + k;
    }
    for (int i = 0; i < v.len; i++) s += v.d[i];
  }
  printf("%ld %d\n", s, v.cap);
  for (int i = 0; i < 10; i++) v.d[v.len++ - 200] = v.len;
  printf("%d %d %d\n", v.d[0], v.d[9], v.len);
  for (int i = 0; i < 100; i++) v.d[v.len++] = i;
  printf("not reached\n");
  return 0;
}
