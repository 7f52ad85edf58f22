/* Local structures whose members are structures or arrays of them, given an initialiser
   of zeros alone ({0}, {{{0, 0}}, 0}) in functions compiled whole: each declaration leaves
   the whole structure zero, also when it is declared again in a loop after being written. */
#include <stdio.h>

struct tok {
  char kind;
  int val;
};
struct stack {
  struct tok items[4];
  int top;
  double scale;
  struct tok *last;
};
struct pair {
  struct stack a, b;
};

static int fill(int k) {
  struct stack s = {{{0, 0}}, 0};
  int sum = 0, i;
  for (i = 0; i < 3; i++) {
    struct stack t = {0};
    sum += t.top + t.items[i].val + t.items[3].kind + (t.last != 0) + (int)t.scale;
    t.items[i].val = k + i;
    t.top = i + 1;
    t.scale = 2.5;
    t.last = &t.items[i];
    s.items[s.top++] = *t.last;
  }
  return sum + s.items[0].val + s.items[2].val + s.top;
}

static int nested(int k) {
  struct pair p = {{{{0}}, 0}, {{{0, 0}, {0, 0}}}};
  p.a.top = k;
  p.b.items[1].kind = 'x';
  return p.a.top + p.b.items[1].kind + p.b.top + p.a.items[1].val;
}

int main(void) {
  long total = 0;
  int k;
  for (k = 0; k < 50; k++) total += fill(k) + nested(k);
  printf("%ld\n", total);
  return 0;
}
