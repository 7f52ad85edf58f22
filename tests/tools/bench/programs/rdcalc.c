/* A recursive-descent evaluator over an array of tokens, a small function for each step
   (peek, take, accept, a level per precedence), the expressions built by a generator
   that recurses too, and parity found by mutual recursion. */
#include <stdio.h>

enum { NUM, PLUS, MINUS, TIMES, LPAR, RPAR, END };
struct tok { int kind; int value; };
/* Large enough for gen(5): a leaf takes at most 2 tokens and each level twice the one below plus
   3, so 2, 7, 17, 37, 77, 157, and END makes 158. */
static struct tok toks[256];
static int ntoks, pos;
static unsigned seed;

static unsigned rnd(unsigned n) {
  seed = seed * 1103515245u + 12345u;
  return (seed >> 16) % n;
}
static void put(int kind, int value) {
  toks[ntoks].kind = kind;
  toks[ntoks].value = value;
  ntoks++;
}
/* Writes a random expression into toks in reading order; depth falls at each call, so the
   recursion ends in a number with an optional minus. */
static void gen(int depth) {
  if (depth == 0 || rnd(3) == 0) {
    if (rnd(4) == 0) put(MINUS, 0);
    put(NUM, (int)rnd(100));
    return;
  }
  int paren = rnd(2);
  if (paren) put(LPAR, 0);
  gen(depth - 1);
  int op = (int)rnd(3);
  put(op == 0 ? PLUS : op == 1 ? MINUS : TIMES, 0);
  gen(depth - 1);
  if (paren) put(RPAR, 0);
}

static int peek(void) { return toks[pos].kind; }
static int take(void) { return toks[pos++].value; }
static int accept(int kind) {
  if (peek() != kind) return 0;
  pos++;
  return 1;
}
/* Keeps values within 10006 either side of zero, the sign being that of v, so the next product
   stays small. */
static int wrap(long v) { return (int)(v % 10007); }
static int sum(void);
/* Closes the cycle sum, product, unary, sum, which is why sum is declared ahead. */
static int unary(void) {
  if (accept(MINUS)) return -unary();
  if (accept(LPAR)) {
    int v = sum();
    accept(RPAR);
    return v;
  }
  return take();
}
static int product(void) {
  int v = unary();
  while (accept(TIMES)) v = wrap((long)v * unary());
  return v;
}
/* Operands come from product, so TIMES binds tighter, and the loop groups from the left: 9 - 3 - 2
   gives 6, then 4. */
static int sum(void) {
  int v = product();
  for (;;) {
    if (accept(PLUS)) v = wrap((long)v + product());
    else if (accept(MINUS)) v = wrap((long)v - product());
    else return v;
  }
}

static int odd(unsigned n);
static int even(unsigned n) { return n == 0 ? 1 : odd(n - 1); }
static int odd(unsigned n) { return n == 0 ? 0 : even(n - 1); }

int main(void) {
  long total = 0;
  int longest = 0;
  seed = 7;
  for (int r = 0; r < 60000; r++) {
    ntoks = 0;
    gen(5);
    /* END matches no accept, which is what stops the loops in product and sum. */
    put(END, 0);
    if (ntoks > longest) longest = ntoks;
    pos = 0;
    total += sum();
  }
  long evens = 0;
  for (unsigned k = 0; k < 3000; k++) evens += even(k % 500);
  printf("%ld %d %ld\n", total, longest, evens);
  return 0;
}
