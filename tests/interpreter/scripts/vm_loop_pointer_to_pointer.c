#include <stdio.h>
#include <stdlib.h>
/* Pointers to pointers declared in a compiled loop's body: rows made and freed on every
   pass, read by compiled statements and by one the loop leaves to the interpreter (a
   cast to float), then an index past a row refused as interpreted. */
int **rows(int n, int m) {
  int **t = malloc(n * sizeof(int *));
  for (int i = 0; i < n; i++) t[i] = calloc(m, sizeof(int));
  return t;
}
int twice(int x) { return 2 * x; }
int main() {
  long s = 0;
  int (*f)(int) = twice;
  for (int r = 0; r < 4; r++) {
    int **t = rows(3, 4);
    char **names = malloc(2 * sizeof(char *));
    names[0] = "abc";
    names[1] = "de";
    for (int i = 0; i < 3; i++)
      for (int j = 0; j < 4; j++) t[i][j] = i * j + r;
    s += t[2][3] + names[r % 2][1] + f(t[1][1]);
    s += (long)(float)t[2][1];
    for (int i = 0; i < 3; i++) free(t[i]);
    free(t);
    free(names);
  }
  printf("%ld\n", s);
  for (int r = 0; r < 3; r++) {
    int **t = rows(2, 2);
    s += t[1][r];
    printf("%ld\n", s);
  }
  return 0;
}
