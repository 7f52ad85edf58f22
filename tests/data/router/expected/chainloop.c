/** Plexo Desk - chainloop **/
#define LIMITE 10
#include <stdio.h>

int x;             // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)     // 4 `Début` (Appelé au RESET)
{
  x = 0;           // 1 `Initialiser`
  do
  {
    x = getchar(); // 2 `Lire`
    putchar(x);    // 3 `Écrire`
  }                // Fin de "do"
  while(1);
  return 0;
}                  // Fin de la fonction "main"
/* Fin du texte */
