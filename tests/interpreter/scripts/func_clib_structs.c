/* Library results that are structures: broken-down time read field by field and copied,
   and the quotient and remainder records of div and ldiv. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
int main() {
  time_t t = 86400L * 400 + 3600 * 7 + 125;
  struct tm* g = gmtime(&t);
  struct tm copy;
  div_t d = div(47, 5);
  ldiv_t l = ldiv(-47L, 5L);
  char text[40];
  printf("%d-%02d-%02d %02d:%02d:%02d wday=%d yday=%d\n", g->tm_year + 1900, g->tm_mon + 1, g->tm_mday, g->tm_hour, g->tm_min, g->tm_sec, g->tm_wday, g->tm_yday);
  copy = *g;
  copy.tm_mday += 1;
  strftime(text, sizeof(text), "%A %d %B %Y", &copy);
  printf("%s\n", text);
  printf("%d %d %ld %ld\n", d.quot, d.rem, l.quot, l.rem);
  printf("%d\n", div(7, 2).rem);
  return 0;
}
