/* A file whose load fails does not build its "#pragma compile" block: the error of the
   file is the only message. */
#include <stdio.h>

#pragma compile
int carre(int x) { return x * x; }
#pragma endcompile

int main()
{
  printf("%d\n", carre(2));
  return 0;
}
int z = ;
