/* Pointers to functions kept in members of local structures: given a function's name or a
   choice of two (s.area = circle, c.ops[2].fn = n > 5 ? mul : add), copied from another
   member (c.last = c.ops[i % 3].fn) and called through the member, in functions compiled
   whole; a structure returned with its member set, its address given to a helper. */
#include <stdio.h>

struct shape { int kind; double x; double (*area)(const struct shape *); };
struct op { char sym; int (*fn)(int, int); };
struct calc { struct op ops[3]; int (*last)(int, int); };

double square(const struct shape *s) { return s->x * s->x; }
double circle(const struct shape *s) { return 3.14 * s->x * s->x; }
int add(int a, int b) { return a + b; }
int sub(int a, int b) { return a - b; }
int mul(int a, int b) { return a * b; }

struct shape make(int k, double x) {
  struct shape s;
  s.kind = k;
  s.x = x;
  if (k) s.area = square; else s.area = circle;
  return s;
}

void pick(struct op *o, int k) { o->fn = k ? add : sub; }

int run(int x, int n) {
  struct calc c;
  struct op o;
  int i, r = x;
  c.ops[0].sym = '+';
  c.ops[0].fn = add;
  c.ops[1].sym = '-';
  c.ops[1].fn = sub;
  c.ops[2].sym = '*';
  c.ops[2].fn = n > 5 ? mul : add;
  o.fn = sub;
  for (i = 0; i < n; i++) {
    c.last = c.ops[i % 3].fn;
    r = c.last(r, i + 1) % 1000;
    r = o.fn(r, 1);
    if (i == 4) pick(&o, 1);
  }
  return r + c.ops[2].sym;
}

int main(void) {
  struct shape a[4];
  int i;
  long s = 0;
  double t = 0;
  for (i = 0; i < 4; i++) {
    a[i] = make(i % 2, i + 1.0);
    t += a[i].area(&a[i]);
  }
  for (i = 0; i < 100; i++) s += run(i, i % 9);
  printf("%.2f %ld\n", t, s);
  return 0;
}
