/* Functions on bool, _Bool and enumerations compile whole: true and false returned from
   inside a loop, conversions to bool (0 or 1), enumerations as parameters, locals, casts,
   switch subjects and results. An index out of range in such a function is reported as
   the interpreter reports it. */
#include <stdio.h>
#include <stdbool.h>

enum op { ADD, SUB, MUL, NOP };
typedef enum { RED, GREEN, BLUE } colour;

bool is_prime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; d++)
    if (n % d == 0) return false;
  return true;
}

_Bool odd(long n) { return n & 1; }

int truths(int k, double x) {
  int w = k * 256;
  bool b = w;
  _Bool c = x;
  double h = x * 0.5;
  return b + c + (bool)h + (_Bool)k + (k == 3 ? true : false);
}

int apply(enum op o, int a, int b) {
  switch (o) {
    case ADD: return a + b;
    case SUB: return a - b;
    case MUL:
      if (b == 0) return -1;
      return a * b;
    default: break;
  }
  return a;
}

enum op next(enum op o) {
  enum op n = (enum op)((o + 1) % 4);
  return n;
}

colour shade(int k) {
  colour c = (colour)(k % 3);
  if (c == BLUE) return RED;
  return c;
}

int table[4] = {10, 20, 30, 40};
int pick(enum op o, int k) { return table[o + k]; }

int main(void) {
  int count = 0;
  long sum = 0;
  for (int i = 0; i < 500; i++)
    if (is_prime(i)) {
      count++;
      sum += i;
    }
  printf("%d primes, sum %ld\n", count, sum);
  int odds = 0;
  for (long i = -5; i < 6; i++) odds += odd(i);
  printf("%d odd\n", odds);
  for (int k = 0; k < 4; k++) printf("truths %d: %d %d\n", k, truths(k, 0.25), truths(k, 0.0));
  int acc = 1;
  enum op o = ADD;
  for (int t = 0; t < 40; t++) {
    acc = apply(o, acc, t % 5);
    o = next(o);
  }
  printf("acc %d, last %d\n", acc, o);
  int hist[3] = {0, 0, 0};
  for (int k = 0; k < 30; k++) hist[shade(k)]++;
  printf("%d %d %d\n", hist[RED], hist[GREEN], hist[BLUE]);
  int picked = 0;
  for (int k = 0; k < 4; k++) picked += pick((enum op)k, 0);
  printf("picked %d\n", picked);
  fflush(stdout);
  printf("%d\n", pick(MUL, 2));
  return 0;
}
