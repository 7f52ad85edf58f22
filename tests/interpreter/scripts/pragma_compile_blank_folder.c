/* An include folder whose name holds blanks reaches the dictionary generator and the
   compiler of a "#pragma compile" block as one argument each: the compiler sees one folder
   (missing here, which it allows), not loose words taken for files to compile. */
#include <stdio.h>
#pragma includepath "en-têtes du cours"

#pragma compile
int triple(int x) { return x * 3; }
#pragma endcompile

int main()
{
  printf("%d\n", triple(4));
  return 0;
}
