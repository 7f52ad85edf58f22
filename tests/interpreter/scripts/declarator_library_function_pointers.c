/* Pointers to functions of the C library: in variables, tables, structure members and
   typedefs, called directly and through "(*f)(...)", passed as callbacks, compared, and
   given to qsort as the comparison function. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>
#include <math.h>
struct Op { const char *name; double (*fn)(double, double); };
typedef int (*classifier)(int);
int count_if(const char *s, classifier test) { int n = 0; while (*s) if (test(*s++)) n++; return n; }
int bycmp(const void *a, const void *b) { return strcmp((const char *)a, (const char *)b); }
int main() {
  struct Op ops[2] = {{"pow", pow}, {"atan2", atan2}};
  int (*absolute)(int) = abs;
  int (*show)(const char *, ...) = printf;
  char words[4][8] = {"poire", "abricot", "kiwi", "figue"};
  int i;
  printf("%.1f %.3f\n", ops[0].fn(2.0, 10.0), (*ops[1].fn)(1.0, 1.0));
  printf("%d %d %d\n", absolute(-7), count_if("a1b2c3", isdigit), count_if("Ab Cd", isupper));
  show("%s=%d\n", "n", 5);
  printf("%d %d\n", absolute == abs, absolute != (int (*)(int))labs);
  qsort(words, 4, sizeof words[0], bycmp);
  for (i = 0; i < 4; i++) printf("%s ", words[i]);
  printf("\n");
  qsort(words, 4, sizeof words[0], (int (*)(const void *, const void *))strcmp);
  printf("%s\n", words[3]);
  return 0;
}
