/* A block between "#pragma compile" and "#pragma endcompile" is written to its own source
   and built by the dictionary maker, run as a program with its arguments, never through a
   shell; when the maker cannot run, the load stops with a French message. */
#include <stdio.h>

#pragma compile
int carre(int x) { return x * x; }
#pragma endcompile

int main()
{
  printf("%d\n", carre(3));
  return 0;
}
