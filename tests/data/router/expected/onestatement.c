/** Plexo Desk - onestatement **/
#define LIMITE 10
#include <stdio.h>

/*** Le code exécutable commence ici ***/
int main(void)     // 3 `Début` (Appelé au RESET)
{
  puts("bonjour"); // 1 `Afficher`
  return 0;
}                  // Fin de la fonction "main"
/* Fin du texte */
