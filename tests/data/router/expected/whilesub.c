/** Plexo Desk - whilesub **/
#define LIMITE 10
#include <stdio.h>

/*** Le code exécutable commence ici ***/

long Factorielle(int n)         // 3 `Factorielle`
{
  long f;
  f = 1;                        // 4 `Initialiser`
  while(n > 1)                  // 5 `n > 1 ?`
  {
    f *= n--;                   // 6 `Multiplier`
  }                             // Fin de "while"
  return f;                     // Paramètre de retour
}                               // Fin de "Factorielle"

int main(void)                  // 8 `Début` (Appelé au RESET)
{
  printf("%d", Factorielle(5)); // 1 `Appeler`
  return 0;
}                               // Fin de la fonction "main"
/* Fin du texte */
