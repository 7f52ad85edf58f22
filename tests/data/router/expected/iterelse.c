/** Plexo Desk - iterelse **/
#define LIMITE 10
#include <stdio.h>

int i,n;                  // Déclarées dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)            // 7 `Début` (Appelé au RESET)
{
  for(i = 0; i < 10; i++) // 1 `Boucle`
  {
    if(i % 2 == 0)        // 2 `Pair ?`
      n = n + 1;          // 3 `Compter`
    else                  // "Pair ?"
    {
      n = -1;             // 5 `Noter`
      break;              // Sortie de boucle "Fin de boucle"
    }                     // Fin branche ELSE "Pair ?"
  }                       // 4 `Fin de boucle`
  return 0;
}                         // Fin de la fonction "main"
/* Fin du texte */
