#include <stdio.h>
#include <string.h>
/* A library call whose text is checked after a compiled call of its statement: an
   unterminated text is reported as the interpreter reports it, and the run stops. */
int count(const char *s) { int n = 0; for (; *s; s++) n += *s == 'a'; return n; }
long step(char *line, char *up) { return count(line) + (long)strlen(up) + (up[0] == 'a'); }
int main(void) {
  char line[8], up[4];
  strcpy(line, "banana");
  strcpy(up, "ab");
  printf("%ld\n", step(line, up));
  memcpy(up, "abcd", 4);
  printf("%ld\n", step(line, up));
  return 0;
}
