/* A growable vector as courses start it: a null pointer grown by realloc, which first
   acts as malloc, doubling its capacity. */
#include <stdio.h>
#include <stdlib.h>

struct vec { int *d; int len, cap; };

void push(struct vec *v, int x) {
  if (v->len == v->cap) {
    v->cap = v->cap ? v->cap * 2 : 4;
    v->d = realloc(v->d, v->cap * sizeof *v->d);
  }
  v->d[v->len++] = x;
}

long sum(const struct vec *v) {
  long s = 0;
  for (int i = 0; i < v->len; i++) s += v->d[i];
  return s;
}

int main(void) {
  long s = 0;
  for (int r = 0; r < 30; r++) {
    struct vec v = {NULL, 0, 0};
    for (int i = 0; i < 100000; i++) push(&v, i ^ r);
    s += sum(&v) + v.cap;
    free(v.d);
  }
  printf("%ld\n", s);
  return 0;
}
