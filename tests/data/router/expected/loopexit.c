/** Plexo Desk - loopexit **/
#define LIMITE 10
#include <stdio.h>

int c;             // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)     // 5 `Début` (Appelé au RESET)
{
  do
  {
    c = getchar(); // 1 `Lire`
    if(c == EOF)   // 2 `Fin de fichier ?`
      break;       // Sortir de la boucle
    putchar(c);    // 3 `Écrire`
  }                // Fin de "do"
  while(1);
  return 0;
}                  // Fin de la fonction "main"
/* Fin du texte */
