/* The pragma "security" with the expression 0 lowers the file's level to nothing: its
   functions run with errors reported only, so the script goes on after an unknown
   function. The lock the pragma puts on the file's level does not count as a level. */
#include <stdio.h>

#pragma security 0

int main()
{
  nosuch();
  printf("apres\n");
  return 0;
}
