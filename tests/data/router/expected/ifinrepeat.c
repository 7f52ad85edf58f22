/** Plexo Desk - ifinrepeat **/
#define LIMITE 10
#include <stdio.h>

int i,s;         // Déclarées dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)   // 8 `Début` (Appelé au RESET)
{
  i = 0;         // 1 `Initialiser`
  s = 0;
  do
  {
    if(i & 1)    // 2 `i impair ?`
      s += i;    // 3 `Ajouter`
    else         // "i impair ?" decision
      s -= i;    // 4 `Retrancher`
    i++;         // 5 `Suivant`
  }
  while(i < 10); // 6 `i < 10 ?`
  return 0;
}                // Fin de la fonction "main"
/* Fin du texte */
