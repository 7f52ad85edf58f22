/* A branch that is not run is still read to its end: a statement missing its ';' before
   the '}' of the block is reported instead of swallowing the rest of the loop. */
#include <stdio.h>

int main() {
  int t = 3, x = 0;
  do {
    if (t > 0)
      ;
    else {
      x++
    }
    t--;
  } while (t > 0);
  printf("%d %d\n", t, x);
  return 0;
}
