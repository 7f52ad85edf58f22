/* The C run time's structures through the standard structures dictionary: the script
   declares none of them, yet reads what div, ldiv, localtime and localeconv return. */
#pragma setstdstruct
#ifndef G__STDSTRUCT
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#endif

int main() {
  div_t d = div(-7, 2);
  ldiv_t l = ldiv(7000000001L, 2);
  printf("div %d %d ldiv %ld %ld\n", d.quot, d.rem, l.quot, l.rem);
  printf("sizes %d %d %d %d\n", (int)sizeof(div_t), (int)sizeof(ldiv_t), (int)sizeof(struct tm),
         (int)sizeof(struct lconv));

  long t = 86400L * 365 + 43200; /* a time_t on this host */
  struct tm a = *localtime(&t);
  printf("tm %d %d %d %d\n", a.tm_year, a.tm_mon, a.tm_mday, a.tm_yday);
  printf("offsets %d %d\n", (int)((char*)&a.tm_year - (char*)&a), (int)((char*)&a.tm_isdst - (char*)&a));
  long u = mktime(&a);
  printf("mktime %d\n", u == t);

  struct lconv* c = localeconv();
  printf("lconv [%s] [%s] %d %d %d\n", c->decimal_point, c->thousands_sep, c->frac_digits, c->p_sign_posn,
         c->int_frac_digits);
  printf("lconv offsets %d %d\n", (int)((char*)&c->frac_digits - (char*)c), (int)((char*)&c->n_sign_posn - (char*)c));
  return 0;
}
