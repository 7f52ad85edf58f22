#include <stdio.h>
/* An index past an array member that stays inside its structure (t[4] lies on top): the
   compiled access is refused as interpreted, before it writes over the next member. */
typedef struct { int t[4]; int top; } Stack;
void set(Stack *p, int i, int x) { p->t[i] = x; }
int main() {
  Stack st;
  st.top = 0;
  for (int i = 0; i < 6; i++) {
    set(&st, i, 9);
    printf("%d %d\n", i, st.top);
  }
  return 0;
}
