/** Plexo Desk - macrowhile **/
#define LIMITE 10
#include <stdio.h>

int x;          // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)  // 6 `Début` (Appelé au RESET)
{
  x = 0;        // 1 `Initialiser`
  while(x < 10) // 2 `Pas fini ?`
    x = x + 1;
  putchar(x);   // 4 `Afficher`
  return 0;
}               // Fin de la fonction "main"
/* Fin du texte */
