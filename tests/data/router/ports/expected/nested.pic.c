/** Programme pour PIC16F877A - compilateur SDCC **/
//Cible : PIC16F877A, quartz 4 MHz
//Compiler : sdcc -mpic14 -p16f877a --use-non-free programme.c
#include <pic16f877a.h>

unsigned char i;          // Déclarée dans "Début"
unsigned char j;
unsigned int t;

/*** Le code exécutable commence ici ***/
void main(void)           // 9 `Début` (Appelé au RESET)
{
  TRISB = 0x00;           // 1 `Sorties`
  i = 0;
  while(i < 3)            // 2 `i < 3 ?`
  {
    j = 0;                // 3 `Remettre j`
    while(j < 3)          // 4 `j < 3 ?`
    {
      PORTB = i * 16 + j; // 5 `Afficher`
      j++;
    }                     // Fin de "while"
    i++;                  // 6 `Suivant`
  }                       // Fin de "while"
  PORTB = 0xFF;           // 7 `Tout allumer`
}                         // Fin de la fonction "main"
/* Fin du texte */
