/* Functions returning a structure from an expression holding checks (a division, a
   remainder, an index) run compiled: a failing check has the interpreter evaluate the
   returned expression, which reports the fault as it does. */
#include <stdio.h>

struct val {
  int kind;
  union {
    int i;
    double d;
  } u;
};

static int table[5] = {3, 1, 4, 1, 5};

static struct val make(int i) {
  struct val v;
  v.kind = 0;
  v.u.i = i;
  return v;
}

static struct val wrap(struct val a, struct val b) { return make((a.u.i + b.u.i) % 1000); }
static struct val ratio(int n, int d) { return make(n / d); }
static struct val pick(int k) { return make(table[k] * 10); }
static struct val local(int n, int d) {
  struct val v = make(n);
  v.u.i = v.u.i % d;
  return v;
}

int main(void) {
  struct val acc = make(1);
  int k, sum = 0;
  for (k = 0; k < 200; k++) {
    acc = wrap(acc, make(k * 37));
    sum += ratio(k * 11, k % 9 + 1).u.i + pick(k % 5).u.i + local(k, k % 4 + 2).u.i;
  }
  printf("%d %d\n", acc.u.i, sum);
  printf("%d %d\n", ratio(60, 4).u.i, pick(4).u.i);
  printf("%d\n", ratio(60, 0).u.i);
  printf("fin\n");
  return 0;
}
