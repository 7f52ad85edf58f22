#include <stdio.h>
#include <string.h>
/* Forms of ordinary course programs that compile: an assignment taken as a value (a loop's
   condition through a post-incremented pointer, a returned array element, an argument, a
   narrowing target), static locals (made on the first call, in a block, an array), calls
   through a table of pointers to functions and a pointer variable, a library call whose
   text is checked after a compiled call. */
#define FIRST 100
void upper(char *d, const char *s) { while ((*d++ = (*s >= 'a' && *s <= 'z') ? *s - 32 : *s)) s++; }
int vowels(const char *s) {
  int n = 0;
  for (; *s; s++) if (strchr("aeiouy", *s)) n++;
  return n;
}
long memo[60];
long fib(int n) { if (n < 2) return n; if (memo[n]) return memo[n]; return memo[n] = fib(n - 1) + fib(n - 2); }
int twice(int v) { return 2 * v; }
int narrow(int v) {
  char c;
  unsigned char b;
  double d;
  int k;
  int r = twice(k = v + 1);
  return (c = v) + (b = v) + (int)(d = v / 4.0) + r + k;
}
int next_id(void) { static int id = FIRST; return ++id; }
long tally(int v) {
  static long sum, calls = 0;
  static int seen[4];
  sum += v;
  calls++;
  seen[v & 3]++;
  if (v > 5) { static int big = 7; return sum + ++big; }
  return sum * 100 + calls + seen[v & 3];
}
int add(int a, int b) { return a + b; }
int sub(int a, int b) { return a - b; }
int mul(int a, int b) { return a * b; }
int (*ops[3])(int, int) = { add, sub, mul };
int (*chosen)(int, int) = mul;
int apply(int i) { return ops[i % 3](i & 15, 3); }
long line(char *text, char *up) { return vowels(text) + (long)strlen(up) + (up[0] == 'L'); }
int main(void) {
  char text[40], up[40];
  long total = 0;
  for (int i = 0; i < 30; i++) {
    sprintf(text, "ligne numero %d", i);
    upper(up, text);
    total += line(text, up) + apply(i) + chosen(i, 2) + narrow(i * 37) + next_id() + tally(i);
  }
  printf("%s %ld %ld %d\n", up, total, fib(50), next_id());
  return 0;
}
