/* Arrays of pointers named alone, passed to functions taking char **, char *w[] and
   const char **: local ones of a compiled function (given brace values or filled later),
   one declared in a loop of main, a global one and a static const table; the callees sort
   them in place by swapping pointers, read through them and step over them. */
#include <stdio.h>
#include <string.h>
static char *shelf[4] = {"pear", "fig", "apple", "kiwi"};
static void sortwords(char *w[], int n) {
  for (int i = 0; i < n - 1; i++)
    for (int j = 0; j < n - 1 - i; j++)
      if (strcmp(w[j], w[j + 1]) > 0) { char *t = w[j]; w[j] = w[j + 1]; w[j + 1] = t; }
}
static long weigh(const char **w, int n) {
  long s = 0;
  for (const char **p = w; p < w + n; p++) s = s * 7 + (*p)[0] + strlen(*p);
  return s;
}
static int sum(int **rows, int n) { int s = 0; for (int i = 0; i < n; i++) s += *rows[i]; return s; }
static const char *day(int d) {
  static const char *names[] = {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"};
  return weigh(names, 7) % 3 ? names[d % 7] : names[0];
}
static long course(int k) {
  char a[8], b[8], c[8];
  sprintf(a, "w%d", k % 7);
  sprintf(b, "w%d", k % 5);
  sprintf(c, "v%d", k % 3);
  char *w[] = {a, b, c};
  const char *fixed[3];
  fixed[0] = "zeta"; fixed[1] = a; fixed[2] = "alpha";
  int x = k, y = 2 * k, *r[2];
  r[0] = &x; r[1] = &y;
  sortwords(w, 3);
  return w[0][1] + w[2][1] + weigh(fixed, 3) % 1000 + sum(r, 2);
}
int main(void) {
  long s = 0;
  for (int k = 0; k < 300; k++) {
    char *loc[3];
    loc[0] = shelf[k % 4];
    loc[1] = "mango";
    loc[2] = shelf[(k + 1) % 4];
    sortwords(loc, 3);
    s += course(k);
    s += loc[0][0] + day(k)[1];
  }
  sortwords(shelf, 4);
  printf("%ld %s %s\n", s, shelf[0], shelf[3]);
  return 0;
}
