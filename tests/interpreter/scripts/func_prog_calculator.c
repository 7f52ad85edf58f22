/* A small calculator reading lines "a op b" from its input until "q", with recursive
   evaluation of powers and a running total. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A negative exponent becomes the reciprocal of the positive power, so power(2, -2) is 1 /
   power(2, 2) = 0.25. The recursion goes one level deeper for each unit of the exponent. */
double power(double base, int exponent) {
  if (exponent == 0) return 1;
  if (exponent < 0) return 1 / power(base, -exponent);
  return base * power(base, exponent - 1);
}

/* Returns 1 with the result in *out, or 0 with *out untouched for a zero divisor or an unknown
   operator, so the caller may read *out only after a 1. */
int apply(double a, char op, double b, double* out) {
  switch (op) {
    case '+': *out = a + b; return 1;
    case '-': *out = a - b; return 1;
    case '*': *out = a * b; return 1;
    case '/':
      if (b == 0) return 0;
      *out = a / b;
      return 1;
    /* The exponent loses its fraction: 2 ^ 2.9 is computed as 2 ^ 2 = 4. */
    case '^': *out = power(a, (int)b); return 1;
  }
  return 0;
}

int main() {
  char line[100];
  double a, b, result, total = 0;
  char op;
  int lines = 0;
  while (fgets(line, sizeof(line), stdin) != NULL) {
    if (line[0] == 'q') break;
    lines++;
    if (sscanf(line, "%lf %c %lf", &a, &op, &b) != 3) {
      printf("line %d: cannot read\n", lines);
      continue;
    }
    if (!apply(a, op, b, &result)) {
      printf("line %d: cannot compute %g %c %g\n", lines, a, op, b);
      continue;
    }
    total += result;
    printf("%g %c %g = %g\n", a, op, b, result);
  }
  printf("lines=%d total=%.4f\n", lines, total);
  return 0;
}
