#include <stdio.h>
#include <math.h>
#include <string.h>
/* Compiled code calling compiled functions and the library without leaving native code:
   values of each type, recursion from inside nested loops, a callee that hands part of
   its run to the machine (printf), library functions of doubles given ints and doubles. */
struct point { double x, y; };
int seed = 7;
int next(void) { seed = (seed * 1103 + 12345) % 65536; return seed; }
int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
double norm(struct point *p) { return sqrt(p->x * p->x + p->y * p->y); }
int count = 0;
void note(int v) {
  if (v % 1000 == 0) printf("note %d\n", v);
  count++;
}
long walk(int depth, int width) {
  long s = 0;
  if (depth == 0) return 1;
  for (int i = 0; i < width; i++)
    for (int j = 0; j <= i; j++) s += walk(depth - 1, width) + j;
  return s;
}
int down(int n) { return n == 0 ? 0 : 1 + down(n - 1); }
int main() {
  long h = 0;
  for (int i = 0; i < 2000; i++) h = h * 31 + next() % 97;
  printf("%ld\n", h);
  int f = 0;
  for (int i = 0; i < 20; i++) f += fib(i);
  printf("fib %d\n", f);
  struct point pts[4] = {{3, 4}, {1, 1}, {0.5, 2}, {6, 8}};
  double d = 0;
  for (int i = 1; i <= 100; i++)
    d += norm(&pts[i % 4]) + sqrt(i) + pow(i, 0.5) + floor(d / i) + fabs(-i / 3.0) + atan2(i, 3) + cos(d) / 7;
  printf("%.6f\n", d);
  for (int i = 0; i < 3000; i++) note(i);
  printf("count %d\n", count);
  printf("walk %ld\n", walk(3, 4));
  int deep = 0;
  for (int i = 0; i < 3; i++) deep += down(100 + i);
  printf("down %d\n", deep);
  char text[32] = "native calls";
  long n = 0;
  for (int i = 0; i < 100; i++) n += strlen(text) + (strchr(text, 'c') - text) + (strcmp(text, "native") > 0);
  printf("%ld\n", n);
  return 0;
}
