/** Programme pour PIC16F877A - compilateur SDCC **/
//Cible : PIC16F877A, quartz 4 MHz
//Compiler : sdcc -mpic14 -p16f877a --use-non-free programme.c
#include <pic16f877a.h>

unsigned char n;                // Déclarée dans "Début"
unsigned int t;

/*** Le code exécutable commence ici ***/
void main(void)                 // 9 `Début` (Appelé au RESET)
{
  TRISB = 0x00;                 // 1 `Sorties`
  n = 0;                        // 2 `Départ`
  do
  {
    PORTB = n;                  // 3 `Afficher`
    for (t = 0; t < 200; t++) ; // 4 `Attendre`
    n = n + 1;                  // 5 `Compter`
  }
  while(n < 8);                 // 6 `n < 8 ?`
  PORTB = 0xFF;                 // 7 `Tout allumer`
}                               // Fin de la fonction "main"
/* Fin du texte */
