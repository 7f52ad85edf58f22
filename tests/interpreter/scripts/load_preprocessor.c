#include <stdio.h>
/* Read through the external preprocessor: pasting and stringizing come from it, the
   macros of the command line and of the platform reach it, and messages still name this
   file and its lines. */
#define CAT(a, b) a##b
#define STR(x) #x
int valeur12 = 12;
int divise(int a, int b)
{
  /* more than eight blank lines: the preprocessor writes a line marker in the body */









  return a / b;
}
int main()
{
#if defined(__PLEXO__) && defined(G__LINUX)
  printf("%d %s %d\n", CAT(valeur, 12), STR(a + b), VALEUR);
#endif
  printf("%s %d\n", __FILE__, __LINE__);
  printf("%d\n", divise(7, 0));
  return 0;
}
