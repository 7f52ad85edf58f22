/** Plexo Desk - twowhiles **/
#define LIMITE 10
#include <stdio.h>

int i;         // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void) // 7 `Début` (Appelé au RESET)
{
  i = 0;       // 1 `Initialiser`
  while(i < 3) // 2 `i < 3 ?`
  {
    i++;       // 3 `Monter`
  }            // Fin de "while"
  while(i > 0) // 4 `i > 0 ?`
  {
    i--;       // 5 `Descendre`
  }            // Fin de "while"
  return 0;
}              // Fin de la fonction "main"
/* Fin du texte */
