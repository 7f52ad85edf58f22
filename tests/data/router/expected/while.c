/** Plexo Desk - while **/
#define LIMITE 10
#include <stdio.h>

int i;             // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)     // 6 `Début` (Appelé au RESET)
{
  i = 0;           // 1 `Initialiser`
  while(i < 10)    // 2 `i < 10 ?`
  {
    i = i + 1;     // 3 `Compter`
  }                // Fin de "while"
  printf("%d", i); // 4 `Afficher`
  return 0;
}                  // Fin de la fonction "main"
/* Fin du texte */
