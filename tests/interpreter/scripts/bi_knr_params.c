/*
 * Old-style definitions give parameter types between the parentheses and the body; main calls the
 * functions and prints what they return or store.
 */
#include <stdio.h>

int add(a, b)
int a;
int b;
{
  return a + b;
}

/* Names without a declaration are int. */
int sub(a, b)
{
  return a - b;
}

double mean(n, v, scale)
  int n;
  double *v, scale;
{
  double s = 0;
  int i;
  for (i = 0; i < n; i++) s += v[i];
  /* The sum s is a double, so nothing is truncated: 7.5 / 3 * 2 gives 5.00. */
  return s / n * scale;
}

int count(s, c) char *s; char c; {
  int k = 0;
  while (*s) {
    if (*s == c) k++;
    s++;
  }
  return k;
}

void fill(a, n, value)
  int a[];
  int n;
  long value;
{
  int i;
  /* With value 100 and n 4, a receives 100 to 103. */
  for (i = 0; i < n; i++) a[i] = (int)value + i;
}

int declared(int x, int y);
int declared(x, y) int x, y; { return x * y; }

int main() {
  double v[3] = {1.0, 2.0, 4.5};
  int a[4];
  printf("%d %d\n", add(2, 3), sub(10, 4));
  printf("%.2f\n", mean(3, v, 2.0));
  printf("%d\n", count("banana", 'a'));
  fill(a, 4, 100L);
  printf("%d %d %d %d\n", a[0], a[1], a[2], a[3]);
  printf("%d\n", declared(6, 7));
  return 0;
}
