/** Plexo Desk - whileinwhile **/
#define LIMITE 10
#include <stdio.h>

int i,j;         // Déclarées dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)   // 8 `Début` (Appelé au RESET)
{
  i = 0;         // 1 `Initialiser`
  while(i < 3)   // 2 `i < 3 ?`
  {
    j = 0;       // 3 `Remettre j`
    while(j < i) // 4 `j < i ?`
    {
      j++;       // 5 `Compter j`
    }            // Fin de "while"
    i++;         // 6 `Suivant`
  }              // Fin de "while"
  return 0;
}                // Fin de la fonction "main"
/* Fin du texte */
