/** Plexo Desk - nested **/
#define LIMITE 10
#include <stdio.h>

int i,j;               // Déclarées dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)         // 11 `Début` (Appelé au RESET)
{
  i = 0;               // 1 `Initialiser`
  while(i < 5)         // 2 `i < 5 ?`
  {
    if(i % 2 == 0)     // 3 `i pair ?`
    {
      j = 0;           // 4 `Remettre j`
      while(j < i)     // 5 `j < i ?`
      {
        j++;           // 6 `Compter j`
      }                // Fin de "while"
    }                  // Fin branche IF "i pair ?"
    else               // "i pair ?" decision
      printf("%d", i); // 7 `Afficher i`
    i++;               // 8 `Suivant`
  }                    // Fin de "while"
  puts("fin");         // 9 `Terminer`
  return 0;
}                      // Fin de la fonction "main"
/* Fin du texte */
