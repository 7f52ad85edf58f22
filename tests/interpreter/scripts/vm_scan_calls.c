#include <stdio.h>
/* sscanf in compiled code: into locals of a function compiled whole, into a loop's
   variables and members, through a pointer; a word too long for its array is reported by
   the call itself, as interpreted. */
struct rec { int age; char name[8]; };
int parse(const char *s) {
  int a = 0, b = 0;
  char w[8];
  int n = sscanf(s, "%d %d %7s", &a, &b, w);
  return n * 1000 + a * 10 + b + (n == 3 ? w[0] : 0);
}
int main(void) {
  const char *lines[] = {"1 2 x", "30 4 yy", "5", "6 7 zzz"};
  struct rec r = {0, ""};
  int x = 0, n = 0, *px = &x;
  long t = 0;
  for (int k = 0; k < 40; k++) {
    t += parse(lines[k % 4]);
    n += sscanf(lines[k % 4], "%d %*d %7s", &r.age, r.name) + sscanf(lines[(k + 1) % 4], "%d", px);
  }
  printf("%ld %d %d %s %d\n", t, n, r.age, r.name, x);
  char small[3];
  for (int k = 0; k < 2; k++) {
    int v = 0;
    t += sscanf("12 abcdef", "%d %s", &v, small);
  }
  printf("not reached\n");
  return 0;
}
