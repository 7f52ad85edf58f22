/* A block between "#pragma compile" and "#pragma endcompile" is written to its own source,
   given a dictionary by the interpreter's generator and compiled into a library by the
   system's compiler, each run as a program with its arguments, never through a shell; the
   library is loaded when the file is, and the script calls the compiled function. */
#include <stdio.h>

#pragma compile
int carre(int x) { return x * x; }
#pragma endcompile

int main()
{
  printf("%d\n", carre(3));
  return 0;
}
