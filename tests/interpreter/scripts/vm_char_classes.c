/* The character classes called in compiled loops and functions, on characters of a text, on
   EOF and on values outside EOF..255 (in no class, not converted): compiled and interpreted
   print the same. */
#include <stdio.h>
#include <ctype.h>
/* Fewer rounds where the interpreter runs with its sanitizers (SMALL_RUN). */
#ifdef SMALL_RUN
#define ROUNDS 300
#else
#define ROUNDS 3000
#endif
static int weigh(int c) {
  return (isalnum(c) != 0) + 2 * (isalpha(c) != 0) + 4 * (isdigit(c) != 0) + 8 * (islower(c) != 0) +
         16 * (isupper(c) != 0) + 32 * (isspace(c) != 0) + 64 * (ispunct(c) != 0);
}
int main(void) {
  const char *t = "Bonjour, le Monde 2024!\t(ok)\n";
  long s = 0;
  for (int r = 0; r < ROUNDS; r++)
    for (const char *p = t; *p; p++) s += weigh((unsigned char)*p) + toupper(*p) - tolower(*p);
  printf("%ld\n", s);
  long edges = 0;
  for (int c = -300; c < 600; c += 7) edges = edges * 31 % 1000003 + weigh(c) + toupper(c) + tolower(c);
  printf("%ld %d %d %d\n", edges, weigh(EOF), toupper(EOF), tolower(-129));
  return 0;
}
