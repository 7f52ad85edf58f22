#include <stdio.h>
/* The debugger's WHOLEFUNC (or any word beginning with WHO) sets the whole-function
   compilation word: while it is not 0 no function is compiled whole (the loop still is,
   its calls interpreted); 0 gives the choice back to the optimisation level. */
int sq(int n) { return n * n; }
int main() {
  int i, t = 0;
  G__pause();
  for (i = 0; i < 3; i++) t = t + sq(i);
  G__pause();
  for (i = 0; i < 3; i++) t = t + sq(i);
  printf("%d\n", t);
  return 0;
}
