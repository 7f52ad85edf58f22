/** Programme pour PIC16F877A - compilateur SDCC **/
//Cible : PIC16F877A, quartz 4 MHz
//Compiler : sdcc -mpic14 -p16f877a --use-non-free programme.c
#include <pic16f877a.h>

unsigned char n;                // Déclarée dans "Début"
unsigned int t;

/*** Le code exécutable commence ici ***/

void Afficher(unsigned char v)  // 6 `Affichage`
{
  PORTB = v;                    // 7 `Ecrire`
}                               // Fin de "Afficher"

void main(void)                 // 9 `Début` (Appelé au RESET)
{
  TRISB = 0x00;                 // 1 `Sorties`
  n = 1;                        // 2 `Départ`
  do
  {
    Afficher(n);                // 3 `Montrer`
    n = n + 3;                  // 4 `Suivant`
    for (t = 0; t < 200; t++) ; // 5 `Attendre`
  }                             // Fin de "do"
  while(1);
}                               // Fin de la fonction "main"
/* Fin du texte */
