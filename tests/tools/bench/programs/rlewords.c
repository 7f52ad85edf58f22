/* Texts run-length encoded and decoded by walking pointers (runs counted by while (*p == c)
   p++, counts written as digits through *d++ and read back through *s++), then trimmed of
   blanks at both ends (the end walked back from the zero, e[-1]) and split into words in
   place by zeros written through the walking pointer. */
#include <stdio.h>
#include <string.h>

static char *rle(char *d, const char *s) {
  while (*s) {
    const char *p = s;
    char c = *s;
    while (*p == c) p++;
    long n = p - s;
    if (n > 1) {
      char digits[8], *q = digits;
      while (n) { *q++ = (char)('0' + n % 10); n /= 10; }
      while (q > digits) *d++ = *--q;
    }
    *d++ = c;
    s = p;
  }
  *d = 0;
  return d;
}

static char *unrle(char *d, const char *s) {
  while (*s) {
    int n = 0;
    while (*s >= '0' && *s <= '9') n = n * 10 + (*s++ - '0');
    if (n == 0) n = 1;
    char c = *s++;
    while (n--) *d++ = c;
  }
  *d = 0;
  return d;
}

static char *trim(char *s) {
  while (*s == ' ') s++;
  char *e = s;
  while (*e) e++;
  while (e > s && e[-1] == ' ') e--;
  *e = 0;
  return s;
}

static int split(char *s, char **words, int max) {
  int n = 0;
  while (*s && n < max) {
    while (*s == ' ') s++;
    if (!*s) break;
    words[n++] = s;
    while (*s && *s != ' ') s++;
    if (*s) *s++ = 0;
  }
  return n;
}

int main(void) {
  const char *texts[] = {"aaabccddddde", "  hello   world  ", "zzzzzzzzzzzzyx", "   a  bb   ccc dddd ", "mississippi"};
  char enc[64], dec[64], line[64];
  char *words[16];
  long sum = 0;
  for (int r = 0; r < 200000; r++) {
    const char *t = texts[r % 5];
    char *end = rle(enc, t);
    sum += end - enc;
    unrle(dec, enc);
    if (strcmp(dec, t) != 0) {
      printf("mismatch %s\n", t);
      return 1;
    }
    strcpy(line, t);
    int n = split(trim(line), words, 16);
    sum += n;
    for (int k = 0; k < n; k++) sum += words[k][0] + (long)strlen(words[k]);
  }
  printf("%ld %s %s\n", sum, enc, dec);
  return 0;
}
