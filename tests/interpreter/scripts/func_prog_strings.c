/* String processing: word counts, reversing words in place, a Caesar cipher, a palindrome
   test and building a text with sprintf and strcat. */
#include <stdio.h>
#include <string.h>
#include <ctype.h>

/* Both ends are inclusive, and from >= to does nothing, which covers the range 0..-1 of an empty
   string. */
void reverse(char* s, int from, int to) {
  char t;
  while (from < to) {
    t = s[from];
    s[from] = s[to];
    s[to] = t;
    from++;
    to--;
  }
}

/* Reversing the whole text puts the words in the new order but spells them backwards; reversing
   each word then repairs it: "ab cd" becomes "dc ba", then "cd ab". */
void reverse_words(char* s) {
  int n = strlen(s), start = 0, i;
  reverse(s, 0, n - 1);
  /* The index runs up to the final zero so that the last word, which has no space after it, is
     reversed too. */
  for (i = 0; i <= n; i++) {
    if (s[i] == ' ' || s[i] == 0) {
      reverse(s, start, i - 1);
      start = i + 1;
    }
  }
}

/* The remainder wraps past the end of the alphabet: 'y' shifted by 3 gives (24 + 3) % 26 = 1,
   which is 'b'. Other characters stay as they are. */
void caesar(char* s, int shift) {
  for (; *s; s++) {
    if (islower(*s)) *s = 'a' + (*s - 'a' + shift) % 26;
    else if (isupper(*s)) *s = 'A' + (*s - 'A' + shift) % 26;
  }
}

int palindrome(const char* s) {
  int i = 0, j = strlen(s) - 1;
  while (i < j) {
    while (i < j && !isalpha(s[i])) i++;
    while (i < j && !isalpha(s[j])) j--;
    if (tolower(s[i]) != tolower(s[j])) return 0;
    i++;
    j--;
  }
  return 1;
}

int main() {
  char text[80], line[120], part[20];
  int words = 0, letters = 0, i, inword = 0;
  strcpy(text, "the quick brown fox jumps over the lazy dog");
  for (i = 0; text[i]; i++) {
    if (isalpha(text[i])) letters++;
    if (text[i] != ' ' && !inword) words++;
    inword = text[i] != ' ';
  }
  printf("words=%d letters=%d\n", words, letters);
  reverse_words(text);
  printf("%s\n", text);
  strcpy(text, "Hello, World");
  caesar(text, 3);
  printf("%s\n", text);
  /* 3 + 23 makes a full turn of 26, so this restores the text. */
  caesar(text, 23);
  printf("%s\n", text);
  printf("%d %d\n", palindrome("A man, a plan, a canal: Panama"), palindrome("not one"));
  line[0] = 0;
  for (i = 1; i <= 5; i++) {
    sprintf(part, "%s%d^2=%d", i > 1 ? ", " : "", i, i * i);
    strcat(line, part);
  }
  printf("%s (%d)\n", line, (int)strlen(line));
  return 0;
}
