/*
 * Runs loops over integer, floating and character data and prints labelled results, so a
 * miscomputed value can be traced to its group. The groups share state and depend on their order:
 * the first loop fills gi, which findfirst searches near the end, and the text built in gc is
 * measured later by strlen. Counters are reset between groups where a fresh start matters.
 */
#include <stdio.h>
#include <string.h>
int gi[10];
unsigned int gu[5];
double gd[4][3];
char gc[9];
short gs[4];
long gl[3];
static int twice(int x) { return 2 * x; }
int findfirst(int *unused, int v) {
  int i;
  for (i = 0; i < 10; i++) {
    if (gi[i] == v) return i;
  }
  return -1;
}
int main() {
  int i, j, k = 0, n = 0;
  unsigned int u = 1;
  long big = 1;
  double d = 0.5, acc = 0;
  char c = 'a';
  /* int family, compound assignment, comparison */
  for (i = 0; i < 10; i++) { gi[i] = i * i - 3 * i; k += gi[i] % 4; k ^= i << 2; }
  printf("int %d %d %d\n", k, gi[9], gi[2]);
  /* unsigned wrap and division */
  for (i = 0; i < 40; i++) { u = u * 3 + 7; if (u % 5 == 0) n++; }
  printf("unsigned %u %d %u\n", u, n, u / 7);
  for (i = 0; i < 5; i++) gu[i] = 0u - (unsigned)i;
  printf("unsigned-array %u %u %d\n", gu[1], gu[4], gu[3] > gu[4]);
  /* long */
  for (i = 0; i < 40; i++) big = big * 3 + i;
  printf("long %ld\n", big);
  for (i = 0; i < 3; i++) gl[i] = big >> (i * 8);
  printf("long-array %ld %ld\n", gl[1], gl[2]);
  /* floating */
  for (i = 0; i < 4; i++) for (j = 0; j < 3; j++) gd[i][j] = i * 1.5 - j / 2.0 + d;
  for (i = 0; i < 4; i++) for (j = 0; j < 3; j++) acc += gd[i][j] * gd[3 - i][2 - j];
  printf("double %.4f %.4f\n", acc, gd[3][2]);
  for (i = 0; i < 10; i++) { d = d * 1.5; if (d > 20.0) d -= 19.25; }
  printf("double2 %.5f\n", d);
  /* char and short */
  for (i = 0; i < 8; i++) { gc[i] = c + i; c++; }
  gs[0] = 30000;
  /* The sum is computed as int and narrowed when stored: 50000 becomes -15536, then 4464, then
     24464. */
  for (i = 1; i < 4; i++) gs[i] = gs[i - 1] + 20000;
  printf("char %c%c %d %d %d\n", gc[0], gc[7], gc[7], gs[1], gs[3]);
  /* while, break, continue, nested */
  i = 0; n = 0;
  while (1) {
    i++;
    /* Tested before the exit, so 51 is skipped and the loop leaves at 52. */
    if (i % 3 == 0) continue;
    if (i > 50) break;
    for (j = 0; j < i; j++) { if (j == 5) break; n += j; }
    n = n - (i & 1 ? 1 : 0);
  }
  printf("while %d %d\n", i, n);
  /* logical operators, unary */
  n = 0;
  for (i = -5; i < 6; i++) { if ((i > 0 && i % 2) || !i || -i == 3) n += ~i & 7; }
  printf("logic %d\n", n);
  /* call inside a loop, string functions */
  n = 0;
  for (i = 0; i < 20; i++) { n += twice(i); if (strlen(gc) > 3) n++; }
  printf("call %d\n", n);
  /* return from inside a loop */
  printf("find %d %d\n", findfirst(0, 18), findfirst(0, 5));
  /* goto out of a loop */
  for (i = 0; i < 100; i++) { if (i == 42) goto out; }
  out:
  printf("goto %d\n", i);
  /* do loop */
  i = 0;
  do { i += 3; } while (i < 100);
  printf("do %d\n", i);
  return 0;
}
