/** Plexo Desk - endless **/
#define LIMITE 10
#include <stdio.h>

int x;             // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)     // 6 `Début` (Appelé au RESET)
{
  x = 0;           // 1 `Initialiser`
  do
  {
    x = getchar(); // 2 `Lire`
    if(x == 0)     // 3 `x nul ?`
      x = 1;       // 4 `Remettre`
    else           // "x nul ?" decision
      putchar(x);  // 5 `Afficher`
  }                // Fin de "do"
  while(1);
  return 0;
}                  // Fin de la fonction "main"
/* Fin du texte */
