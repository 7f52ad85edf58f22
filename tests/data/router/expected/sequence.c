/** Plexo Desk - sequence **/
#define LIMITE 10
#include <stdio.h>

int x,y;       // Déclarées dans "Début"

/*** Le code exécutable commence ici ***/
int main(void) // 4 `Début` (Appelé au RESET)
{
  x = 0;       // 1 `Initialiser`
  y = 1;
  x = x + y;   // 2 `Calculer`
  return 0;
}              // Fin de la fonction "main"
/* Fin du texte */
