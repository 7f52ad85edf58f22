/* Functions taking a variable number of arguments, as the chapter on <stdarg.h> writes
   them: an average of n doubles, the largest of n ints, a sum of n longs, and a logging
   helper that formats its message with vsprintf into a buffer. */
#include <stdio.h>
#include <stdarg.h>
#include <string.h>

#define ROUNDS 1500000

/* The average of the n doubles that follow n. */
double moyenne(int n, ...) {
  va_list args;
  double somme = 0;
  int i;
  va_start(args, n);
  for (i = 0; i < n; i++) somme += va_arg(args, double);
  va_end(args);
  return n > 0 ? somme / n : 0;
}

/* The largest of the n ints that follow n. */
int max_de(int n, ...) {
  va_list args;
  int i, m, x;
  va_start(args, n);
  m = va_arg(args, int);
  for (i = 1; i < n; i++) {
    x = va_arg(args, int);
    if (x > m) m = x;
  }
  va_end(args);
  return m;
}

/* The sum of the longs that follow, up to a 0 that ends the list. */
long somme_jusqua_zero(long premier, ...) {
  va_list args;
  long s = premier, x;
  va_start(args, premier);
  while ((x = va_arg(args, long)) != 0) s += x;
  va_end(args);
  return s;
}

/* The log: each message formatted into a line, whose characters are added up. */
char ligne[128];
unsigned long empreinte = 0;
int messages = 0;

void journal(const char *format, ...) {
  va_list args;
  int i;
  va_start(args, format);
  vsprintf(ligne, format, args);
  va_end(args);
  for (i = 0; ligne[i] != '\0'; i++) empreinte = empreinte * 31 + (unsigned char)ligne[i];
  messages++;
}

int main(void) {
  double total = 0;
  long grand = 0, sommes = 0;
  int i;
  for (i = 0; i < ROUNDS; i++) {
    total += moyenne(4, i * 0.5, 2.0, i % 7 * 1.5, 10.0);
    grand += max_de(5, i % 13, i % 17, 42, i % 101, -i);
    sommes += somme_jusqua_zero(i, 1L, 2L, (long)(i % 5), 0L);
    if (i % 50 == 0) journal("tour %d : max %d, moyenne %.2f, %s", i, max_de(3, i, 7, i % 9), moyenne(2, 1.5, i * 1.0), i % 100 ? "impair" : "pair");
  }
  printf("moyennes %.2f\n", total);
  printf("maximums %ld\n", grand);
  printf("sommes %ld\n", sommes);
  printf("journal %d messages, empreinte %lu\n", messages, empreinte);
  printf("dernier : %s\n", ligne);
  return 0;
}
