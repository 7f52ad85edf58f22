/** Plexo Desk - repeatno **/
#define LIMITE 10
#include <stdio.h>

int n;              // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)      // 5 `Début` (Appelé au RESET)
{
  n = 0;            // 1 `Initialiser`
  do
    n++;            // 2 `Compter`
  while(!(n == 8)); // 3 `n vaut 8 ?`
  return 0;
}                   // Fin de la fonction "main"
/* Fin du texte */
