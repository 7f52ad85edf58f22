/*
 * Computes values while parsing, with no tree in between: expr handles sums, term products, and
 * primary numbers, signs, parentheses and max. They share src and pos, which evaluate sets before
 * each parse, and each function leaves pos after the text it consumed.
 */
#include <stdio.h>
#include <string.h>
/* A recursive-descent parser evaluating arithmetic texts built from a pattern. */
const char *src;
int pos;
/* Leaves pos on the character returned, so callers may then read src[pos] directly. */
char peek() {
  while (src[pos] == ' ') pos++;
  return src[pos];
}
int accept(char c) {
  if (peek() == c) {
    pos++;
    return 1;
  }
  return 0;
}
long expr();
long primary() {
  long v = 0;
  if (accept('(')) {
    v = expr();
    accept(')');
    return v;
  }
  /* The sign binds tighter than a product: 10 * -2 % 7 is -20 % 7, which is -6. */
  if (accept('-')) return -primary();
  if (strncmp(src + pos, "max", 3) == 0) {
    long a, b;
    pos += 3;
    accept('(');
    a = expr();
    accept(',');
    b = expr();
    accept(')');
    return a > b ? a : b;
  }
  while (peek() >= '0' && src[pos] <= '9') v = v * 10 + (src[pos++] - '0');
  return v;
}
long term() {
  long v = primary();
  for (;;) {
    if (accept('*')) v = v * primary();
    else if (accept('/')) {
      long d = primary();
      /* A zero divisor makes the whole product so far 0. */
      v = d ? v / d : 0;
    } else if (accept('%')) {
      long d = primary();
      v = d ? v % d : 0;
    } else return v;
  }
}
long expr() {
  long v = term();
  for (;;) {
    if (accept('+')) v += term();
    else if (accept('-')) v -= term();
    else return v;
  }
}
long evaluate(const char *text) {
  src = text;
  pos = 0;
  return expr();
}
int main() {
  const char *texts[4] = {"1 + 2 * (3 - 4) * max(5, 6 % 4) - 7 / 2",
                          "max(10 * (2 + 3), 49) - (8 - 3) * -2 % 7",
                          "((((1 + 2) * 3 + 4) * 5 + 6) * 7) / (1 + 1)",
                          "123 * 456 - 789 + max(max(1, 2), max(3, -4)) * 1000"};
  long total = 0;
  int i;
  for (i = 0; i < 20000; i++) total += evaluate(texts[i % 4]) * (i % 3 + 1);
  printf("%ld %ld\n", total, evaluate("2 * (3 + 4)"));
  return 0;
}
