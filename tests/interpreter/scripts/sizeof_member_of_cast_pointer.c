/*
 * Checks that sizeof takes in the whole postfix expression after a parenthesis, so each size is
 * the member's, not the pointer's.
 */
#include <stdio.h>
struct rec { int mark; double w; short s[3]; };
int main(void) {
  struct rec r = {5, 1.0, {1, 2, 3}};
  void *a = &r;
  struct rec *p = &r;
  printf("%d %d\n", (int)sizeof ((struct rec *)a)->mark, ((struct rec *)a)->mark);
  printf("%d %d\n", (int)sizeof ((struct rec *)a)->w, (int)sizeof (p)->mark);
  printf("%d %d %d\n", (int)sizeof (p->s)[0], (int)sizeof (r).w, (int)sizeof ((struct rec *)a)->s[1]);
  return 0;
}
