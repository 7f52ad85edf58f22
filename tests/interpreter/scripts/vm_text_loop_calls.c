#include <stdio.h>
#include <string.h>
#include <ctype.h>
/* A loop over texts: pointers to const char declared in its body, the library's character
   classes, and a text checked after a call of the same statement (its fault is reported as
   the interpreter reports it, once the call was made). */
int palindrome(const char *s) {
  int i = 0, j = strlen(s) - 1;
  while (i < j) {
    while (i < j && !isalpha((unsigned char)s[i])) i++;
    while (i < j && !isalpha((unsigned char)s[j])) j--;
    if (tolower((unsigned char)s[i]) != tolower((unsigned char)s[j])) return 0;
    i++; j--;
  }
  return 1;
}
void reverse(char *s) {
  int n = strlen(s);
  for (int i = 0; i < n / 2; i++) { char c = s[i]; s[i] = s[n - 1 - i]; s[n - 1 - i] = c; }
}
int classes(int c) {
  return !isdigit(c) + 2 * !isspace(c) + 4 * !ispunct(c) + 8 * !islower(c) + 16 * !isupper(c) + 32 * !isalnum(c) +
         64 * (toupper(c) == c) + 128 * (tolower(c) == c);
}
int main(void) {
  const char *words[] = {"Esope reste ici et se repose", "bonjour", "Engage le jeu que je le gagne", "kayak", "A, b; A!"};
  char buf[64], bad[3] = {'a', 'b', 'c'};
  long count = 0, mix = 0;
  for (int r = 0; r < 10; r++) {
    const char *w = words[r % 5], *first = w;
    strcpy(buf, w);
    reverse(buf);
    count += palindrome(buf) + (buf[0] == w[strlen(w) - 1]) + (*first == 'E');
  }
  for (int c = -1; c < 256; c += 3) mix += classes(c) * (c + 2);
  printf("%ld %ld\n", count, mix);
  for (int r = 0; r < 3; r++) {
    const char *w = r < 2 ? words[r] : bad;
    count += palindrome(words[r]) + strlen(w);
    printf("%ld\n", count);
  }
  return 0;
}
