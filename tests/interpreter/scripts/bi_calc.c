/* G__calc evaluates a text; an error in it is reported and recovered (the dictionary
   goes back to where it was) and the script goes on. */
#include <stdio.h>

int main()
{
  printf("%d\n", G__calc("1+2"));
  G__calc("3 +");
  printf("apres\n");
  return 0;
}
