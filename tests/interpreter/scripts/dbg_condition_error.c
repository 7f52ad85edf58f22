/* A break condition that cannot be evaluated is dropped with a warning: the run goes on,
   and the break point then stops at every pass. */
#include <stdio.h>

int main()
{
  int i, total = 0;
  for (i = 0; i < 3; i++) {
    total = total + i;
  }
  printf("total %d\n", total);
  return 0;
}
