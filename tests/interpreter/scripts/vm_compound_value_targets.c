/* Compound assignments whose value is used, left to the interpreter where compiled code
   would not do what it does: a target whose index calls (the value is read before the
   call, the interpreter's order, which C leaves open) and bit fields. Every level prints
   what the interpreter prints. */
#include <stdio.h>
struct flags { unsigned lo : 3; unsigned count : 5; };
int k = 0;
int next(void) { return k++ % 4; }
int stepped(int *a, int n) {
  int s = 0, i;
  for (i = 0; i < n; i++) s += (a[next()] += k);
  return s;
}
int fields(struct flags *f, int n) {
  int s = 0, i;
  for (i = 0; i < n; i++) s += (f->count += 7) + (f->lo -= 1);
  return s;
}
int main(void) {
  int a[4] = {1, 2, 3, 4};
  struct flags f = {0, 0};
  int s = stepped(a, 10);
  printf("%d %d %d %d %d\n", s, a[0], a[1], a[2], a[3]);
  s = fields(&f, 12);
  printf("%d %u %u\n", s, f.count, f.lo);
  return 0;
}
