/* Pointer chapter, exercise 7: matrices and tables of names reached only through pointer
   notation. The product and the transpose are written with *(*(a + i) + j), a row with
   (*(a + i))[j] and *(a[i] + j), the first element with **a, a matrix walked by a pointer
   to its rows (int (*row)[N]) and by a flat int * taken with *m, a jagged table made by
   malloc as int ** and a name searched with strcmp(*(names + i), key). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define N 100
#define NAMES 12

int a[N][N], b[N][N], c[N][N], t[N][N];

const char *names[NAMES] = {"alice", "bruno", "chloe", "david", "emma", "farid",
                            "gaelle", "hugo", "ines", "jules", "karim", "lea"};

/* Fills the matrix m with small numbers from a seed. */
void fill(int (*m)[N], unsigned seed) {
  int i, j;
  for (i = 0; i < N; i++)
    for (j = 0; j < N; j++) {
      seed = seed * 1103515245u + 12345u;
      *(*(m + i) + j) = (int)((seed >> 16) % 19) - 9;
    }
}

/* c = a x b, every access written with pointers. */
void product(int (*x)[N], int (*y)[N], int (*z)[N]) {
  int i, j, k;
  for (i = 0; i < N; i++)
    for (j = 0; j < N; j++) {
      int s = 0;
      for (k = 0; k < N; k++) s += *(*(x + i) + k) * (*(y + k))[j];
      *(z[i] + j) = s;
    }
}

/* t = transpose of m. */
void transpose(int m[N][N], int r[N][N]) {
  int i, j;
  for (i = 0; i < N; i++)
    for (j = 0; j < N; j++) *(*(r + j) + i) = *(*(m + i) + j);
}

/* The trace, walking the rows with a pointer to them. */
long trace(int (*m)[N]) {
  int (*row)[N];
  long s = 0;
  int i = 0;
  for (row = m; row < m + N; row++, i++) s += (*row)[i];
  return s;
}

/* The sum of all elements, the matrix seen as N * N ints from its first one. */
long total(int (*m)[N]) {
  int *p = *m;
  long s = 0;
  int k;
  for (k = 0; k < N * N; k++) s += *(p + k);
  return s + **m;
}

/* A jagged table: row i holds i + 1 numbers. */
long jagged(int rows) {
  int **pp = malloc(rows * sizeof(int *));
  int i, j;
  long s = 0;
  for (i = 0; i < rows; i++) {
    *(pp + i) = malloc((i + 1) * sizeof(int));
    for (j = 0; j <= i; j++) *(*(pp + i) + j) = i * j % 7;
  }
  for (i = 0; i < rows; i++)
    for (j = 0; j <= i; j++) s += *(*(pp + i) + j);
  for (i = 0; i < rows; i++) free(*(pp + i));
  free(pp);
  return s;
}

/* The position of key in names, or -1. */
int find(const char *key) {
  int i;
  for (i = 0; i < NAMES; i++)
    if (strcmp(*(names + i), key) == 0) return i;
  return -1;
}

int main(void) {
  long check = 0;
  int round, found = 0;
  for (round = 0; round < 60; round++) {
    fill(a, 7u + round);
    fill(b, 1000u + round);
    product(a, b, c);
    transpose(c, t);
    check += trace(c) - trace(t) + total(t) + jagged(40);
  }
  for (round = 0; round < 600000; round++) {
    found += find(*(names + round % NAMES)) + find("zoe");
  }
  printf("%ld %d %d\n", check, found, (*(c + 3))[5]);
  return 0;
}
