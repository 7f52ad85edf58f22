#include <stdio.h>
/* The value of printf and fprintf used in functions compiled whole: the count of characters
   written, with widths, texts and numbers, and a format held in a variable (made by the
   library call). */
int show(int a, int b) {
  int n;
  n = printf("%d+%d=%d\n", a, b, a + b);
  return n;
}

int row(const char *name, double v) {
  int n = printf("[%-6s|%8.3f]", name, v);
  n += printf("\n");
  return n;
}

int framed(int k) {
  const char *fmt = k % 2 ? "<%d>\n" : "<<%05d>>\n";
  return printf(fmt, k * 11);
}

int toerr(int k) { return fprintf(stdout, "%x-%c\n", k, 'a' + k % 26) * 2; }

int main(void) {
  int t = 0, i;
  for (i = 0; i < 5; i++) t += show(i, i * 7);
  t += row("pi", 3.14159) + row("long name", -2.5);
  for (i = 0; i < 3; i++) t += framed(i);
  t += toerr(255);
  printf("%d\n", t);
  return 0;
}
