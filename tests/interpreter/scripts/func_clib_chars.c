/* Character classes and conversions between text and numbers. */
#include <stdio.h>
#include <stdlib.h>
#include <ctype.h>

/* The class functions promise only a nonzero result for a match, so comparing with 0 gives stable
   digits: 'a' prints 10001011. */
void classify(int c) {
  printf("%c:%d%d%d%d%d%d%d%d ", c, isalpha(c) != 0, isdigit(c) != 0, isspace(c) != 0, isupper(c) != 0,
         islower(c) != 0, ispunct(c) != 0, isxdigit(c) != 0, isalnum(c) != 0);
}

int main() {
  char* end;
  long n;
  classify('a');
  classify('Z');
  classify('5');
  classify(' ');
  classify('!');
  classify('f');
  printf("\n%c%c %c%c %d %d\n", toupper('q'), tolower('Q'), toupper('1'), tolower('!'), isprint('\n') != 0,
         iscntrl('\n') != 0);
  printf("%d %ld %g\n", atoi("  -42xyz"), atol("1234567890123"), atof("2.5e3"));
  /* Base 0 takes the base from the prefix, so 0x1A gives 26; z is digit 35 in base 36. */
  printf("%ld %ld %ld\n", strtol("ff", NULL, 16), strtol("z", NULL, 36), strtol("0x1A", NULL, 0));
  printf("%lu %g\n", strtoul("4294967296", NULL, 10), strtod("-0.125", NULL));
  /* end is left at the first unconverted character, so the rest begins with a space. */
  n = strtol("77 apples", &end, 10);
  printf("%ld rest=%s\n", n, end);
  printf("%d %ld\n", abs(-17), labs(-1234567890123L));
  return 0;
}
