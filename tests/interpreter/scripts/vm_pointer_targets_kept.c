/* A call through a pointer whose target changes at every call, among more functions than
   a call keeps looked up: each must stay the function it is (its own frame, locals, static
   count and checks), a target dropped must be found again, a target whose run the
   interpreter finishes (its printf) goes on from where it stopped, and a target whose
   access goes out of bounds reports it where it fails. */
#include <stdio.h>

typedef long (*op_t)(long, long);
static long add(long a, long b) { return a + b; }
static long sub(long a, long b) { return a - b; }
static long mul(long a, long b) { return a * b % 1000003; }
static long mix(long a, long b) { return (a ^ (b << 3)) & 0xffffff; }
static long tally(long a, long b) {
  static long calls;
  long local[3] = {a, b, ++calls};
  return (local[0] + local[1] * 3 + local[2]) % 999983;
}
static int table[8] = {3, 1, 4, 1, 5, 9, 2, 6};
static long pick(long a, long b) { return a + table[b & 7]; }
static long reach(long a, long b) { return a + table[b]; }

static long said;
static long say(long a, long b) {
  long c = a % 1000 + b;
  if (++said % 5 == 2) printf("say %ld %ld\n", said, c);
  return c + said;
}

static op_t ops[6] = {add, sub, mul, mix, tally, pick};
static op_t talk[3] = {say, say, add};

static long run(op_t f, long a, long b) { return f(a, b); }

int main(void) {
  long acc = 1;
  for (int r = 0; r < 30000; r++) acc = ops[(r * 7 + r / 5) % 6](acc, r) % 1000000007;
  printf("%ld\n", acc);
  /* the same targets, called from a compiled function */
  for (int r = 0; r < 3000; r++) acc = run(ops[r % 6], acc, r) % 1000000007;
  printf("%ld\n", acc);
  /* a pattern of two targets, then all six again */
  for (int r = 0; r < 3000; r++) acc = ops[r % 2 ? 4 : 1](acc, r) + ops[r % 6](r, acc & 7);
  printf("%ld\n", acc);
  for (int r = 0; r < 60; r++) acc = talk[r % 3](acc, r);
  printf("%ld\n", acc);
  long t = 0;
  for (int r = 0; r < 6; r++) t += ops[5 - r](r, 2);
  printf("%ld\n", t);
  for (int r = 0; r < 20; r++) t += (r % 2 ? reach : pick)(t % 100, r % 9);
  printf("%ld\n", t);
  return 0;
}
