#include <stdio.h>
/* Const variables read by compiled code: scalars, arrays, rows, arrays of texts indexed
   twice, a const structure, a const pointer, const locals of a function and of loop
   bodies. With -v, a statement a compiled loop leaves to the interpreter is named. */
struct pt { int x, y; };
const int N = 6;
const double SCALE = 0.5;
const int primes[] = {2, 3, 5, 7, 11, 13};
const int table[2][3] = {{1, 2, 3}, {4, 5, 6}};
const char *names[] = {"lundi", "mardi", "mercredi"};
const struct pt origin = {3, 4};
char buffer[8] = "abcdefg";
char *const cursor = buffer;
int sumUpTo(const int *p, int n) {
  const int step = 1;
  int s = 0;
  for (int i = 0; i < n; i += step) {
    const int twice = p[i] * 2;
    s += twice / 2;
  }
  return s;
}
int main() {
  int s = 0;
  double d = 0;
  const int M = 4;
  for (int i = 0; i < N; i++) s += primes[i];
  for (int i = 0; i < M; i++) d += i * SCALE;
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 3; j++) s += table[i][j] * (i + 1);
  for (int i = 0; i < 3; i++) s += names[i][0] + names[i][1];
  for (int i = 0; i < 3; i++) s += origin.x * i + origin.y;
  for (int i = 0; i < 3; i++) cursor[i] = 'A' + i;
  for (int i = 0; i < 2; i++) s += sumUpTo(primes, N) + 1;
  for (int i = 0; i < 2; i++) s += sumUpTo(&table[1][0], 3);
  for (int i = 0; i < 4; i++) {
    const int sq = i * i;
    s += sq;
  }
  printf("%d %.1f %s\n", s, d, buffer);
  return 0;
}
