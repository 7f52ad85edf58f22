/* Matrices held in structures, reached through pointers: the dimensions and the data of
   each operand read in the same statements as their elements. */
#include <stdio.h>
#include <stdlib.h>

struct mat { int rows, cols; double *a; };

struct mat *make(int rows, int cols) {
  struct mat *m = malloc(sizeof *m);
  m->rows = rows;
  m->cols = cols;
  m->a = malloc(rows * cols * sizeof *m->a);
  return m;
}

void fill(struct mat *m, int seed) {
  for (int i = 0; i < m->rows * m->cols; i++) m->a[i] = (i * 7 + seed) % 11 - 5;
}

void mul(const struct mat *x, const struct mat *y, struct mat *z) {
  for (int i = 0; i < x->rows; i++)
    for (int j = 0; j < y->cols; j++) {
      double s = 0;
      for (int k = 0; k < x->cols; k++) s += x->a[i * x->cols + k] * y->a[k * y->cols + j];
      z->a[i * z->cols + j] = s;
    }
}

int main(void) {
  struct mat *x = make(60, 70), *y = make(70, 50), *z = make(60, 50);
  double t = 0;
  for (int r = 0; r < 100; r++) {
    fill(x, r);
    fill(y, r + 3);
    mul(x, y, z);
    for (int i = 0; i < z->rows * z->cols; i++) t += z->a[i];
  }
  printf("%.1f\n", t);
  free(x->a), free(y->a), free(z->a), free(x), free(y), free(z);
  return 0;
}
