/* Shapes of course programs in one: a bank's operations in a switch whose cases return
   (then break) after a (void) parameter, a stack calculator whose stacks are structures
   with an array member given brace values, words lowered letter by letter into
   word[len++], a fold through a typedef'd pointer to a function, records read by sscanf,
   and a table's length as sizeof t / sizeof t[0]. */
#include <stdio.h>
#include <string.h>
#include <ctype.h>

typedef struct { int id; double balance; int ops; } Account;
enum { DEPOSIT, WITHDRAW, TRANSFER };
static unsigned seed = 42;
/* The product wraps as unsigned arithmetic. Shifting out the low 8 bits drops the ones that repeat
   with the shortest periods, and the result lies in 0..n-1. */
static int next(int n) { seed = seed * 1664525u + 1013904223u; return (int)((seed >> 8) % (unsigned)n); }
/* Returns 1 when the operation is carried out and 0 when it is refused; a refusal leaves balances
   and operation counts as they were. */
static int apply(Account *acc, int n, int kind, int a, int b, double amount) {
  (void)n;
  switch (kind) {
  case DEPOSIT: acc[a].balance += amount; acc[a].ops++; return 1; break;
  case WITHDRAW:
    if (acc[a].balance < amount) return 0;
    acc[a].balance -= amount; acc[a].ops++; return 1;
  case TRANSFER:
    /* Both tests come before either account changes, so a transfer is done whole or not at all. */
    if (a == b || acc[a].balance < amount) return 0;
    acc[a].balance -= amount; acc[b].balance += amount; acc[a].ops++; acc[b].ops++; return 1;
  default: return 0;
  }
}

#define MAX 32
typedef struct { int data[MAX]; int top; } Stack;
/* A push on a full stack drops the value, and a pop on an empty one gives 0. */
static void push(Stack *s, int v) { if (s->top < MAX) s->data[s->top++] = v; }
static int pop(Stack *s) { return s->top > 0 ? s->data[--s->top] : 0; }
/* An open parenthesis gets 0, below each operator, so eval's reducing loop stops there. */
static int prec(int op) { return op == '*' || op == '/' ? 2 : op == '+' || op == '-' ? 1 : 0; }
static int applyop(int a, int b, int op) {
  switch (op) { case '+': return a + b; case '-': return a - b; case '*': return a * b; case '/': return b ? a / b : 0; }
  return 0;
}
/* The right operand was pushed last, so b is popped first: for 2 - 7, b is 7 and a is 2. */
static void reduce(Stack *vals, Stack *ops) { int b = pop(vals), a = pop(vals); push(vals, applyop(a, b, pop(ops))); }
/* Keeps operators waiting until one of equal or lower precedence arrives. In 1 + 2 * 3 the star
   outranks the plus, so both wait for the end, where 2 * 3 gives 6 and then 1 + 6 gives 7. */
static int eval(const char *e) {
  Stack vals = {{0}, 0}, ops = {{0}, 0};
  for (int i = 0; e[i]; i++) {
    char c = e[i];
    if (c == ' ') continue;
    /* The inner loop ends one past the last digit; i-- steps back so that the for loop's own
       increment does not skip a character. */
    if (isdigit((unsigned char)c)) { int v = 0; while (isdigit((unsigned char)e[i])) v = v * 10 + (e[i++] - '0'); i--; push(&vals, v); }
    else if (c == '(') push(&ops, c);
    else if (c == ')') { while (ops.top && ops.data[ops.top - 1] != '(') reduce(&vals, &ops); pop(&ops); }
    else { while (ops.top && prec(ops.data[ops.top - 1]) >= prec(c)) reduce(&vals, &ops); push(&ops, c); }
  }
  while (ops.top) reduce(&vals, &ops);
  return pop(&vals);
}

typedef int (*op_t)(int, int);
static int add(int a, int b) { return a + b; }
static int mul(int a, int b) { return a * b % 9973; }
/* The first element is the starting value, so n must be at least 1. */
static int fold(op_t f, const int *v, int n) { int acc = v[0]; for (int i = 1; i < n; i++) acc = f(acc, v[i]); return acc; }

struct rec { char name[12]; int age; };

int main(void) {
  Account acc[20];
  for (int i = 0; i < 20; i++) { acc[i].id = i; acc[i].balance = 100.0; acc[i].ops = 0; }
  int refused = 0;
  for (int k = 0; k < 60000; k++) {
    int kind = next(3), a = next(20), b = next(20);
    if (!apply(acc, 20, kind, a, b, next(1000) / 10.0)) refused++;
  }
  double sum = 0;
  for (int i = 0; i < 20; i++) sum += acc[i].balance;

  const char *exprs[] = {"1 + 2 * 3", "(4 + 5) * (2 - 7)", "100 / (3 + 2) - 6 * 2", "((1+2)*(3+4))/(5-2)"};
  long calc = 0;
  for (int k = 0; k < 6000; k++) calc += eval(exprs[k % (sizeof exprs / sizeof exprs[0])]);

  const char *text = "The quick Brown fox jumps over the lazy Dog and the DOG sleeps";
  char word[24];
  long letters = 0, words = 0;
  for (int rep = 0; rep < 800; rep++) {
    int len = 0;
    /* The loop has no end condition because the terminating zero must go through the body too: it
       closes the last word before the break. */
    for (const char *p = text;; p++) {
      if (isalpha((unsigned char)*p)) { if (len < 23) word[len++] = (char)tolower((unsigned char)*p); }
      else { if (len > 0) { word[len] = '\0'; letters += word[0] + word[len - 1]; words++; len = 0; } if (!*p) break; }
    }
  }

  int v[40];
  for (int i = 0; i < 40; i++) v[i] = i % 13 + 1;
  op_t ops[2] = {add, mul};
  long folded = 0;
  for (int k = 0; k < 6000; k++) folded += fold(ops[k % 2], v, 40);

  const char *lines[] = {"alice 23", "bob 31", "carol 27", "dave"};
  struct rec r = {"", 0};
  int read = 0;
  long ages = 0;
  for (int k = 0; k < 6000; k++) {
    /* "dave" has no number, so sscanf returns 1 and r.age keeps the 27 read from the line before. */
    read += sscanf(lines[k % 4], "%11s %d", r.name, &r.age);
    ages += r.age + r.name[0];
  }

  printf("%d %.2f %ld %ld %ld %ld %d %ld %s\n", refused, sum, calc, letters, words, folded, read, ages, r.name);
  return 0;
}
