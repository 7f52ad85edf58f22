#include <stdio.h>
#include <stdlib.h>
/* Stores whose index steps a member first: through a pointer in the loops of main
   (pv->d[pv->len++] = i % k), and through the copy of a structure passed by value in
   functions compiled whole (v.d[v.len++] = x), with members stepped inside expressions
   (x += v.len++). The value is computed before the target, as interpreted. Last, a store
   past the block's end, reported as the interpreter reports it. */
struct vec {
  int *d;
  int len;
  int cap;
};
struct tally {
  unsigned char b[3];
  short h[2];
  int n;
};
unsigned char ub[4] = {254, 255, 0, 1};

int fill(struct vec v, int k, int step) {
  for (int i = 0; i < k; i++) v.d[v.len++] = i * step;
  return v.len;
}

long steps(struct tally t, int k) {
  long x = 0;
  for (int i = 0; i < k; i++) {
    x = x * 3 + t.b[i % 3]++;
    x = x * 3 + --t.h[i % 2];
    x += t.n++;
    x -= ++t.n * 2;
  }
  return x + t.b[0] + t.b[1] + t.b[2] + t.h[0] + t.h[1] + t.n;
}

int main(void) {
  struct vec v = {malloc(8 * sizeof(int)), 0, 8};
  struct vec *pv = &v;
  int k = 4;
  for (int i = 0; i < 6; i++) pv->d[pv->len++] = i % k + 10;
  for (int i = 0; i < pv->len; i++) printf("%d ", pv->d[i]);
  printf("len %d\n", v.len);
  printf("fill %d, len still %d:", fill(v, 2, 3), v.len);
  for (int i = 0; i < 8; i++) printf(" %d", v.d[i]);
  printf("\n");
  struct tally t = {{250, 255, 1}, {-32767, 32767}, 5};
  for (int r = 1; r < 5; r++) printf("steps %ld\n", steps(t, r));
  long s = 0;
  for (int r = 0; r < 9; r++) s = s * 7 + ub[r % 4]++;
  printf("%ld %d %d %d %d\n", s, ub[0], ub[1], ub[2], ub[3]);
  v.len = 0;
#ifndef NOEND
  for (int i = 0; i < 9; i++) pv->d[pv->len++] = i;
#endif
  return 0;
}
