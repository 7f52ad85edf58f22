/* Texts copied and reversed by walking pointers (*d++ = *s++) as courses write them. */
#include <stdio.h>

#define LEN 200

void copy(char *d, const char *s) {
  while ((*d++ = *s++) != 0) {}
}

void reverse(char *s) {
  char *e = s;
  while (*e) e++;
  for (--e; s < e; s++, e--) {
    char t = *s;
    *s = *e;
    *e = t;
  }
}

int main(void) {
  char a[LEN + 1], b[LEN + 1];
  long sum = 0;
  for (int i = 0; i < LEN; i++) a[i] = (char)('a' + i % 26);
  a[LEN] = 0;
  for (int r = 0; r < 20000; r++) {
    a[r % LEN] = (char)('a' + r % 26);
    copy(b, a);
    reverse(b);
    sum += b[r % LEN] + b[0];
  }
  printf("%ld\n", sum);
  return 0;
}
