#include <stdio.h>
/* A stack pushed past its end in a function compiled whole: the member's increment is
   made, then the element's access is refused as interpreted, on its line. */
#define MAXP 4
typedef struct { int t[MAXP]; int top; } Stack;
void push(Stack *p, int x) { p->t[p->top++] = x; }
int main() {
  Stack st;
  st.top = 0;
  for (int i = 0; i < 6; i++) {
    push(&st, i);
    printf("%d\n", st.top);
  }
  return 0;
}
