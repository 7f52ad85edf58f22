#include <stdio.h>
#include <ctype.h>
#include <stdlib.h>
/* An element target indexed with an increment, given the value of a library call that
   reads values alone (a word lowered letter by letter): the loops of main compile, and a
   failing check still reports once, with the index not yet moved. */
int glen;
char gword[12];
int main(void) {
  char word[12];
  int len = 0;
  const char *text = "Hello, World";
  for (const char *p = text; *p; p++)
    if (isalpha((unsigned char)*p)) word[len++] = (char)tolower((unsigned char)*p);
  for (int i = 0; i < 3; i++) gword[glen++] = (char)abs(i - 'a');
  printf("%d %.*s %d %.*s\n", len, len, word, glen, glen, gword);
  len = 0;
  for (const char *p = text; len < 13; p++) word[len++] = (char)toupper((unsigned char)*p);
  printf("not reached %d\n", len);
  return 0;
}
