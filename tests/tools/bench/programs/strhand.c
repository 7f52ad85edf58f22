/* String routines written by hand: my_strlen by a walking pointer, a reversal in place,
   a palindrome test, toupper over a text, vowels counted with strchr, a copy as
   while ((*d++ = *s++)) ; */
#include <stdio.h>
#include <string.h>
#include <ctype.h>
int my_strlen(const char *s) { const char *p = s; while (*p) p++; return (int)(p - s); }
void reverse(char *s) { int n = my_strlen(s); for (int i = 0, j = n - 1; i < j; i++, j--) { char t = s[i]; s[i] = s[j]; s[j] = t; } }
int palindrome(const char *s) { int i = 0, j = my_strlen(s) - 1; while (i < j) { if (s[i] != s[j]) return 0; i++; j--; } return 1; }
void upper(char *s) { for (; *s; s++) *s = toupper((unsigned char)*s); }
int vowels(const char *s) { int n = 0; while (*s) if (strchr("aeiouAEIOU", *s++)) n++; return n; }
void copy(char *d, const char *s) { while ((*d++ = *s++)) ; }
int main(void) {
  const char *words[] = {"level", "course", "radar", "pointer", "noon", "structure", "kayak", "array"};
  char buf[64]; long sum = 0;
  for (int r = 0; r < 1000000; r++) {
    const char *w = words[r % 8];
    copy(buf, w);
    sum += palindrome(buf) * 7 + vowels(buf);
    reverse(buf); upper(buf);
    sum += buf[0] + my_strlen(buf);
  }
  printf("%ld %s\n", sum, buf);
  return 0;
}
