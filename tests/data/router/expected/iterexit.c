/** Plexo Desk - iterexit **/
#define LIMITE 10
#include <stdio.h>

int i;                    // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)            // 6 `Début` (Appelé au RESET)
{
  for(i = 0; i < 10; i++) // 1 `Début de boucle`
  {
    i = i * 2;            // 2 `Doubler`
    if(i > 100)           // 3 `Trop grand ?`
      break;              // Sortir de la boucle
  }                       // 4 `Fin de boucle`
  return 0;
}                         // Fin de la fonction "main"
/* Fin du texte */
