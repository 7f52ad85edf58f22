/** Plexo Desk - ifonly **/
#define LIMITE 10
#include <stdio.h>

int x;             // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)     // 5 `Début` (Appelé au RESET)
{
  if(x < 0)        // 1 `x négatif ?`
    x = -x;        // 2 `Changer le signe`
  printf("%d", x); // 3 `Afficher`
  return 0;
}                  // Fin de la fonction "main"
/* Fin du texte */
