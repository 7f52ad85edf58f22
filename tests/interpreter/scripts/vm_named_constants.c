#include <stdio.h>
#include <math.h>
#include <stdbool.h>
/* Macro constants, enumerators and function-like macros in compiled loops and functions,
   case labels that are macro names, bool locals, and library functions whose value is used. */
#define N 6
#define HALF 0.5
#define BIG 5000000000
#define SQ(x) ((x) * (x))
#define OP_ADD 1
#define OP_MUL 2
#define OP_NEG 3
enum shade { LIGHT = 2, DARK = 9 };
int apply(int op, int a, int b) {
  switch (op) {
    case OP_ADD: return a + b;
    case OP_MUL: return a * b;
    case OP_NEG: return -a;
    default: return 0;
  }
}
int count(int n) {
  int c = 0;
  for (int i = 0; i < n; i++) {
    bool odd = i % 2;
    if (odd && i > N) c++;
  }
  return c;
}
double norm(double x, double y) { return sqrt(SQ(x) + SQ(y)) * HALF; }
int main() {
  long s = 0;
  double d = 0;
  int codes[] = { OP_ADD, OP_MUL, OP_NEG, 7 };
  for (int i = 0; i < N * 100; i++) {
    s += apply(codes[i % 4], i, N) + SQ(i % N) + (i % 3 ? LIGHT : DARK);
    d += norm(i, N) + fabs(HALF - i) + pow(2, i % 4);
    if (i % 200 == 0) printf("%d %ld %.3f\n", i, s, d);
  }
  long big = BIG;
  for (int i = 0; i < 3; i++) big += BIG / (i + 1);
  printf("%ld %ld %.4f %d %d\n", s, big, d, abs(-N), count(N * 5));
  return 0;
}
