/* Records sorted by qsort with comparators that cast their arguments and reach the
   members through the cast: ((const struct student *)a)->name. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct student { char name[12]; int mark; };

int by_name(const void *a, const void *b) {
  return strcmp(((const struct student *)a)->name, ((const struct student *)b)->name);
}

int by_mark(const void *a, const void *b) {
  const struct student *x = a, *y = b;
  if (x->mark != y->mark) return ((const struct student *)a)->mark - ((const struct student *)b)->mark;
  return strcmp(x->name, y->name);
}

int main(void) {
  int n = 20000;
  unsigned seed = 7;
  struct student *s = malloc(n * sizeof *s);
  long check = 0;
  for (int r = 0; r < 3; r++) {
    for (int i = 0; i < n; i++) {
      seed = seed * 1103515245u + 12345u;
      sprintf(s[i].name, "s%05u", (seed >> 8) % 100000);
      s[i].mark = (seed >> 4) % 100;
    }
    qsort(s, n, sizeof *s, by_name);
    check += s[n / 2].mark;
    qsort(s, n, sizeof *s, by_mark);
    check += s[n / 3].name[3];
  }
  printf("%s %d %s %d %ld\n", s[0].name, s[0].mark, s[n - 1].name, s[n - 1].mark, check);
  free(s);
  return 0;
}
