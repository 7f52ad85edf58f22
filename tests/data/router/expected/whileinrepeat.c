/** Plexo Desk - whileinrepeat **/
#define LIMITE 10
#include <stdio.h>

int i,j;         // Déclarées dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)   // 8 `Début` (Appelé au RESET)
{
  i = 0;         // 1 `Initialiser`
  do
  {
    j = i;       // 2 `Remettre j`
    while(j > 0) // 3 `j > 0 ?`
    {
      j--;       // 4 `Décompter`
    }            // Fin de "while"
    i++;         // 5 `Suivant`
  }
  while(i < 4);  // 6 `i < 4 ?`
  return 0;
}                // Fin de la fonction "main"
/* Fin du texte */
