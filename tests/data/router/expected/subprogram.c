/** Plexo Desk - subprogram **/
#define LIMITE 10
#include <stdio.h>

int total;             // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/

int Somme(int a,int b) // 4 `Somme de deux`
{
  int s;
  s = a + b;           // 5 `Additionner`
  return s;            // Paramètre de retour
}                      // Fin de "Somme"

void Montrer(void)     // 7 `Affichage`
{
  printf("%d", total); // 8 `Afficher`
}                      // Fin de "Montrer"

int main(void)         // 10 `Début` (Appelé au RESET)
{
  total = Somme(2, 3); // 1 `Calculer`
  Montrer();           // 2 `Montrer`
  return 0;
}                      // Fin de la fonction "main"
/* Fin du texte */
