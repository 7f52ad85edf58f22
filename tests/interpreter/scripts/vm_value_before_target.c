#include <stdio.h>
/* Stores whose target steps a member or a variable that the value reads too: the value is
   computed first, then the target, in compiled code as interpreted (C leaves the order
   open; the expected output is the interpreter's). */
struct stack {
  int t[16];
  int top;
};
int g[16];
int seen(const struct stack *s) { return s->top * 100; }

void push(struct stack *s, int k) {
  for (int i = 0; i < k; i++) s->t[s->top++] = s->top;
  for (int i = 0; i < k; i++) s->t[s->top++] = seen(s) + i;
}

int main(void) {
  struct stack st = {{0}, 1};
  struct stack *ps = &st;
  push(ps, 3);
  for (int i = 0; i < 3; i++) ps->t[ps->top++] = ps->top * 10 + i;
  for (int i = 0; i < ps->top; i++) printf("%d ", st.t[i]);
  printf("top %d\n", st.top);
  int j = 0;
  for (int k = 0; k < 4; k++) g[j++] = j + 5;
  printf("%d %d %d %d j %d\n", g[0], g[1], g[2], g[3], j);
  return 0;
}
