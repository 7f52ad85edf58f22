/** Plexo Desk - multiline **/
#define LIMITE 10
#include <stdio.h>

#define DOUBLE(x) ((x) * 2)

int compteur = 3;               // Déclarée dans "Début"
char c;

/*** Le code exécutable commence ici ***/
int main(void)                  // 4 `Début` (Appelé au RESET)
{
  c = 'a';                      // 1 `Préparer les valeurs`
  compteur = DOUBLE(compteur);
  printf("%c %d", c, compteur); // 2 `Afficher`
  return 0;
}                               // Fin de la fonction "main"
/* Fin du texte */
