#include <stdio.h>
#include <stdarg.h>
#include <string.h>
struct pt { int x, y; };
/* Functions taking "...": va_arg of every type C promotes arguments to, va_copy, the
   formatting functions handed a va_list, called from the statements of main (interpreted),
   from a loop and a function that compile, and through pointers to functions. */
/* One reader per type: each reads n arguments of its type and folds them. */
long ints(int n, ...) { va_list ap; long s = 0; int i; va_start(ap, n); for (i = 0; i < n; i++) s = s * 3 + va_arg(ap, int); va_end(ap); return s; }
unsigned long uns(int n, ...) { va_list ap; unsigned long s = 0; int i; va_start(ap, n); for (i = 0; i < n; i++) s = s * 3 + va_arg(ap, unsigned); va_end(ap); return s; }
long longs(int n, ...) { va_list ap; long s = 0; int i; va_start(ap, n); for (i = 0; i < n; i++) s = s * 3 + va_arg(ap, long); va_end(ap); return s; }
unsigned long ulongs(int n, ...) { va_list ap; unsigned long s = 0; int i; va_start(ap, n); for (i = 0; i < n; i++) s = s * 3 + va_arg(ap, unsigned long); va_end(ap); return s; }
double doubles(int n, ...) { va_list ap; double s = 0; int i; va_start(ap, n); for (i = 0; i < n; i++) s = s * 3 + va_arg(ap, double); va_end(ap); return s; }
long texts(int n, ...) { va_list ap; long s = 0; int i; va_start(ap, n); for (i = 0; i < n; i++) { const char *t = va_arg(ap, const char *); s = s * 7 + (long)strlen(t) + t[0]; } va_end(ap); return s; }
long points(int n, ...) { va_list ap; long s = 0; int i; va_start(ap, n); for (i = 0; i < n; i++) { struct pt *p = va_arg(ap, struct pt *); s = s * 5 + p->x * 10 + p->y; p->x++; } va_end(ap); return s; }
long cells(int n, ...) { va_list ap; long s = 0; int i; va_start(ap, n); for (i = 0; i < n; i++) { int **q = va_arg(ap, int **); s += **q + (*q)[1]; } va_end(ap); return s; }
/* Mixed, as a format says, with a copy of the list read twice. */
double mixed(const char *kinds, ...) {
  va_list ap, again;
  double s = 0;
  const char *k;
  va_start(ap, kinds);
  va_copy(again, ap);
  for (k = kinds; *k; k++) {
    if (*k == 'i') s += va_arg(ap, int);
    else if (*k == 'u') s += va_arg(ap, unsigned);
    else if (*k == 'l') s += va_arg(ap, long);
    else if (*k == 'd') s += va_arg(ap, double);
    else if (*k == 's') s += va_arg(ap, char *)[1];
  }
  va_end(ap);
  if (*kinds == 'i') s += 1000 * va_arg(again, int);
  va_end(again);
  return s;
}
/* The formatting functions handed the list. */
char line[64];
int said(const char *fmt, ...) { va_list ap; int n; va_start(ap, fmt); n = vprintf(fmt, ap); va_end(ap); return n; }
int told(FILE *f, const char *fmt, ...) { va_list ap; int n; va_start(ap, fmt); n = vfprintf(f, fmt, ap); va_end(ap); return n; }
int wrote(const char *fmt, ...) { va_list ap; int n; va_start(ap, fmt); n = vsprintf(line, fmt, ap); va_end(ap); return n; }
int cut(int size, const char *fmt, ...) { va_list ap; int n; va_start(ap, fmt); n = vsnprintf(line, size, fmt, ap); va_end(ap); return n; }
/* Recursion through "...": the depth and an accumulator passed on. */
long down(int n, ...) { va_list ap; long acc; va_start(ap, n); acc = va_arg(ap, long); va_end(ap); return n == 0 ? acc : down(n - 1, acc * 2 + n); }
/* A caller compiled whole. */
double compiled(int i) {
  struct pt p = {i, -i}, q = {2, 3};
  int row[2] = {i, 5}, *r = row;
  char c = (char)('a' + i % 26);
  short sh = (short)-i;
  float f = i * 0.25f;
  return ints(4, i, -i, c, sh) + (double)uns(2, (unsigned)i * 4000000u, 7u) + longs(3, (long)i << 33, -5L, 9L) +
         (double)ulongs(2, ~0UL - (unsigned long)i, 3UL) + doubles(3, f, i * 0.5, -1.25) + texts(2, "abc", i % 2 ? "xy" : "q") +
         points(2, &p, &q) + cells(1, &r) + mixed("iulds", i, 3u, 40L, 0.5, "hey") + down(5, (long)i);
}
typedef long (*reader)(int, ...);
int main(void) {
  struct pt p = {1, 2};
  int row[2] = {3, 4}, *r = row;
  reader table[2] = {longs, down};
  reader one = points;
  double total = 0;
  int i;
  /* Interpreted callers: the statements of main. */
  printf("%ld %lu %ld %lu %.3f\n", ints(3, 1, -2, 'x'), uns(2, 4000000000u, 1u), longs(2, -1L << 40, 5L),
         ulongs(1, ~0UL), doubles(2, 1.5f, -0.25));
  printf("%ld %ld %ld %.2f %ld\n", texts(2, "hello", "a"), points(1, &p), cells(1, &r), mixed("dlsi", 2.5, 7L, "ok", 9), down(4, 1L));
  printf("%ld %ld %ld\n", table[0](2, 5L, 6L), table[1](2, 5L, 6L), one(1, &p));
  /* A compiled loop calling directly and through pointers. */
  for (i = 0; i < 40; i++) {
    total += compiled(i);
    total += table[i % 2](2, (long)i, 3L) % 1000;
    total += one(1, &p);
  }
  printf("%.3f %d\n", total, p.x);
  /* Formatting with the list. */
  printf("[%d]\n", said("%d-%s-%.1f-%c-%lu\n", 42, "mot", 2.75, 'z', 123456789012UL));
  printf("[%d]\n", told(stdout, "%5s|%-4d|%x\n", "ab", 7, 255));
  printf("[%d %s]\n", wrote("%s=%d", "cle", -17), line);
  printf("[%d %s]\n", cut(6, "%d/%d/%d", 2024, 12, 18), line);
  printf("[%d %s]\n", cut(32, "%s", "court"), line);
  for (i = 0; i < 3; i++) { wrote("n%d:%s", i, i ? "oui" : "non"); said("%s;", line); }
  printf("\n");
  return 0;
}
