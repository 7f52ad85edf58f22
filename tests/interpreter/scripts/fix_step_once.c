/* A compound assignment or step evaluates its target once; bit fields step like other
   integers, wrapping to their width. */
#include <stdio.h>

struct flags {
  unsigned small : 3;
  int level : 4;
  unsigned on : 1;
};

int calls = 0;
int next(void) { return calls++; }

int main() {
  int a[4] = {10, 20, 30, 40};
  int i = 0;
  struct flags f = {6, -7, 0};
  struct flags *pf = &f;
  int old;
  a[i++] += 1;
  a[next()] *= 3;
  a[next()] -= 5;
  a[++i] <<= 1;
  printf("%d %d %d %d i=%d calls=%d\n", a[0], a[1], a[2], a[3], i, calls);
  f.small++;
  printf("%u\n", f.small);
  ++f.small;
  printf("%u\n", f.small);
  old = f.small--;
  printf("%d %u\n", old, f.small);
  f.level--;
  --f.level;
  printf("%d\n", f.level);
  f.level += 3;
  pf->on++;
  printf("%d %u\n", f.level, pf->on);
  ++pf->on;
  printf("%u\n", pf->on);
  return 0;
}
