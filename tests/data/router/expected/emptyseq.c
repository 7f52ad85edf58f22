/** Plexo Desk - emptyseq **/
#define LIMITE 10
#include <stdio.h>

int x;         // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void) // 4 `Début` (Appelé au RESET)
{
  x = 1;       // 2 `Calculer`
  return 0;
}              // Fin de la fonction "main"
/* Fin du texte */
