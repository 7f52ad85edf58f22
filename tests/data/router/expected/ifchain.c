/** Plexo Desk - ifchain **/
#define LIMITE 10
#include <stdio.h>

int a,b;                 // Déclarées dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)           // 8 `Début` (Appelé au RESET)
{
  if(a > b)              // 1 `a > b ?`
  {
    a = a + b;           // 2 `Échanger`
    b = a - b;
    a = a - b;
  }                      // Fin branche IF "a > b ?"
  else                   // "a > b ?" decision
  {
    if(a == 0)           // 3 `a nul ?`
      a = 1;             // 4 `Un`
    else                 // "a nul ?" decision
      b = 2;             // 5 `Deux`
  }                      // Fin branche ELSE "a > b ?"
  printf("%d %d", a, b); // 6 `Afficher`
  return 0;
}                        // Fin de la fonction "main"
/* Fin du texte */
