/* Locals that point to rows, structures declared in a loop without initial values, pushes
   onto an array member indexed by a member incremented, and choices between functions
   passed as arguments: in whole functions and in the loops of main. */
#include <stdio.h>
#define W 4
#define H 3
int grid[2][H][W];
double mats[2][3][3] = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{9, 8, 7}, {6, 5, 4}, {3, 2, 1}}};
struct stack { int items[8]; int top; };

static int add(int a, int b) { return a + b; }
static int sub(int a, int b) { return a - b; }
static int mul(int a, int b) { return a * b; }
static int apply(int (*f)(int, int), int a, int b) { return f(a, b); }

static long mark(int r) {
  int (*t)[W] = grid[r & 1], (*u)[W] = grid[(r + 1) & 1];
  t[r % H][r % W] += 2;
  u[0][r % W] -= 1;
  return t[r % H][r % W] + u[0][0];
}
static double trace(int k) {
  const double (*m)[3] = mats[k];
  double s = 0;
  for (int i = 0; i < 3; i++) s += m[i][i];
  m = mats[1 - k];
  return s + m[0][2];
}
static int rpn(int r) {
  struct stack s;
  s.top = 0;
  for (int k = 1; k <= 5; k++) s.items[s.top++] = k * r;
  while (s.top > 1) {
    int b = s.items[--s.top], a = s.items[--s.top];
    s.items[s.top++] = apply(r % 3 == 0 ? add : r % 3 == 1 ? &sub : mul, a, b % 7);
  }
  return s.items[0];
}
int main(void) {
  long acc = 0;
  for (int r = 0; r < 300; r++) acc += mark(r) + rpn(r);
  printf("%ld %g %g\n", acc, trace(0), trace(1));
  for (int r = 0; r < 300; r++) {
    int (*t)[W] = grid[r & 1];
    t[(r + 1) % H][r % W] ^= r;
    struct stack s;
    s.top = 0;
    for (int k = 0; k < 6; k++) s.items[s.top++] = k ^ r;
    s.items[++s.top] = r;
    acc += s.items[s.top--];
    acc += s.items[s.top] + apply(r & 1 ? add : sub, r, 3);
  }
  printf("%ld", acc);
  for (int i = 0; i < H; i++) printf(" %d %d", grid[0][i][i], grid[1][i][W - 1 - i]);
  printf("\n");
  return 0;
}
