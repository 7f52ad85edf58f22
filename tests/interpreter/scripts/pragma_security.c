/* The pragma "security" sets the level of the file being read: the level is locked for the
   rest of the file (a second pragma is refused with a warning) and the file's functions run
   under it, so a goto is reported as a violation and ends the run. */
#include <stdio.h>

#pragma security level1
#pragma security level0

int main()
{
  int i = 0;
debut:
  i++;
  if (i < 3) goto debut;
  printf("i=%d\n", i);
  return 0;
}
