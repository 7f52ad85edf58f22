/** Plexo Desk - ifelse **/
#define LIMITE 10
#include <stdio.h>

int x;             // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)     // 6 `Début` (Appelé au RESET)
{
  if(x > 0)        // 1 `x positif ?`
    x = x - 1;     // 2 `Diminuer`
  else             // "x positif ?" decision
    x = x + 1;     // 3 `Augmenter`
  printf("%d", x); // 4 `Afficher`
  return 0;
}                  // Fin de la fonction "main"
/* Fin du texte */
