/** Programme pour PIC16F877A - compilateur SDCC **/
//Cible : PIC16F877A, quartz 4 MHz
//Compiler : sdcc -mpic14 -p16f877a --use-non-free programme.c
#include <pic16f877a.h>

unsigned char n; // Déclarée dans "Début"
unsigned int t;

/*** Le code exécutable commence ici ***/
void main(void)  // 6 `Début` (Appelé au RESET)
{
  TRISB = 0x00;  // 1 `Sorties`
  n = 0;
  while(n < 5)   // 2 `n < 5 ?`
  {
    PORTB = n;
    n = n + 1;
  }
  PORTB = 0xFF;  // 4 `Tout allumer`
}                // Fin de la fonction "main"
/* Fin du texte */
