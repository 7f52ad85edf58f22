/** Plexo Desk - interrupt **/
#define LIMITE 10
#include <stdio.h>

volatile int ticks;    // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/

void Horloge(void)     // 4 `Horloge`
{
  ticks++;             // 5 `Compter`
}                      // Fin de "Horloge"

int main(void)         // 7 `Début` (Appelé au RESET)
{
  ticks = 0;           // 1 `Initialiser`
  while (ticks < 10) ; // 2 `Attendre`
  return 0;
}                      // Fin de la fonction "main"
/* Fin du texte */
