/** Plexo Desk - whileno **/
#define LIMITE 10
#include <stdio.h>

int n;              // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)      // 6 `Début` (Appelé au RESET)
{
  n = 1;            // 1 `Initialiser`
  while(!(n > 100)) // 2 `n > 100 ?`
  {
    n = n * 2;      // 3 `Doubler`
  }                 // Fin de "while"
  printf("%d", n);  // 4 `Afficher`
  return 0;
}                   // Fin de la fonction "main"
/* Fin du texte */
