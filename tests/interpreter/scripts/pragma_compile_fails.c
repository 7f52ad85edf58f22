/* A compiled block that the dictionary generator refuses: the load stops with a French
   message naming the program that failed, and nothing of the script runs. */
#include <stdio.h>

#pragma compile
int valeur = ;
int carre(int x) { return x * x; }
#pragma endcompile

int main()
{
  printf("%d\n", carre(3));
  return 0;
}
