/** Plexo Desk - macroswitch **/
#define LIMITE 10
#include <stdio.h>

int x,y;         // Déclarées dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)   // 9 `Début` (Appelé au RESET)
{
  x = getchar(); // 1 `Lire`
  switch(x)      // 2 `Cas 1`
  {
    case 1:
    {
      y = 10;
      break;
    }
    case 2:
    {
      y = 20;
      break;
    }
    default:
    {
      y = 0;
    }
  }
  putchar(y);    // 7 `Écrire`
  return 0;
}                // Fin de la fonction "main"
/* Fin du texte */
