/* The debugger's "coverage" writes the lines of the script's own files with their run
   marks; a header found along the include path is left out without an error. */
#include <stdio.h>

int main()
{
  int i = 0;
  i = i + 1;
  printf("%d\n", i);
  return 0;
}
