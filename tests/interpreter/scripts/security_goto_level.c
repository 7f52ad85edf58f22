/* Under a lowered security level (-q level1) a goto is a violation: it is reported with the
   mask and the bit, and the run ends with exit code 1; it never ends main silently. */
#include <stdio.h>

int main()
{
  int i = 0;
debut:
  i++;
  if (i < 3) goto debut;
  printf("i=%d\n", i);
  return 0;
}
