/** Plexo Desk - threelevels **/
#define LIMITE 10
#include <stdio.h>

int a,b,c;           // Déclarées dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)       // 10 `Début` (Appelé au RESET)
{
  if(a)              // 1 `a ?`
  {
    if(b)            // 2 `b ?`
    {
      if(c)          // 3 `c ?`
        puts("abc"); // 4 `Trois`
      else           // "c ?" decision
        puts("ab");  // 5 `Deux`
    }                // Fin branche IF "b ?"
    else             // "b ?" decision
      puts("a");     // 6 `Un`
  }                  // Fin branche IF "a ?"
  else               // "a ?" decision
    puts("-");       // 7 `Aucun`
  puts("");          // 8 `Fin de ligne`
  return 0;
}                    // Fin de la fonction "main"
/* Fin du texte */
