/** Plexo Desk - macroif **/
#define LIMITE 10
#include <stdio.h>

int x,y;         // Déclarées dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)   // 7 `Début` (Appelé au RESET)
{
  x = getchar(); // 1 `Lire`
  if(x > 0)      // 2 `Positif ?`
    y = 1;
  else
    y = -1;
  putchar(y);    // 5 `Après`
  return 0;
}                // Fin de la fonction "main"
/* Fin du texte */
