/* An output redirection still on when the program runs to its end. */
#include <stdio.h>

int main()
{
  int i;
  for (i = 0; i < 2; i++) printf("i=%d\n", i);
  return 0;
}
