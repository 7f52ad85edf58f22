/** Plexo Desk - repeat **/
#define LIMITE 10
#include <stdio.h>

int i;               // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)       // 6 `Début` (Appelé au RESET)
{
  i = 0;             // 1 `Initialiser`
  do
  {
    i = i + 1;       // 2 `Compter`
    printf("%d", i); // 3 `Afficher`
  }
  while(i < 10);     // 4 `i < 10 ?`
  return 0;
}                    // Fin de la fonction "main"
/* Fin du texte */
