/* Pointers to functions wherever a declarator may stand: a table of them, a typedef, a
   struct member, a parameter for a callback, a local, a pointer to one, a function returning
   one (through a typedef and written out), and several function declarators in one
   declaration; calls through them with and without '*'. */
#include <stdio.h>
typedef int (*binop)(int, int);
typedef void (*visitor)(int);
struct command { const char *name; int (*run)(int, int); };
int add(int a, int b) { return a + b; }
int sub(int a, int b) { return a - b; }
int mul(int a, int b) { return a * b; }
int quo(int a, int b) { return b ? a / b : 0; }
int (*ops[4])(int, int) = {add, sub, mul, quo};
static int total;
void show(int v) { printf("[%d]", v); total += v; }
void each(const int *v, int n, visitor f) { int i; for (i = 0; i < n; i++) f(v[i]); }
int fold(const int *v, int n, binop f, int start) { int i, acc = start; for (i = 0; i < n; i++) acc = (*f)(acc, v[i]); return acc; }
binop pick(int k) { return ops[k % 4]; }
int (*pickWritten(int k))(int, int) { return k ? sub : add; }
int twice(int x), thrice(int x);
int twice(int x) { return 2 * x; }
int thrice(int x) { return 3 * x; }
int main() {
  int i, data[4] = {3, 1, 4, 1};
  binop b = mul;
  struct command cmds[2] = {{"plus", add}, {"moins", sub}};
  struct command *c = &cmds[1];
  int (*local)(int, int) = 0;
  for (i = 0; i < 4; i++) printf("%d ", ops[i](12, 4));
  printf("\n%d %d %d\n", b(6, 7), cmds[0].run(2, 2), c->run(10, 3));
  each(data, 4, show);
  printf(" total %d\n", total);
  printf("%d %d\n", fold(data, 4, add, 0), fold(data, 4, mul, 1));
  local = pick(6);
  printf("%d %d %d\n", local(9, 2), pick(1)(5, 8), local == mul);
  {
    int (*p)(int, int) = add;
    int (**pp)(int, int) = &p;
    int (*pair[2])(int) = {twice, thrice};
    printf("%d %d %d\n", (**pp)(1, 2), (*pp)(3, 3), (*pair[1])(5) + pair[0](5));
    printf("%d %d\n", pickWritten(1)(10, 4), (*pickWritten(0))(10, 4));
  }
  return 0;
}
