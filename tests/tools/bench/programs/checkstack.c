/* A stack of doubles checked as courses check it: push and pop assert their bounds, an
   unknown token ends the run with exit, and an evaluator of postfix expressions calls them
   for every token; a report function taking "..." sums a few results now and then. */
#include <assert.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#define CAP 64
struct stack { double v[CAP]; int top; };

static void push(struct stack *s, double x) {
  assert(s->top < CAP);
  s->v[s->top++] = x;
}

static double pop(struct stack *s) {
  assert(s->top > 0);
  return s->v[--s->top];
}

static double eval(const char *e) {
  struct stack s;
  s.top = 0;
  for (const char *p = e; *p; p++) {
    if (*p == ' ') continue;
    if (*p >= '0' && *p <= '9') {
      push(&s, *p - '0');
      continue;
    }
    double b = pop(&s), a = pop(&s);
    switch (*p) {
      case '+': push(&s, a + b); break;
      case '-': push(&s, a - b); break;
      case '*': push(&s, a * b); break;
      case '/': push(&s, b != 0 ? a / b : 0); break;
      default:
        fprintf(stderr, "jeton inconnu : %c\n", *p);
        exit(2);
    }
  }
  return pop(&s);
}

static double report(int n, ...) {
  va_list ap;
  va_start(ap, n);
  double t = 0;
  for (int i = 0; i < n; i++) t += va_arg(ap, double);
  va_end(ap);
  return t;
}

int main(void) {
  const char *exprs[] = {"3 4 + 2 *", "9 3 / 7 2 - *", "1 2 3 4 5 + + + +", "8 2 - 3 / 5 *", "6 7 * 2 /"};
  double total = 0, reported = 0;
  for (int r = 0; r < 60000; r++) {
    double a = eval(exprs[r % 5]), b = eval(exprs[(r + 2) % 5]);
    total += a - b / 4;
    if (r % 1000 == 0) reported += report(2, a, b);
  }
  printf("%.3f %.3f\n", total, reported);
  return 0;
}
