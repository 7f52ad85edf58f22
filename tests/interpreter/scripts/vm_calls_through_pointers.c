/* Calls through pointers to functions from compiled loops: a pointer kept over many calls,
   one that designates another function at each call, a function calling itself through a
   pointer, and a callee whose run the interpreter finishes (its printf) while its value
   still takes the pointer's place. */
#include <stdio.h>
/* Fewer rounds where the interpreter runs with its sanitizers (SMALL_RUN). */
#ifdef SMALL_RUN
#define ROUNDS 300
#define EVERY 25
#else
#define ROUNDS 4000
#define EVERY 250
#endif

typedef int (*op_t)(int, int);
int add(int a, int b) { return a + b; }
int sub(int a, int b) { return a - b; }
int shown;
int show(int a, int b) {
  if (b == 6) {
    ++shown;
    printf(shown % EVERY ? "" : "show %d %d\n", a, shown);
  }
  return a ^ b;
}
op_t again;
int fact(int a, int b) {
  a %= 20;
  return a <= 1 ? b : again(a - 1, a * b % 100003);
}

int fold(op_t f, const int *v, int n) {
  int acc = v[0];
  for (int i = 1; i < n; i++) acc = f(acc, v[i]) % 100003;
  return acc;
}

op_t table[3] = {add, sub, show};
int mix(int n) {
  int t = 0;
  for (int i = 0; i < n; i++) t += table[i % 3](i, t % 1000) % 1000;
  return t;
}

int main(void) {
  op_t ops[4] = {add, sub, show, fact};
  again = fact;
  int v[20];
  for (int i = 0; i < 20; i++) v[i] = i % 7 + 1;
  long t = 0;
  for (int k = 0; k < ROUNDS; k++) {
    op_t f = ops[(k / 7) % 4];
    t += fold(f, v, 20) + mix(k % 10);
    for (int i = 0; i < 4; i++) t += f(k % 50, i) - ops[i](k % 30, 2);
  }
  printf("%ld\n", t);
  return 0;
}
