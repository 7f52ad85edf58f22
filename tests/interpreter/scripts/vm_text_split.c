#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Lines of a CSV split by strtok in compiled loops, read by strtol, strtoul and strtod: the
   tokens stay readable in their text after the loop, strtok's place follows from one text to
   another and from compiled calls to interpreted ones, and the numbers are the library's. */
struct rec {
  char *name;
  long code;
  unsigned long mask;
  double mark;
};
int main() {
  char lines[3][48];
  struct rec recs[3];
  char *end;
  long total = 0;
  int r, k;
  for (r = 0; r < 3; r++) {
    sprintf(lines[r], ",,name%d,,0x%x,-%d,%d.25e1,%d", r, 10 + r, r + 1, r, 077 + r);
    char *tok = strtok(lines[r], ",");
    int field = 0;
    while (tok != NULL) {
      if (field == 0) recs[r].name = tok;
      else if (field == 1) recs[r].code = strtol(tok, NULL, 0);
      else if (field == 2) recs[r].mask = strtoul(tok, NULL, 10);
      else if (field == 3) recs[r].mark = strtod(tok, NULL);
      else total += strtol(tok, NULL, 8) + strtol(tok, NULL, 36) + strtol(tok, 0, 2);
      field++;
      tok = strtok(NULL, ",");
    }
    total += field;
  }
  for (r = 0; r < 3; r++)
    printf("%s %ld %lu %.3f\n", recs[r].name, recs[r].code, recs[r].mask, recs[r].mark);
  printf("%ld\n", total);
  /* Two texts in turn, the second started while the first had tokens left. */
  char a[] = "a b c", b[] = "x;y";
  for (k = 0; k < 4; k++) {
    char *t = strtok(k == 0 ? a : k == 2 ? b : NULL, k < 2 ? " " : ";");
    printf("%d %s\n", k, t ? t : "(null)");
  }
  /* Past the last token strtok keeps giving null, compiled and interpreted alike. */
  for (k = 0; k < 3; k++) printf("%d\n", strtok(NULL, ";") == NULL);
  printf("%d\n", strtok(NULL, ";") == NULL);
  /* A base held in a double, converted as for any call. */
  double base = 16;
  for (k = 0; k < 2; k++) total += strtol("ff", NULL, base) + (long)strtod("0x10", NULL);
  printf("%ld\n", total);
  /* An end pointer the call stores through, and numbers past the range of long. */
  char nums[] = "12z 99999999999999999999 -77";
  char *p = nums;
  for (k = 0; k < 3; k++) {
    long v = strtol(p, &end, 10);
    printf("%ld [%s]\n", v, end);
    p = end;
    while (*p == 'z' || *p == ' ') p++;
  }
  return 0;
}
